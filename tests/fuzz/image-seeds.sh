# Small pictures of every format and most variants, in the current directory.
set -euo pipefail

picture() { convert rose: -resize '13x9!' -strip "$@"; }
with_alpha=('(' +clone -colorspace gray ')' -alpha off -compose copy_opacity -composite)
bytes() { printf "$(sed 's/ //g; s/../\\x&/g' <<<"$*")"; }
zeros() { head -c "$1" /dev/zero; }

picture color.ppm
picture gray.pgm
picture -monochrome bits.pbm
picture -depth 16 deep.ppm
for name in color.ppm gray.pgm bits.pbm; do pnmtoplainpnm "$name" >"text-$name"; done
pnmquant -quiet 4 color.ppm >few.ppm
pnmquant -quiet 100 color.ppm >many.ppm

for name in color.ppm gray.pgm bits.pbm deep.ppm few.ppm; do
    pnmtopng -gamma 0.6 -background red "$name" >"$name.png"
    pnmtopng -interlace -paeth -transparent black "$name" >"$name-interlaced.png"
    pnmtosgi -quiet "$name" >"$name.sgi"
done
picture "${with_alpha[@]}" png32:alpha.png
picture "${with_alpha[@]}" -colorspace gray -define png:color-type=4 gray-alpha.png
picture plain.gif
picture -interlace gif interlaced.gif

for kind in rgb cmap mono; do
    pamtotga -quiet -$kind "$([[ $kind == mono ]] && echo gray.pgm || echo few.ppm)" >$kind.tga
done
picture -depth 5 15-bit.tga
picture "${with_alpha[@]}" alpha.tga

for compression in none rle; do
    for space in sRGB gray CMYK Lab; do picture -colorspace $space -compress $compression $space-$compression.psd; done
done
picture -type palette indexed.psd
picture -depth 16 deep.psd
picture "${with_alpha[@]}" -compress none alpha.sgi
for name in color.ppm bits.pbm many.ppm; do ppmtopcx -quiet "$name" >"$name.pcx"; done
ppmtopcx -quiet -packed few.ppm >packed.pcx
ppmtopcx -quiet -planes 4 few.ppm >planes.pcx

for space in sRGB gray CMYK Lab YCbCr; do picture -colorspace $space -compress none $space.tif; done
for space in CMYK YCbCr; do picture -colorspace $space -depth 16 -compress none deep-$space.tif; done
picture -type palette -compress rle palette.tif
picture -depth 16 -define tiff:endian=msb -compress lzw deep.tif
picture "${with_alpha[@]}" -define tiff:alpha=associated -compress zip alpha.tif
picture -colorspace gray -depth 4 -compress none thunder.tif
tiffset -s 259 32809 thunder.tif
tiffcp -c lzw:2 -r 4 -f lsb2msb sRGB.tif lzw.tif
tiffcp -c jpeg -r 16 sRGB.tif jpeg.tif
tiffcp -c zip:2 -B -r 3 deep.tif predicted.tif
picture "${with_alpha[@]}" -colorspace gray -compress none plain-gray-alpha.tif
tiffcp -c lzw:2 -f lsb2msb -r 2 plain-gray-alpha.tif gray-alpha.tif && rm plain-gray-alpha.tif
picture -colors 4 -type palette -depth 2 -compress none palette-2.tif
picture -monochrome -depth 1 -compress none bilevel.tif
tiffcp -c g3:1d:fill -r 3 -f lsb2msb bilevel.tif fax-lsb.tif && rm bilevel.tif
pamtotiff -quiet -g3 bits.pbm >fax.tif
for scheme in 2 32771; do cp fax.tif fax-$scheme.tif && tiffset -s 259 $scheme fax-$scheme.tif; done
{ bytes c5d0d3c6 && zeros 16 && bytes 1e000000 00000000 ffff && cat palette.tif; } >preview.eps

# No tool writes the rest.
{ printf GIF89a && bytes 0200 0200 80 0000 101010 202020 2c 00000000 0200 0200 00 0b 08 0008000120800108 00 3b; } \
    >wide-codes.gif
