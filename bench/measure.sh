# How a case is measured and reported. Every figure is one row of a Markdown table.

runs=${QUORVEL_BENCH_RUNS:-7}

print_heading() {
    printf '| %-52s | %9s | %9s | %6s | %6s | %-6s |\n' case ours peer ratio target ""
    printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..54})" ----------: ----------: -------: -------: --------
}

# report NAME TARGET OURS PEER UNIT
report() {
    LC_ALL=C awk -v name="$1" -v target="$2" -v ours="$3" -v peer="$4" -v unit="$5" 'BEGIN {
        printf "| %-52s | %6.0f %-2s | %6.0f %-2s | %6.2f | %6.2f | %-6s |\n",
               name, ours, unit, peer, unit, ours / peer, target, ours / peer <= target ? "met" : "MISSED" }'
}

# milliseconds COMMAND: the time that the command takes. Its output is dropped, and it must succeed.
milliseconds() {
    local start=${EPOCHREALTIME/[.,]/}
    eval "$1" >/dev/null || { echo "failed: $1" >&2; return 1; }
    local took=$((${EPOCHREALTIME/[.,]/} - start))
    printf '%d.%03d\n' $((took / 1000)) $((took % 1000))
}

median() {
    printf '%s\n' "$@" | LC_ALL=C sort -g | sed -n "$((($# + 1) / 2))p"
}

# compare_figures NAME TARGET OURS PEER [PREPARE]: runs two commands that each print a time in milliseconds
# in turn, so that a busy machine slows both alike, and reports the medians. PREPARE runs before each.
compare_figures() {
    local ours=() peers=() run
    for ((run = 0; run < runs; ++run)); do
        eval "${5-}"
        ours+=("$(eval "$3")")
        eval "${5-}"
        peers+=("$(eval "$4")")
    done
    report "$1" "$2" "$(median "${ours[@]}")" "$(median "${peers[@]}")" ms
}

# compare NAME TARGET OURS PEER [PREPARE]: the same for the time that two commands take.
compare() {
    compare_figures "$1" "$2" "milliseconds ${3@Q}" "milliseconds ${4@Q}" "${5-}"
}

# peak_memory NAME LIMIT_MB PROGRAM ARGUMENT...
peak_memory() {
    /usr/bin/time -f %M -o peak-memory "${@:3}" >/dev/null
    report "$1" 1 $(($(<peak-memory) / 1024)) "$2" MB
}

# Gives the case an X server of its own.
start_display() {
    coproc server { exec Xvfb -displayfd 1 -noreset -screen 0 1280x1024x24 2>/dev/null; }
    trap 'kill $server_PID' EXIT
    read -r display <&"${server[0]}"
    export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$PWD/runtime
    [[ -d runtime ]] || mkdir -m 700 runtime
}
