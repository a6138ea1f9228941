#!/usr/bin/env bash
# Installs what is missing, builds Vemo and its tests with the address and undefined-behaviour
# sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

# Poppler reads back the PDF files the printing tests write; the desktop and AppStream tools
# validate the installed files, shared-mime-info reads the account file's type, dpkg-dev works
# out the package's dependencies and lintian checks the package. The sync tests start Radicale as
# a real CalDAV server, with a password file and, for TLS, a certificate made with openssl, and
# check Vemo against other clients: python3-caldav, vdirsyncer and todoman. The password store's
# test keeps a password in a gnome-keyring of its own, on a private D-Bus session. vemo-cli's
# completions are tried in bash, with its completion helpers, and in zsh. The tree's accessibility
# test and benchmark turn listening on offscreen through Qt's private platform headers.
bash scripts/install-deps.sh poppler-utils desktop-file-utils appstream shared-mime-info \
    dpkg-dev radicale python3-caldav vdirsyncer todoman apache2-utils openssl gnome-keyring dbus \
    lintian bash-completion zsh qt6-base-private-dev
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVEMO_SANITIZE=ON -DVEMO_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)"
