#!/usr/bin/env bash
# Runs a test program's keyring tests against a real gnome-keyring-daemon, in a private D-Bus
# session and a home of its own, so the user's keyring is never touched.
# Usage: keyring-session.sh TEST-PROGRAM TEST-FUNCTION...
set -euo pipefail

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${VEMO_KEYRING_SESSION:-}" ]; then
    home=$(mktemp -d)
    trap 'rm -rf "$home"' EXIT
    export HOME=$home XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home/run VEMO_KEYRING_SESSION=1
    mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
    # Not exec: the trap must outlive the session to remove the home.
    dbus-run-session -- bash "$0" "$@"
    exit
fi

# A new login keyring, made and unlocked with this password, holds what the test writes.
eval "$(printf 'test-login' | gnome-keyring-daemon --unlock --components=secrets)"
# The daemon ends with the session bus.
VEMO_TEST_KEYRING=1 "$@"
