#!/usr/bin/env bash
# Takes the software centres' picture of the main window: the real program on a virtual X server
# with openbox, showing a small account made with vemo-cli, into data/screenshots/main.png.
# Needs xvfb, xauth, openbox, xdotool and imagemagick.
# usage: scripts/make-screenshot.sh [BUILD_DIR]   (build by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
out=$PWD/data/screenshots/main.png

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Nothing of the user's: the program's folder, settings and data all live in the scratch folder.
export HOME=$scratch VEMO_HOME=$scratch/vemo XDG_CONFIG_HOME=$scratch/config \
    XDG_DATA_HOME=$scratch/data XDG_RUNTIME_DIR=$scratch/run LC_ALL=C.UTF-8 TZ=UTC
mkdir -m 700 "$XDG_RUNTIME_DIR"

# One item as vemo-cli's JSON writes it: KEY PRIORITY COMPLETED DOBY TITLE MESSAGE, where
# PRIORITY is 1 low, 2 normal or 3 high and DOBY seconds since 1970.
item()
{
    local font='{"height":-13,"width":0,"escapement":0,"orientation":0,"weight":400,"italic":0,
        "underline":0,"strike_out":0,"char_set":0,"out_precision":0,"clip_precision":0,
        "quality":0,"pitch_and_family":0,"face_name":"Arial"}'
    printf '{"key":%d,"created":%d,"priority":%d,"title":"%s","message":"%s",' \
        "$1" "$4" "$2" "$5" "$6"
    printf '"quick_listed":false,"has_sticky":false,"sticky_rect":[0,0,0,0],'
    printf '"sticky_back":16777215,"sticky_text":0,"sticky_font":%s,"completed":%s,' "$font" "$3"
    printf '"reminder":{"do_by":%d,"lead_seconds":0,"message_box":false,"sound":false,' "$4"
    printf '"mail":false,"enabled":false,"repeat":0}}'
}

# Due from today on, so that nothing shows as overdue.
day=$(($(date +%s) / 86400 * 86400))
{
    printf '{"format":"vemo-account","version":1,"groups":[{"name":"Home","items":['
    item 1 3 false $((day + 2 * 86400)) "Pay the electricity bill" "Reference on the letter"
    printf ,
    item 2 2 false $((day + 4 * 86400 + 10 * 3600)) "Dentist" "Bring the insurance card"
    printf ,
    item 3 1 true "$day" "Return library books" ""
    printf ']},{"name":"Work","items":['
    item 1 3 false $((day + 86400 + 9 * 3600)) "Send the quarterly report" "Figures from Ana"
    printf ,
    item 2 2 false $((day + 3 * 86400)) "Book the team room" "Thursday afternoon"
    printf ,
    item 3 2 true $((day - 86400)) "Answer the supplier" ""
    printf ']}]}\n'
} >"$scratch/account.json"
mkdir -p "$VEMO_HOME"
"$build/vemo-cli" import "$scratch/account.json" "$VEMO_HOME/Tasks"

mkdir -p "$(dirname "$out")"
export build out
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    openbox &
    wm=$!
    "$build/vemo" "$VEMO_HOME/Tasks" &
    vemo=$!
    window=$(xdotool search --sync --onlyvisible --name "^Tasks - Vemo$" | head -1)
    xdotool windowsize --sync "$window" 560 360
    xdotool windowactivate --sync "$window"
    # The tree fills in after the window shows.
    sleep 2
    import -window "$window" -frame "$out"
    kill "$vemo" "$wm"
    wait "$vemo" || true
'
echo "$out"
