# The real viewer on an X server of its own, with 200 MB of text: how much later than an empty window it is on
# the screen, against counting the file's lines, and how much memory it takes.

make_lines() {
    input source.txt make_source_text
    cat source.txt source.txt >"$1"
}

make_one_line() {
    tr '\r\n' '  ' <lines.txt >"$1"
}

input lines.txt make_lines
input one-line.txt make_one_line

start_display

# view KEYS [FILE]: presses the keys as soon as the window is there, and then Escape. The viewer takes no key
# before it has painted, so when it has ended, the text has been on the screen.
view() {
    /usr/bin/time -f %M -o peak-memory qvview "${@:2}" &
    local viewer=$! window
    until window=$(xdotool search --onlyvisible --class qvview); do
        kill -0 "$viewer" || return
    done
    xdotool windowfocus "$window" key --delay 0 $1 Escape
    wait "$viewer"
}

# beyond_empty_start KEYS FILE
beyond_empty_start() {
    local empty full
    empty=$(milliseconds "view ${1@Q}") && full=$(milliseconds "view ${1@Q} $2") || return
    echo $((${full%.*} - ${empty%.*}))
}

# measure NAME KEYS FILE
measure() {
    compare_figures "$1" 15 "beyond_empty_start ${2@Q} $3" "milliseconds 'wc -l $3'"
    report "$1, memory" 1 $(($(<peak-memory) / 1024)) $(($(stat -c %s "$3") * 3 / 2 / 1048576 + 100)) MB
}

measure "view 200 MB of text" "" lines.txt
measure "view a line of 200 MB" "" one-line.txt
measure "the same, wrap it and go to its end" "ctrl+w End" one-line.txt

# copy_time: how much longer a view takes when the whole text is copied at the end. The peer is the time that
# the viewer takes to read the same file and show it.
copy_time() {
    local selected copied
    selected=$(milliseconds "view 'ctrl+shift+End' lines.txt") &&
        copied=$(milliseconds "view 'ctrl+shift+End ctrl+c' lines.txt") || return
    echo $((${copied%.*} - ${selected%.*}))
}

compare_figures "copy 200 MB of text with Ctrl+C, against loading it" 1 copy_time \
    "beyond_empty_start '' lines.txt"
view 'ctrl+shift+End ctrl+c' lines.txt
report "copy 200 MB of text with Ctrl+C, memory" 1 $(($(<peak-memory) / 1024)) \
    $(($(stat -c %s lines.txt) * 2 / 1048576 + 100)) MB
