# Listing, copying, moving and deleting.

make_large_file() {
    mkdir "$1"
    head -c 1G /dev/urandom >"$1/large"
}

# 8,000 source files four levels deep, as in a project's tree: 8 modules of 10 packages of 10 parts.
make_nested_tree() {
    input source.txt make_source_text
    local module package part
    for module in {0..7}; do
        for package in {0..9}; do
            for part in {0..9}; do
                mkdir -p "$1/module$module/package$package/part$part"
                dd if=source.txt bs=100000 skip="$((module * 100 + package * 10 + part))" count=1 status=none |
                    split -b 10000 -d --additional-suffix=.cpp - "$1/module$module/package$package/part$part/unit"
            done
        done
    done
}

# A directory in a directory, 2,500 levels down: far deeper than a path may be long, and than cp can copy.
make_deep_tree() {
    local steps
    steps=$(printf 'd/%.0s' {1..500})
    mkdir "$1"
    (cd "$1" && for _ in 1 2 3 4 5; do mkdir -p "$steps" && cd -P "$steps" || exit; done && echo leaf >leaf)
}

input flat make_flat_directory
input empty-files make_empty_files
input source-tree make_source_tree
input nested-tree make_nested_tree
input large make_large_file

fresh_target='rm -rf target; mkdir target; sync -f .'
# copy_to_target NAME: a fresh target that holds a copy of the input NAME.
copy_to_target() { echo "$fresh_target; cp -a $1 target; sync -f ."; }
# to_move NAME: a fresh target beside a copy of the input NAME, to be moved into it.
to_move() { echo "$fresh_target; rm -rf moving; mkdir moving; cp -a $1 moving; sync -f ."; }

compare "list 100,000 files, against ls -la" 0.8 'filedriver list flat' 'ls -la flat'
compare "copy 10,000 files, against cp -a" 1.0 'filedriver copy . target source-tree' 'cp -a source-tree target' "$fresh_target"
compare "copy 10,000 empty files, against cp -a" 1.0 'filedriver copy . target empty-files' \
    'cp -a empty-files target' "$fresh_target"
compare "copy 100,000 empty files, against cp -a" 1.0 'filedriver copy . target flat' 'cp -a flat target' \
    "$fresh_target"
compare "delete 10,000 files, against rm -rf" 1.0 'filedriver delete target source-tree' 'rm -rf target/source-tree' \
    "$(copy_to_target source-tree)"
compare "delete 10,000 empty files, against rm -rf" 1.0 'filedriver delete target empty-files' \
    'rm -rf target/empty-files' "$(copy_to_target empty-files)"
compare "delete 8,000 files 4 levels deep, against rm -rf" 1.0 'filedriver delete target nested-tree' \
    'rm -rf target/nested-tree' "$(copy_to_target nested-tree)"
compare "move 8,000 files within a volume, against copying" 0.1 'filedriver move moving target nested-tree' \
    'filedriver copy moving target nested-tree' "$(to_move nested-tree)"
compare "move 1 GB within a volume, against copying it" 0.01 'filedriver move moving target large' \
    'filedriver copy moving target large' "$(to_move large)"
compare "move 10,000 files within a volume, against mv" 2.0 'filedriver move moving target source-tree' \
    'mv moving/source-tree target' "$(to_move source-tree)"
compare "move 100,000 files within a volume, against mv" 2.0 'filedriver move moving target flat' \
    'mv moving/flat target' "$(to_move flat)"
compare "copy 1 GB, against cp" 1.1 'filedriver copy large target large' 'cp large/large target' "$fresh_target"
compare "delete a tree 2,500 levels deep, against rm -rf" 1.1 'filedriver delete target deep-tree' \
    'rm -rf target/deep-tree' "$fresh_target; make_deep_tree target/deep-tree; sync -f ."
rm -rf target moving
