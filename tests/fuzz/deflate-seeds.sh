# Text, binary data and runs, at each level, once and repeated.
set -euo pipefail

for level in {0..8}; do
    for repeats in '\x00' '\x40'; do
        options="\\x0$level\\xff$repeats"
        { printf "$options"; head -c 1500 /usr/include/stdio.h; } >"text-$level-${repeats:2}"
        { printf "$options"; head -c 1500 /bin/sh; } >"binary-$level-${repeats:2}"
    done
    { printf "\\x0$level\\x10\\x02"; head -c 600 /dev/zero; } >"zeros-$level"
done