# Little-endian TIFF files of two pixels, their entries as they stand: tag, type, count, value or offset.
width_and_length='0001 0300 01000000 02000000  0101 0300 01000000 01000000'
uncompressed='0301 0300 01000000 01000000'
rgb_strip='0601 0300 01000000 02000000  1101 0400 01000000 08000000  1501 0300 01000000 03000000
    1601 0300 01000000 01000000  1701 0400 01000000 06000000'
# More depths than samples, and no compression tag: both mean 8 bits of RGB, uncompressed.
bytes 49492a00 16000000 102030 405060 0800 0800 0800 0100 0900 "$width_and_length" \
    0201 0300 04000000 0e000000 "$uncompressed" "$rgb_strip" 00000000 >depths.tif
bytes 49492a00 16000000 102030 405060 0800 0800 0800 0000 0800 "$width_and_length" \
    0201 0300 03000000 0e000000 "$rgb_strip" 00000000 >no-compression.tif
# Indexes of 16 bits, 0 and 257, and a map of 258 colours.
{
    bytes 49492a00 18060000 0000 0101 ffff && zeros 512 && bytes ffff && zeros 514 && bytes ffff && zeros 516
    bytes 0900 "$width_and_length" 0201 0300 01000000 10000000 "$uncompressed" 0601 0300 01000000 03000000 \
        1101 0400 01000000 08000000 1601 0300 01000000 01000000 1701 0400 01000000 04000000 \
        4001 0300 06030000 0c000000 00000000
} >palette-16.tif
bytes 0400 0200 0000 0500 8207 0109 00 0300 84ff 00 >lines.cut
{ bytes 1991 0300 0200 && zeros 26 && zeros 768 && bytes 010203 040506; } >picture.cel
{ printf PCD_OPA && zeros $((5 * 2048 - 7 + 192 * 192)); } >overview.pcd
{
    zeros 8 && bytes 0000 0002 0000 0000 0000 0000 0003 0001 0000 fffe && printf 2.2 && zeros 549
    printf rgb && zeros 75 && bytes 0008 && zeros 80
    bytes 000002e8 0002 0210 0004 fd010203 0002 0230 0002 02ff
} >matte.rla
# psp COMPRESSION DEPTH: a palette and one layer of 2 by 2 pixels.
psp() {
    printf 'Paint Shop Pro Image File' && zeros 7 && bytes 0400 0000
    bytes 7e424b00 0000 2e000000 2e000000 02000000 02000000 && zeros 9 && bytes "${1}00 ${2}00" && zeros 21
    bytes 7e424b00 0200 10000000 08000000 02000000 10203000 40506000
    bytes 7e424b00 0300 b1000000 7e424b00 0400 a7000000 79000000 0000 && zeros 115 && bytes 08000000 0100 0100
    bytes 7e424b00 0500 1c000000 10000000 0c000000 04000000 0000 0000 789c63606404020000090003
}
psp 00 04 >plain.psp
psp 01 18 >runs.psp
psp 02 08 >deflated.psp
# No photometric tag: three samples mean RGB.
bytes 49492a00 16000000 102030 405060 0800 0800 0800 0000 0800 "$width_and_length" \
    0201 0300 03000000 0e000000 "$uncompressed" 1101 0400 01000000 08000000 1501 0300 01000000 03000000 \
    1601 0300 01000000 01000000 1701 0400 01000000 06000000 00000000 >no-photometric.tif
# sgi BOTTOM TOP: two packed rows of two gray pixels.
sgi() {
    bytes 01da 0101 0003 0002 0002 0001 && zeros 500
    bytes 00000210 $(printf '%08x' $((528 + ${#1} / 2))) $(printf '%08x' $((${#1} / 2))) $(printf '%08x' $((${#2} / 2)))
    bytes "$1" "$2"
}
sgi 82010200 020500 >packed.sgi
# Refused as damaged, as any file whose name begins so.
sgi 82010200 030500 >damaged-run-past-the-row.sgi
sgi 82010200 8105 >damaged-row-without-end.sgi
