#!/usr/bin/env bash
# Small icons and JPEG files, and a metafile of each kind with every record that is played.
set -euo pipefail

convert rose: -resize 9x6! rose.ppm
convert rose.ppm \( +clone -colors 9 \) two.ico
convert rose.ppm plain.jpg
convert rose.ppm -colorspace CMYK -interlace plane progressive.jpg
rm rose.ppm

words() { for n; do printf '%b' "$(printf '\\x%02x\\x%02x' $((n & 255)) $((n >> 8 & 255)))"; done; }
longs() { for n; do words $((n)) $((n >> 16)); done; }
wmf() { longs $(($# + 2)); words "$@"; }
emf() { longs "$1" $((4 * $# + 4)) "${@:2}"; }

# Two by two pixels: red and green above blue and yellow.
dib=(40 2 2 0x200001 0 16 0 0 0 0 0xFF 0xFFFF00 0xFF0000 0xFF00)
read -ra dib_words < <(longs "${dib[@]}" | od -An -v -tu2 -w64)

wmf_records() {
    words 1 9 0x300 0 0 0 0 0 0
    wmf 0x20B 0 0; wmf 0x20C 200 300; wmf 0x20F 0 0; wmf 0x106 2
    wmf 0x2FA 0 3 0 0x80 0; wmf 0x2FC 0 0xC000 0xFF 0; wmf 0xF7 0x300 0; wmf 0x12D 0; wmf 0x12D 1
    wmf 0x41B 40 40 10 10; wmf 0x61C 15 15 40 80 10 50; wmf 0x418 40 120 10 90
    wmf 0x817 10 145 25 160 40 160 10 130; wmf 0x830 10 185 25 200 40 200 10 170; wmf 0x81A 10 225 25 240 40 240 10 210
    wmf 0x1F0 1; wmf 0x2FC 2 0 0x80 5; wmf 0x12D 1
    wmf 0x324 3 10 80 25 50 40 80; wmf 0x325 3 50 80 65 50 80 80; wmf 0x214 50 90; wmf 0x213 80 120
    wmf 0x142 5 0 "${dib_words[@]}"; wmf 0x12D 3
    wmf 0x538 2 3 3 130 80 145 50 160 80 170 80 185 50 200 80
    wmf 0x1E; wmf 0x416 80 225 50 210; wmf 0x418 80 240 50 210; wmf 0x12C 0; wmf 0x127 -1
    wmf 0x61D 0x21 0xF0 30 30 90 10; wmf 0x940 0x42 0 0 0 0 30 30 90 50; wmf 0x940 0x20 0xCC 0 0 2 2 90 90 "${dib_words[@]}"
    wmf 0xB41 0x20 0xCC 2 2 0 0 30 30 90 130 "${dib_words[@]}"; wmf 0xF43 0xC6 0x88 0 1 2 1 0 30 30 90 170 "${dib_words[@]}"
    wmf 0x2FB -20 0 150 0 700 0x101 0 0 0x1000 0x6954 0x656D 0x73; wmf 0x12D 4
    wmf 0x209 0x6000 0; wmf 0x201 0xFFFF 0x80; wmf 0x521 3 0x6241 0xE9 150 10
    wmf 0x102 1; wmf 0x12E 30; wmf 0xA32 170 150 2 2 110 140 190 180 0x5958 30 10
    wmf 0
}
wmf_records >plain.wmf
{ words 0xCDD7 0x9AC6 0 0 0 300 200 96 0 0 0; wmf_records; } >placeable.wmf

{
    one=0x3F800000 bounds=(0 0 0 0)
    emf 1 "${bounds[@]}" 0 0 7500 5000 0x464D4520 0x10000 0 0 0 0 0 0 1000 1000 250 250
    emf 17 7; emf 10 0 0; emf 9 100 100; emf 12 0 0; emf 11 100 100; emf 19 2; emf 57 1
    emf 35 $one 0 0 $one 0 0; emf 36 $one 0 0 $one 0 0 2
    emf 38 1 0 3 0 0x80; emf 39 2 0 0xFFC000 0; emf 37 1; emf 37 2
    emf 43 10 10 40 40; emf 44 50 10 80 40 15 15; emf 42 90 10 120 40
    emf 45 130 10 160 40 160 25 145 10; emf 46 170 10 200 40 200 25 185 10; emf 47 210 10 240 40 240 25 225 10
    emf 95 3 0 0 0 0 0x12201 2 0 0 0 0; emf 37 3; emf 40 1
    emf 3 "${bounds[@]}" 3 10 80 25 50 40 80; emf 87 "${bounds[@]}" 3 0x500032 0x320041 0x500050
    emf 2 "${bounds[@]}" 4 90 80 90 40 120 40 120 80; emf 7 "${bounds[@]}" 1 2 2 250 50 280 80
    emf 94 4 0 32 40 72 16 "${dib[@]}"; emf 37 4; emf 37 0x80000007
    emf 91 "${bounds[@]}" 1 3 3 0x500082 0x320091 0x5000A0
    emf 37 0x80000001; emf 59; emf 27 170 80; emf 54 170 60; emf 5 "${bounds[@]}" 3 170 45 200 45 200 60
    emf 89 "${bounds[@]}" 1 0x5000C8; emf 61; emf 60; emf 63 "${bounds[@]}"
    emf 33; emf 30 210 50 225 80; emf 42 210 50 240 80; emf 75 32 5 32 1 0 0 0 0 300 200; emf 34 -1
    emf 76 "${bounds[@]}" 10 90 30 30 0xF00021 0 0 $one 0 0 $one 0 0 0 0 0 0 0 0
    emf 77 "${bounds[@]}" 130 90 30 30 0xCC0020 0 0 $one 0 0 $one 0 0 0 0 108 40 148 16 2 2 "${dib[@]}"
    emf 81 "${bounds[@]}" 170 90 0 1 2 1 80 40 120 16 0 0x8800C6 30 30 "${dib[@]}"
    emf 82 5 24 0 0 0 400 0 0x1000000 0; emf 37 5; emf 24 0x6000; emf 25 0x80FFFF; emf 18 1; emf 22 24
    emf 84 "${bounds[@]}" 1 0 0 10 170 2 76 2 5 145 60 180 80 0x4160041 25 15
    emf 14 0 0 20
} >all.emf

[[ -z ${QUORVEL_SAMPLES-} ]] || cp "$QUORVEL_SAMPLES"/images/drawing.{wmf,emf} .
