# Loading a picture, against other programs that decode it and do nothing more.

# Twelve megapixels with what makes a photograph hard to pack: detail at every scale, and a sensor's noise.
make_photo() {
    convert -seed 1 -size 2000x1500 plasma:fractal -blur 0x0.7 -resize 200% -attenuate 0.2 +noise Gaussian \
        -depth 8 "ppm:$1"
}

# Forty pages of text at a fax's fine resolution, as one.
make_fax() {
    seq 60000 | fmt -w 120 | pbmtext -quiet | pamenlarge 2 | pamtotiff -quiet -g3 >"$1"
}

# The rest take their format from the name that they are asked for.
make_converted() { convert photo.ppm "$1"; }
make_packed() { convert photo.ppm -compress rle "$1"; }
make_lzw() { tiffcp -c lzw:2 photo.tif "$1"; }
make_deflate() { tiffcp -c zip:2 photo.tif "$1"; }
make_jpeg() { tiffcp -c jpeg:90 -r 16 photo.tif "$1"; }

input photo.ppm make_photo
for name in photo.{png,gif,tif,pcx}; do input "$name" make_converted; done
for name in photo.{psd,sgi}; do input "$name" make_packed; done
for scheme in lzw deflate jpeg; do input "$scheme.tif" "make_$scheme"; done
input fax.tif make_fax

compare "PNG against convert" 0.9 "imagedriver photo.png" "convert photo.png null:"
compare "GIF against giftopnm" 1 "imagedriver photo.gif" "giftopnm photo.gif"
for scheme in lzw deflate jpeg fax; do
    compare "TIFF, $scheme, against tiffinfo -D" 1.3 "imagedriver $scheme.tif" "tiffinfo -D $scheme.tif"
done
for format in pcx psd sgi ppm; do
    compare "${format^^} against convert" 0.5 "imagedriver photo.$format" "convert photo.$format null:"
done

# memory FILE BYTES_PER_PIXEL: the limit is twice the bitmap, the file and 64 MB.
memory() {
    peak_memory "Memory for $1" $(((2 * 12000000 * $2 + $(stat -c %s "$1")) / 1048576 + 64)) imagedriver "$1"
}
memory photo.png 3
memory photo.gif 1
