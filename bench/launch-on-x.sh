#!/usr/bin/env bash
# Runs bench_launch on a virtual X server, with openbox managing its windows where it is
# installed, so that its starts on X come beside the offscreen ones:
#     bench/launch-on-x.sh build-rel/bench_launch [rounds] [groups] [items per group]
set -euo pipefail
bench=$(realpath "$1")
shift
exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    if command -v openbox >/dev/null; then
        openbox >/dev/null 2>&1 &
        # Starts are timed only once the window manager has taken the screen.
        for _ in $(seq 50); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.1
        done
    fi
    "$0" "$@"' "$bench" "$@"
