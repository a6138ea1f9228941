#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs it from there: the programs answer, the help
# is where the program looks for it, the icons come in every size, an account file has its type,
# and the desktop files are valid as installed.
# usage: install-prefix.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

"$prefix/bin/vemo" --version | grep -q '^Vemo [0-9]'
"$prefix/bin/vemo-cli" --help >/dev/null
# The program looks for its help at ../share/vemo/help from its own folder.
test -f "$prefix/bin/../share/vemo/help/contents.html"
test -f "$prefix/share/icons/hicolor/scalable/apps/com.quorvex.Vemo.svg"
for size in 16 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.quorvex.Vemo.png"
    # A PNG's width and height follow its signature and header length, big-endian.
    test "$(od -An -tu4 --endian=big -j16 -N8 "$icon" | xargs)" = "$size $size"
done
update-mime-database "$prefix/share/mime"
grep -qx '[0-9]*:application/x-vemo-account:\*\.acf' "$prefix/share/mime/globs2"
test -f "$prefix/share/man/man1/vemo.1.gz"
test -f "$prefix/share/man/man1/vemo-cli.1.gz"
test -f "$prefix/share/doc/vemo/copyright"
test -f "$prefix/share/bash-completion/completions/vemo-cli"
test -f "$prefix/share/zsh/vendor-completions/_vemo-cli"
desktop-file-validate "$prefix/share/applications/com.quorvex.Vemo.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/com.quorvex.Vemo.metainfo.xml" >/dev/null
echo "installed and ran from $prefix"
