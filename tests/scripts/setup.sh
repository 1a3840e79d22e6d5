#!/usr/bin/env bash
# scripts/setup for a user who may not install packages: it names those that are missing, tells how root
# installs them, and fails.
set -euo pipefail
top=$(realpath "$(dirname "$0")/../..")
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT

# A copy of the script beside a list of our own, and a PATH with what it needs but no sudo.
mkdir "$place/scripts" "$place/bin"
cp "$top/scripts/setup" "$place/scripts/"
printf '[build]\n# a comment\nbash quorvel-no-such-package\n[run]\nquorvel-not-this-group\n' \
    >"$place/scripts/packages.txt"
for tool in bash env awk dirname dpkg-query apt-get; do
    ln -s "$(command -v "$tool")" "$place/bin/$tool"
done
chmod -R a+rX "$place"

# Root runs it as nobody; anyone else is such a user already.
as_user=()
((EUID != 0)) || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
status=0
output=$(cd / && "${as_user[@]}" env -i PATH="$place/bin" "$place/scripts/setup" build 2>&1) || status=$?

expected="Missing packages: quorvel-no-such-package
Install them as root with: apt-get install --no-install-recommends quorvel-no-such-package"
if ((status == 0)) || [[ $output != "$expected" ]]; then
    echo "exit status $status, output:"
    echo "$output"
    exit 1
fi
