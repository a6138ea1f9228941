#!/usr/bin/env bash
# Kills `vemo-cli sync` at random moments and checks after each kill that a clean sync leaves every
# item exactly once on both sides: in the account, and among the to-dos in Radicale's storage.
# Odd kills land in an account's upload of items added, changed and deleted there (now and then
# in a group new to the server); even kills in another account's first download of them all.
# Before each upload another client (caldav_client.py, as a phone would) adds a to-do to a list of
# its own and retitles or deletes an older one, so the killed sync is in the middle of bringing
# those in too: each of its to-dos must end up once everywhere, with its last title.
# usage: kill-sync.sh VEMO_CLI   (KILL_SYNC_KILLS sets the number of kills, default 50;
#                                 KILL_SYNC_ITEMS the items of the account, default 1000)
set -euo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: kill-sync.sh VEMO_CLI" >&2
    exit 2
fi
vemo_cli=$1
kills=${KILL_SYNC_KILLS:-50}
# Radicale takes about a tenth of a second for each to-do uploaded here, so the first upload of
# 2,000 items alone would take minutes; 1,000 keep the whole test to a few.
items=${KILL_SYNC_ITEMS:-1000}
groups=4
# Items added, changed and deleted in each upload.
step=5

# shellcheck source=tests/storage/account-json.sh
source "$(dirname "$0")/../storage/account-json.sh"
other_client=$(dirname "$0")/caldav_client.py

