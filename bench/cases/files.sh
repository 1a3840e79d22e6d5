# Listing, copying and deleting.

make_large_file() {
    mkdir "$1"
    head -c 1G /dev/urandom >"$1/large"
}

input flat make_flat_directory
input source-tree make_source_tree
input large make_large_file

fresh_target='rm -rf target; mkdir target; sync -f .'

compare "list 100,000 files, against ls -la" 0.8 'filedriver list flat' 'ls -la flat'
compare "copy 10,000 files, against cp -a" 1.25 'filedriver copy . target source-tree' 'cp -a source-tree target' "$fresh_target"
compare "delete 10,000 files, against rm -rf" 1.5 'filedriver delete target source-tree' 'rm -rf target/source-tree' \
    "$fresh_target; cp -a source-tree target; sync -f ."
compare "copy 1 GB, against cp" 1.1 'filedriver copy large target large' 'cp large/large target' "$fresh_target"
rm -rf target
