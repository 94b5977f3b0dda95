#!/usr/bin/env bash
# An order list through the plant server's API, as the page sends one: a list of N orders (the
# shapes of orders_bench.sh, catalogue codes included) posted with curl to a server on SQLite,
# then to one on a private PostgreSQL cluster made with initdb in a temporary folder (as the
# bench's user, or "nobody" through setpriv when run as root; skipped without PostgreSQL's
# programs). The list's state is polled every 20 ms.
#   bench/orderlist_api_bench.sh [STOWLY_SERVER] [N]   (stowly-cli beside the server)
# Prints per engine the seconds from sending to "done" (orders and tables in) and to every file
# made (the sheets and labels too), and the server's peak resident memory then (the state it
# answers once done carries the orders: polled, answering it costs memory). Nothing is asserted.
set -euo pipefail
server=${1:-build/stowly-server}
orders=${2:-1000}
cli=$(dirname "$server")/stowly-cli
command -v curl >/dev/null || { echo "orderlist_api_bench: curl is missing" >&2; exit 2; }
work=$(mktemp -d)
pgdir=""
pid=""
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
as_owner() { if ((EUID == 0)); then setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; else "$@"; fi; }
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null || true
    [[ -n $pgdir ]] && as_owner "$pgbin/pg_ctl" stop -m immediate -w -D "$pgdir/data" >/dev/null 2>&1 || true
    rm -rf "$work" ${pgdir:+"$pgdir"}
}
trap cleanup EXIT
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen TMPDIR=$work

source "$(dirname "$0")/orderlist_shapes.sh"
make_products "$cli" "$work/catalogue.sqlite"
make_list "$orders" "$work/orders.csv"

now() { date +%s.%N; }
# The server's peak resident memory so far, in MB.
peak() { awk '/^VmHWM/ { print $2 / 1024 }' "/proc/$pid/status"; }
since() { awk -v from="$1" -v to="$2" 'BEGIN { print to - from }'; }

# Runs the list on a server over DATABASE and prints the figures under LABEL.
run() { # LABEL DATABASE
    local token address location started done_at="" all_at="" done_peak=""
    token=$("$server" token add bench --role planner --database "$2" 2>/dev/null | tail -1)
    "$server" --listen 127.0.0.1:0 --database "$2" >"$work/out" 2>"$work/err" &
    pid=$!
    for _ in $(seq 100); do grep -qo '127.0.0.1:[0-9]*' "$work/out" 2>/dev/null && break; sleep 0.1; done
    address=$(grep -o '127.0.0.1:[0-9]*' "$work/out" | head -1)
    started=$(now)
    location=$(curl -sf -o /dev/null -D - -H "Authorization: Bearer $token" \
        -H 'Content-Type: text/csv' --data-binary "@$work/orders.csv" \
        "http://$address/api/v1/order-lists?name=orders.csv" |
        tr -d '\r' | awk -F': ' 'tolower($1) == "location" { print $2 }')
    [[ -n $location ]] || { echo "orderlist_api_bench: the list was refused" >&2; exit 1; }
    for _ in $(seq 30000); do
        curl -sf -H "Authorization: Bearer $token" "http://$address$location" >"$work/state"
        if [[ -z $done_at ]] && grep -q '"state":"done"' "$work/state"; then
            done_at=$(now)
            done_peak=$(peak)
        fi
        if grep -q '"state":"\(failed\|unfinished\)"' "$work/state"; then
            echo "orderlist_api_bench: $(head -c 300 "$work/state")" >&2
            exit 1
        fi
        # A server that makes every file before the list is done names none pending.
        if [[ -n $done_at ]] && { grep -q '"filesPending":\[\]' "$work/state" ||
            ! grep -q '"filesPending"' "$work/state"; }; then
            all_at=$(now)
            break
        fi
        sleep 0.02
    done
    printf '%-11s %d orders: done %5.2f s, every file made %5.2f s; server peak %4.0f MB when done, %4.0f MB at the end (%s)\n' \
        "$1" "$orders" "$(since "$started" "$done_at")" "$(since "$started" "$all_at")" \
        "$done_peak" "$(peak)" \
        "$(grep -o '"files":{[^}]*}' "$work/state" | grep -o '"[a-z]*\.[a-z]*":' | tr -d '":' |
            tr '\n' ' ')$(grep -o '"labelsProblem":"[^"]*"' "$work/state" || true)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
}

echo "stowly-server on $(nproc) cores"
cp "$work/catalogue.sqlite" "$work/server.sqlite"
run SQLite "sqlite:$work/server.sqlite"

if [[ -z $pgbin ]]; then
    echo "PostgreSQL   skipped: no /usr/lib/postgresql/*/bin (scripts/setup installs it)"
    exit 0
fi
# Beside the work folder, not in it: "nobody" must reach the cluster's folder.
pgdir=$(TMPDIR=/tmp mktemp -d)
if ((EUID == 0)); then chown 65534:65534 "$pgdir"; fi
as_owner "$pgbin/initdb" -A trust -E UTF8 --locale=C -U stowly -D "$pgdir/data" >"$pgdir/setup.log" 2>&1 ||
    { echo "orderlist_api_bench: initdb failed: $(tail -3 "$pgdir/setup.log")" >&2; exit 1; }
printf "listen_addresses = ''\nunix_socket_directories = '%s'\n" "$pgdir" >>"$pgdir/data/postgresql.conf"
as_owner "$pgbin/pg_ctl" start -w -l "$pgdir/log" -D "$pgdir/data" >>"$pgdir/setup.log" 2>&1 ||
    { echo "orderlist_api_bench: the cluster did not start: $(tail -3 "$pgdir/log")" >&2; exit 1; }
"$pgbin/createdb" -h "$pgdir" -U stowly stowly
database="host=$pgdir dbname=stowly user=stowly"
"$server" import-catalogue "$work/catalogue.sqlite" --database "$database" >/dev/null
run PostgreSQL "$database"
