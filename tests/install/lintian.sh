#!/usr/bin/env bash
# Makes the release package as scripts/package.sh does and has lintian check it: any error or
# warning fails; the notes it prints for information are shown only.
# usage: lintian.sh BUILD_DIR
set -euo pipefail
build=$1
source=$(cd "$(dirname "$0")/../.." && pwd)

rm -f "$build"/vemo_*.deb
bash "$source/scripts/package.sh" "$build"
deb=$(ls "$build"/vemo_*.deb)
report=$(lintian --fail-on none --display-info "$deb" 2>&1)
echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then
    exit 1
fi
