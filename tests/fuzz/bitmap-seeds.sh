#!/usr/bin/env bash
# Small bitmaps of every layout: each kind of header, depth and compression, with and without the file's header.
set -euo pipefail

picture() { convert rose: -resize '9x6!' "$@"; }
picture -define bmp:format=bmp2 core.bmp
picture -define bmp:format=bmp3 info.bmp
picture -define bmp:format=bmp4 v5.bmp
picture -alpha set -define bmp:format=bmp4 alpha.bmp
picture -monochrome -define bmp:format=bmp3 mono.bmp
picture +dither -colors 12 -define bmp:format=bmp3 sixteen.bmp
picture +dither -colors 40 -compress RLE -define bmp:format=bmp3 rle8.bmp
picture -type TrueColor -define bmp:subtype=RGB565 high.bmp

# Numbers of so many bytes, least significant first.
le() {
    local size=$1 number byte
    shift
    for number; do
        for ((byte = 0; byte < size; byte++)); do
            printf "\\x$(printf %02x $((number >> 8 * byte & 255)))"
        done
    done
}
# A file of 9 by the given height: the info header's size, height, depth, compression and colours, then
# the masks and palette of so many bytes, and the pixels. A header above 40 bytes ends with the start of these.
bitmap() {
    local size=$1 height=$2 depth=$3 compression=$4 colors=$5 lead=$6 rest=$7
    printf BM
    le 4 $((14 + (size < 40 ? size : 40) + $(wc -c <"$rest"))) 0 $((14 + size + lead))
    { le 4 "$size" 9 "$height"; le 2 1 "$depth"; le 4 "$compression" 0 2835 2835 "$colors" 0; } >header
    head -c "$size" header
    cat "$rest"
}
tail -c 216 alpha.bmp >pixels32
tail -c 168 info.bmp >pixels24

bitmap 40 -6 24 0 0 0 pixels24 >top-down.bmp
{ le 4 0xF800 0x7E0 0x1F; cat pixels24; } >masks565 && bitmap 40 6 16 3 0 12 masks565 >bitfields565.bmp
{ le 4 0xF00 0xF0 0xF; cat pixels24; } >masks444 && bitmap 40 6 16 3 0 12 masks444 >bitfields444.bmp
{ le 4 0xFFE00000 0x1FFC00 0x3FF; cat pixels32; } >masks11 && bitmap 40 6 32 3 0 12 masks11 >bitfields-11-11-10.bmp
{ le 4 0xFF 0xFF00 0xFF0000 0xFF000000; cat pixels32; } >masks-alpha && bitmap 40 -6 32 6 0 16 masks-alpha >alpha-bitfields.bmp
{ le 4 0xFF0000 0xFF00 0xFF 0xFF000000; cat pixels32; } >v3 && bitmap 56 6 32 3 0 0 v3 >v3.bmp
bitmap 16 6 24 0 0 0 pixels24 >os2.bmp
tail -c +15 info.bmp >bare.dib

# A palette of four, then runs that cross the row's end, deltas, absolute runs and the end of the picture.
{ le 4 0xFF 0xFF00 0xFF0000 0xFFFFFF; printf '\x0b\x12\0\0\0\x03\x31\x20\0\x02\x02\x01\x04\x03\0\0\0\x01'; } >runs4
bitmap 40 6 4 2 4 16 runs4 >rle4.bmp
{ le 4 0xFF 0xFF00 0xFF0000 0xFFFFFF; printf '\x0c\x01\0\0\0\x05\x01\x02\x03\x02\x01\0\0\x02\x03\x01\x02\x03\0\x01'; } >runs8
bitmap 40 6 8 1 4 16 runs8 >rle8-deltas.bmp

rm header pixels32 pixels24 masks* v3 runs4 runs8
