# The file manager's real windows on an X server, against the drivers and other tools doing the same work.

make_few_files() {
    mkdir "$1"
    (cd "$1" && seq -f 'File %.0f.txt' 100 | xargs -d '\n' touch)
}

make_large_archive() { (cd many-files && zip -qr - .) >"$1"; }

input flat make_flat_directory
input few-files make_few_files
input source-tree make_source_tree
input source-tree.zip make_tree_archive
input many-files make_many_files
input many-files.zip make_large_archive
start_display
# A window that is shown while the window manager is still starting may never be mapped.
rm -f managed
openbox --startup "touch $PWD/managed" >/dev/null 2>&1 &
until [[ -e managed ]] || ! kill -0 $!; do sleep 0.05; done

# against NAME TARGET WINDOWBENCH-ARGUMENTS PEER [PREPARE]
against() {
    compare_figures "$1" "$2" "windowbench $3" "milliseconds ${4@Q}" "${5-}"
}

fresh='rm -rf target; mkdir target; ln source-tree.zip target; sync -f .'

against "open 100,000 files in a panel, against the driver" 2 ". . flat Return" "filedriver list flat"
compare_figures "turn a page there, against one of 100 files" 1.5 \
    "windowbench flat . .. End PgUp PgUp" "windowbench few-files . .. End PgUp PgUp"
against "find 100,000 files, against find" 1.5 "flat . .. Alt+F7 Return" \
    "find flat -iname '*.*' -printf '%p %s %t\n'"
against "copy 10,000 files with F5, against the driver" 1.3 ". target source-tree F5 Return" \
    "filedriver copy . target source-tree" "$fresh"
against "pack them with Alt+F5, against the driver" 1.2 ". target source-tree Alt+F5 Return" \
    "zipdriver pack -l 9 target/archive.zip source-tree" "$fresh"
against "unpack them with Alt+F9, against the driver" 1.2 "target . source-tree.zip Alt+F9 Return" \
    "zipdriver unpack source-tree.zip target" "$fresh"
against "list 60,000 entries, against unzip -l" 5 ". . many-files.zip Return" "unzip -l many-files.zip"
rm -rf target
