# The inputs that several cases share. Each is made on first use and kept.

# input NAME MAKER: unless NAME exists, has the function MAKER make it, under the name that it is given.
input() {
    [[ -e $1 ]] && return
    rm -rf "partial-$1"
    "$2" "partial-$1"
    mv "partial-$1" "$1"
}

# 100 MB of real source text: the machine's own C and C++ headers, repeated if they are fewer.
make_source_text() {
    : >"$1"
    while (($(stat -c %s "$1") < 100000000)); do
        find /usr/include -type f -print0 | sort -z | xargs -0 cat >>"$1"
    done
    truncate -s 100000000 "$1"
}

# The same text as 10,000 files in 100 directories.
make_source_tree() {
    input source.txt make_source_text
    local index
    for index in {0..99}; do
        mkdir -p "$1/module$index"
        dd if=source.txt bs=1000000 skip="$index" count=1 status=none |
            split -b 10000 -d --additional-suffix=.h - "$1/module$index/file"
    done
}

# 100,000 empty files in one directory.
make_flat_directory() {
    mkdir "$1"
    (cd "$1" && seq -f 'File %.0f.txt' 100000 | shuf | xargs -d '\n' touch)
}

# 10,000 empty files in one directory.
make_empty_files() {
    mkdir "$1"
    (cd "$1" && seq -f 'File %.0f.txt' 10000 | shuf | xargs -d '\n' touch)
}

make_tree_archive() { zip -qr - source-tree >"$1"; }

# 60,000 files of 1,000 bytes.
make_many_files() {
    input source.txt make_source_text
    mkdir "$1"
    head -c 60000000 source.txt | split -b 1000 -a 5 -d - "$1/file"
}
