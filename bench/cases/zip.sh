# Packing against zip, unpacking against bsdtar and unzip, and updating against creating.

make_text_archive() { zip -q - source.txt >"$1"; }

# size_against_zip NAME: the two archives just made.
size_against_zip() {
    report "$1" 1.01 $(($(stat -c %s ours.zip) / 1024)) $(($(stat -c %s peer.zip) / 1024)) KB
}

input source.txt make_source_text
input source-tree make_source_tree
input many-files make_many_files
input source-text.zip make_text_archive
input source-tree.zip make_tree_archive

fresh='rm -rf unpacked && mkdir unpacked'
compare "unpack 100 MB of text, against bsdtar" 1.0 \
    "zipdriver unpack source-text.zip unpacked" "bsdtar xf source-text.zip -C unpacked" "$fresh"
compare "unpack 10,000 files, against unzip" 0.8 \
    "zipdriver unpack source-tree.zip unpacked" "unzip -q source-tree.zip -d unpacked" "$fresh"
rm -rf replaced && zipdriver unpack source-tree.zip unpacked && unzip -q source-tree.zip -d replaced
compare "unpack 10,000 files over them, against unzip -o" 1.3 \
    "zipdriver unpack source-tree.zip unpacked" "unzip -o -q source-tree.zip -d replaced"
rm -rf replaced
peak_memory "unpack 100 MB: memory" 32 zipdriver unpack source-text.zip unpacked

for name in source.txt source-tree; do
    for level in 1 6 9; do
        compare "pack $name at level $level, against zip" 0.85 \
            "zipdriver pack -l $level ours.zip $name" "zip -qrXD -$level peer.zip $name" "rm -f ours.zip peer.zip"
        zipdriver pack -l "$level" ours.zip "$name"
        size_against_zip "pack $name at level $level: size"
    done
done
rm -f ours.zip peer.zip
peak_memory "pack 100 MB: memory" 32 zipdriver pack ours.zip source.txt

rm -f updated.zip
(cd many-files && zipdriver pack ../updated.zip *)
compare "update 60,000 entries, against creating them" 2.0 \
    "(cd many-files && zipdriver pack ../updated.zip *)" "(cd many-files && zipdriver pack ../ours.zip *)" "rm -f ours.zip"
rm -rf ours.zip updated.zip unpacked
