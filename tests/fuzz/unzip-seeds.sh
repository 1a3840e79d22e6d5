# Small archives with every method.
set -euo pipefail

# bits VALUE:WIDTH...: the fields as bytes, least significant bit first.
bits() {
    local field held=0 count=0
    for field in "$@" 0:7; do
        ((held |= ${field%:*} << count, count += ${field#*:}, 1))
        for (( ; count >= 8; count -= 8, held >>= 8)); do
            printf "\\x$(printf %02x $((held & 255)))"
        done
    done
}

# crc TEXT-FILE
crc() { gzip -c "$1" | tail -c 8 | od -An -N4 -tu4 | tr -d ' '; }

# No packaged tool writes the old methods.
# by_hand NAME METHOD FLAGS TEXT VALUE:WIDTH...: an archive of one entry whose data is these fields.
by_hand() {
    bits "${@:5}" >data
    local size crc shared
    size=$(stat -c %s data)
    crc=$(printf %s "$4" | gzip | tail -c 8 | od -An -N4 -tu4 | tr -d ' ')
    shared=(10:16 "$3:16" "$2:16" 0x210000:32 "$crc:32" "$size:32" "${#4}:32" 1:16 0:16)
    {
        bits 0x04034b50:32 "${shared[@]}" 120:8
        cat data
        bits 0x02014b50:32 10:16 "${shared[@]}" 0:48 0:32 0:32 120:8
        bits 0x06054b50:32 0:32 1:16 1:16 47:32 $((31 + size)):32 0:16
    } >"small-$1.zip"
    rm data
}

by_hand shrunk 1 0 abababac 97:9 98:9 257:9 256:9 1:9 259:10 256:10 2:10 99:10
no_followers=$(printf '0:6 %.0s' {1..256})
for method in 2 3 4 5; do
    by_hand "reduced-$method" "$method" 0 ababab $no_followers 97:8 98:8 0x90:8 1:8 1:8
done
tree64='3:8 0xf5:8 0xf5:8 0xf5:8 0xf5:8'
tree256="15:8 $(printf '0xf7:8 %.0s' {1..16})"
by_hand imploded 6 0 aaa $tree64 $tree64 1:1 97:8 0:1 0:6 63:6 63:6
by_hand imploded-literals 6 6 aaaa $tree256 $tree64 $tree64 1:1 0x79:8 0:1 0:7 63:6 63:6

# A name stored in code page 936, and given again in UTF-8 in the field that readers of other code pages need.
printf '\xc6\xdf\xb8\xf6.txt' >name
printf 'named twice' >text
{
    bits 0x7075:16 $((5 + $(printf '七个.txt' | wc -c))):16 1:8 "$(crc name):32"
    printf '七个.txt'
} >field
shared=(20:16 0:16 0:16 0x210000:32 "$(crc text):32" 11:32 11:32 "$(stat -c %s name):16" "$(stat -c %s field):16")
{
    bits 0x04034b50:32 "${shared[@]}"
    cat name field text
    bits 0x02014b50:32 20:16 "${shared[@]}" 0:48 0:32 0:32
    cat name field
    bits 0x06054b50:32 0:32 1:16 1:16 $((46 + $(cat name field | wc -c))):32 $((30 + $(cat name field text | wc -c))):32 0:16
} >unicode-path.zip
rm name field text

# Four entries that decode one kernel: each local header is quoted in a stored block of the entry before it.
head -c 100000 /dev/zero >content
head -c 100000 /dev/zero | gzip -9 | tail -c +11 | head -c -8 >data
central=()
for index in 3 2 1 0; do
    shared=(20:16 0:16 8:16 0x210000:32 "$(crc content):32" "$(stat -c %s data):32" "$(stat -c %s content):32" 1:16 0:16)
    central[index]="${shared[*]}"
    { bits 0x04034b50:32 "${shared[@]}" && printf %s "$index"; } >header
    cat header content >joined && mv joined content
    { bits 0:8 31:16 $((~31 & 0xffff)):16 && cat header data; } >joined && mv joined data
done
{
    tail -c +6 data
    for index in 0 1 2 3; do
        # shellcheck disable=SC2086 # the fields are words
        bits 0x02014b50:32 20:16 ${central[index]} 0:48 0:32 $((index * 36)):32
        printf %s "$index"
    done
    bits 0x06054b50:32 0:32 4:16 4:16 $((4 * 47)):32 $(($(stat -c %s data) - 5)):32 0:16
} >overlapping.zip
rm content data header

# Names that files being extracted have until they are whole.
mkdir -p named/.quorvel-1111
printf x >named/.quorvel-1111/.quorvel-2222
zip -qr pending-names.zip named
rm -r named

mkdir -p files/sub
head -c 3000 /usr/include/stdio.h >files/text
printf 'short, short, short' >files/sub/é
head -c 70000 /dev/zero >files/zeros
gzip -c files/text >files/packed
zip -qr deflated.zip files
zip -qr0 stored.zip files/sub
zip -qr -P secret encrypted.zip files
zip -q -fz wide.zip files/text
echo comment | zip -qz commented.zip files/text
bsdtar --format zip -cf - files | head -c 6000 >streamed.zip
head -c 2000 deflated.zip >truncated.zip
cat files/text deflated.zip >prefixed.zip

# An archive stored in another, which is cut short behind it: its end record is the last one left.
(cd files && zip -q inner.zip text && zip -q ../outer.zip inner.zip sub/é && rm inner.zip)
head -c "$(unzip -Zv outer.zip sub/é | awk '/offset of local header/ { print $NF }')" outer.zip >cut-nested.zip
rm -r files outer.zip

# The beginning of each sample, with a compressed size to match: whole, they would slow every run down.
if [[ -n ${QUORVEL_SAMPLES-} ]]; then
    for sample in "$QUORVEL_SAMPLES"/zip/*.zip; do
        head -c 4000 "$sample" >"${sample##*/}"
        bits 3900:32 | dd of="${sample##*/}" bs=1 seek=18 conv=notrunc status=none
    done
fi
