#!/usr/bin/env bash
# A new user's first visit, with the installed programs, a real X server, a window manager and real keys:
# browse, copy, pack, open the archive, extract, view a picture, quit, and start again.
# Usage: journey.sh BUILD-DIRECTORY
set -euo pipefail

work=$(realpath "$(mktemp -d)")
# Ends what the journey started, the program too if a failure left it stopped. Whatever of it has ended by now,
# the journey's outcome stays the one that it had.
finish() {
    local -a started
    mapfile -t started <<<"$(jobs -p)"
    kill "${started[@]}" 2>/dev/null
    kill -CONT "${started[@]}" 2>/dev/null
    wait
    rm -rf "$work"
}
trap 'trap - ERR; set +e; finish' EXIT

# What the user would see: the window with the focus and every window shown, by number and title.
seen() {
    local focus shown
    [[ -n ${DISPLAY-} ]] || return 0
    focus=$(xdotool getwindowfocus 2>&1)
    echo "  the focus: $focus $(xdotool getwindowname "$focus" 2>&1)"
    echo "  the main window: ${main-none yet}"
    for shown in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        echo "  shown: $shown $(xdotool getwindowname "$shown" 2>&1)"
    done
}

# A step that fails says what failed, where the script stood, and what was on the screen.
failed() {
    local status=$1 command=$2 i
    echo "$command: $status" >&2
    for ((i = 1; i < ${#FUNCNAME[@]}; i++)); do echo "  at line ${BASH_LINENO[i - 1]} in ${FUNCNAME[i]}" >&2; done
    seen >&2
    exit 1
}
set -E
trap 'failed "exit status $?" "$BASH_COMMAND"' ERR

# Naming the component spares the manifest of a real installation, which may belong to root.
cmake --install "$1" --component Unspecified --prefix "$work/prefix" >/dev/null
cd "$work"

unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR \
    WAYLAND_DISPLAY DISPLAY
export HOME=$work XDG_RUNTIME_DIR=$work PATH=$work/prefix/bin:$PATH
export QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: LC_ALL=C.UTF-8

# await COMMAND...: no step counts on time; each waits for what the one before it must bring about.
await() {
    local deadline=$((SECONDS + 60)) told
    until "$@" >"$work/told" 2>&1; do
        if ((SECONDS >= deadline)); then
            told=$(head -c 2000 "$work/told")
            failed "waited in vain${told:+, and the last try told: $told}" "$*"
        fi
        sleep 0.05
    done
}

# is WHAT SEEN WANTED: a check that tells what it saw.
is() { [[ $2 == "$3" ]] || failed "saw ${2@Q}" "$1 should be ${3@Q}"; }

# The input box has the title of the main window, so windows are told apart by their numbers too.
is_active() {
    window=$(xdotool getactivewindow) && [[ $window == "$(xdotool getwindowfocus)" && $window != "${2-}" ]] &&
        [[ $(xdotool getwindowname "$window") == "$1" ]]
}

is_main_active() { is_active "$title" && [[ $window == "$main" ]]; }

# Keys pressed during an operation are lost, and only the answer to F1 shows that it is over. A help window
# that is slow to come may be asked for twice, and the second takes the place of the first: so each help
# window that comes is closed, until the main window has the keyboard again.
answers_f1() { is_active "Quorvel Help" || { is_main_active && xdotool key F1 && sleep 1 && false; }; }
closes_help() {
    is_main_active || { is_active "Quorvel Help" "$closed" && closed=$window && xdotool key Escape && false; }
}
is_idle() {
    closed=
    await answers_f1
    await closes_help
}

start() {
    (cd files && exec quorvel) &
    program=$!
    await is_active "$title"
    main=$window
}

quit() {
    xdotool key alt+F4
    wait "$program"
}

title="Quorvel v. 1.6 (beta)"
mkdir -p files/backup files/project/.hidden files/many/{1..100} spare
for part in files/many/*; do touch "$part"/{1..1500}; done
echo "Hello" >files/project/.hidden/note.txt
convert -size 64x48 gradient:red-blue files/project/picture.png

Xvfb -displayfd 3 -screen 0 1280x800x24 3>display 2>/dev/null &
await test -s display
export DISPLAY=:$(<display)
openbox --startup "touch $work/managed" >/dev/null 2>&1 &
await test -e managed

start
xdotool key Tab Down Return Tab End F5
await is_active "$title" "$main"
xdotool key Return
await diff -r files/project files/backup/project
is_idle

# Declining to overwrite ends the copy, and the keyboard is still the main window's.
declines_to_overwrite() {
    xdotool key End F5
    await is_active "$title" "$main"
    xdotool key Return
    await is_active Confirm
    xdotool key Escape
    is_idle
}
declines_to_overwrite

# A minimised progress window comes straight back, and with it the main window, which openbox iconifies
# along with it; a later operation does not hide the program again. The program is stopped meanwhile, so
# that the copy cannot end first.
is_iconic() { xprop -id "$1" WM_STATE | grep -q 'window state: Iconic'; }
is_normal() { xprop -id "$1" WM_STATE | grep -q 'window state: Normal'; }
shows_progress() {
    for progress in $(xdotool search --onlyvisible --name "^Quorvel v"); do
        [[ $progress != "$main" && $progress != "$prompt" && $(xdotool getwindowname "$progress") == "$title" ]] &&
            kill -STOP "$program" && return
    done
    false
}
xdotool key End Up F5
await is_active "$title" "$main"
prompt=$window
xdotool type "$work/spare"
xdotool key Return
await shows_progress
xdotool windowminimize "$progress"
await is_iconic "$main"
kill -CONT "$program"
await is_normal "$main"
is_idle
declines_to_overwrite

xdotool key End alt+F5
await is_active "Pack files to ZIP"
xdotool key Return
await unzip -tq files/backup/archive.zip
is_idle

xdotool key Tab End Return
await is_active "ZIP - archive.zip"
xdotool key alt+F9
await is_active Quorvel
xdotool type out
xdotool key Return
await diff -r files/project files/backup/out/project
is_idle

xdotool key Down Return Down Return End F3
await is_active "picture.png - qvview"
shows_the_picture() { import -window "$window" -depth 8 txt:- | grep -c '#FF0000'; }
await shows_the_picture
xdotool key Escape
await is_main_active
quit
is "the right panel's path in the settings" "$(grep '^RightPath=' .config/quorvel/quorvel.ini)" \
    "RightPath=$work/files/backup/out/project"

start
xdotool key Tab F7
await is_active "New directory"
xdotool type remembered
xdotool key Return
await test -d files/backup/out/project/remembered
await is_main_active
quit