work=$(mktemp -d)
radicale_pid=
cleanup()
{
    [[ -n $radicale_pid ]] && kill "$radicale_pid" 2>/dev/null && wait "$radicale_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export VEMO_HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export VEMO_SYNC_PASSWORD=secret
user=anna
account=$work/Desk
stage=setup

fail()
{
    echo "kill-sync: FAIL ($stage): $*" >&2
    exit 1
}

# Radicale on a free port of the loopback, with one user.
start_radicale()
{
    command -v radicale >/dev/null || fail "radicale is not installed (scripts/install-deps.sh)"
    local port
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    echo "$user:$VEMO_SYNC_PASSWORD" >"$work/users"
    cat >"$work/radicale.conf" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $work/users
htpasswd_encryption = plain
[rights]
type = owner_only
[storage]
filesystem_folder = $work/storage
[web]
type = none
CONF
    radicale --config "$work/radicale.conf" >"$work/radicale.log" 2>&1 &
    radicale_pid=$!
    server=http://127.0.0.1:$port/
    for ((try = 0; try < 100; ++try)); do
        (: <"/dev/tcp/127.0.0.1/$port") 2>/dev/null && return
        kill -0 "$radicale_pid" 2>/dev/null || fail "radicale did not start: $(cat "$work/radicale.log")"
        sleep 0.1
    done
    fail "radicale does not answer on $server"
}

# The list of write_items_json after an upload round: in GROUP, the first STEP items get a new
# title, the next STEP go, and STEP new ones come.
next_items()
{
    awk -v round="$1" -v group="$2" -v step="$step" '
        $1 == group {
            if ($2 > last)
                last = $2
            if (++seen <= step) {
                sub(/ \(round [0-9]+\)$/, "")
                print $0 " (round " round ")"
            } else if (seen > 2 * step)
                print
            next
        }
        { print }
        END {
            for (i = 1; i <= step; ++i)
                printf "%d %d Item %d of group %d from round %d\n", group, last + i, last + i, group, round
        }' "$work/items" >"$work/items.next"
    mv "$work/items.next" "$work/items"
}

# Gives the account the groups of the list, as if the program had saved these edits.
edit_account()
{
    write_items_json "$groups" <"$work/items" >"$work/round.json"
    rm -rf "$work/edited"
    "$vemo_cli" import "$work/round.json" "$work/edited/Desk" || fail "vemo-cli import failed"
    cp "$work/edited/Desk/"*.grp "$account/"
}

# The other client's to-dos are listed in $work/phone, one a line: "UID TITLE".
phone()
{
    /usr/bin/python3 "$other_client" --url "$server" --user "$user" "$@" ||
        fail "the other client failed: $*"
}

# Adds a to-do, then retitles the oldest one in some rounds and deletes it in the others.
phone_writes()
{
    local round=$1 uid title oldest
    title="Phone to-do of round $round"
    uid=$(phone add Phone "$title")
    oldest=$(head -1 "$work/phone" | cut -d' ' -f1)
    echo "$uid $title" >>"$work/phone"
    if ((round % 4 == 1)); then
        title="Phone to-do retitled in round $round"
        phone edit Phone "$oldest" "SUMMARY:$title"
        sed -i "s/^$oldest .*/$oldest $title/" "$work/phone"
    else
        phone delete Phone "$oldest"
        sed -i "/^$oldest /d" "$work/phone"
    fi
}

expected_titles()
{
    { cut -d' ' -f3- "$work/items"; cut -d' ' -f2- "$work/phone"; } | sort
}

# The titles of an account's items, one a line, sorted; duplicates stay.
account_titles()
{
    "$vemo_cli" list "$1" >"$work/list.txt" || fail "vemo-cli list cannot read $1"
    sed -n 's/^  \[.\] \(.*\)  (Do By .*$/\1/p' "$work/list.txt" | sort
}

# The same of the user's to-dos on the server, whose UIDs must each be there once.
server_titles()
{
    local files
    files=$(find "$work/storage/collection-root/$user" -mindepth 2 -maxdepth 2 -type f ! -name '.*')
    local uids
    uids=$(xargs -r -d '\n' grep -h '^UID:' <<<"$files" | tr -d '\r' | sort)
    [[ -z $(uniq -d <<<"$uids") ]] || fail "a UID is on the server twice: $(uniq -d <<<"$uids" | head -3)"
    xargs -r -d '\n' grep -h '^SUMMARY:' <<<"$files" | tr -d '\r' | sed 's/^SUMMARY://' | sort
}

check_both_sides()
{
    local local_titles remote_titles
    expected=$(expected_titles)
    local_titles=$(account_titles "$1")
    remote_titles=$(server_titles)
    [[ $local_titles == "$expected" ]] || fail "$1 is not as expected: $(differences "$local_titles")"
    [[ $remote_titles == "$expected" ]] ||
        fail "the server is not as expected: $(differences "$remote_titles")"
}

# What the titles have that are not expected, and what they lack, a few of each.
differences()
{
    local found=$1
    echo "$(grep -c . <<<"$found") titles of $(wc -l <<<"$expected") expected;" \
        "more: $(comm -13 <(echo "$expected") <(echo "$found") | head -3 | paste -sd '|');" \
        "missing: $(comm -23 <(echo "$expected") <(echo "$found") | head -3 | paste -sd '|')"
}

sync_account()
{
    "$vemo_cli" sync "$1" --url "$server" --user "$user" >"$work/sync.out" 2>"$work/sync.err" ||
        fail "the sync of $1 failed: $(cat "$work/sync.err")"
}

milliseconds_since()
{
    echo $((($(date +%s%N) - $1) / 1000000))
}

# Runs a sync of the account and kills it after a random time of up to the given milliseconds.
kill_sync_within()
{
    "$vemo_cli" sync "$1" --url "$server" --user "$user" >/dev/null 2>&1 &
    local pid=$! delay=$(((RANDOM * 32768 + RANDOM) % ($2 + 1)))
    sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

new_empty_account()
{
    echo '{"format": "vemo-account", "version": 1, "groups": []}' |
        "$vemo_cli" import - "$1" || fail "vemo-cli import failed"
}

start_radicale
account_items "$groups" $((items / groups)) >"$work/items"
phone make Phone --component VTODO
echo "$(phone add Phone "Phone to-do of the start") Phone to-do of the start" >"$work/phone"
new_empty_account "$account"
edit_account

# How long the parts of a sync take here, so that the kills spread over all of one.
start=$(date +%s%N)
sync_account "$account"
full_upload_ms=$(milliseconds_since "$start")
start=$(date +%s%N)
sync_account "$account"
idle_ms=$(milliseconds_since "$start")
new_empty_account "$work/Laptop0"
start=$(date +%s%N)
sync_account "$work/Laptop0"
download_ms=$(milliseconds_since "$start")
check_both_sides "$work/Laptop0"
# The uploads late in the full one took longest.
upload_ms=$((idle_ms + 3 * step * 2 * full_upload_ms / items))

for ((kill_no = 1; kill_no <= kills; ++kill_no)); do
    if ((kill_no % 2 == 1)); then
        stage="after kill $kill_no of $kills, in an upload"
        group=$(((kill_no / 2) % (groups + 1) + 1))
        ((group <= groups)) || groups=$group
        next_items "$kill_no" "$group"
        edit_account
        phone_writes "$kill_no"
        synced=$account
        kill_sync_within "$synced" "$upload_ms"
    else
        stage="after kill $kill_no of $kills, in a first download"
        synced=$work/Laptop$kill_no
        new_empty_account "$synced"
        kill_sync_within "$synced" "$download_ms"
    fi
    sync_account "$synced"
    check_both_sides "$synced"
done
check_both_sides "$account"

echo "kill-sync: $kills kills of syncs of an account of $items items, each followed by a clean" \
    "sync: every item, and every to-do of the other client's, once in the account and once on" \
    "the server (a first upload took" \
    "$full_upload_ms ms, a first download $download_ms ms, a sync with nothing to do $idle_ms ms)"
