#!/usr/bin/env bash
# The order history on a plant's scale: LISTS lists of ORDERS orders each (three hundred
# customers, a quarter of a year of dates) sent to a server of the script's own on SQLite, then
# searches of the history timed from a client on 127.0.0.1: a page of everything, a customer's
# part, an order number's part, a week, and a customer over a week, each asked 100 times.
#   bench/history_bench.sh [STOWLY_SERVER] [LISTS] [ORDERS]
# Prints the p50 and p99 of each search's answer time in ms; nothing is asserted here.
set -euo pipefail
server=${1:-build/stowly-server}
lists=${2:-20}
orders=${3:-5000}
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$work
database="sqlite:$work/server.sqlite"

token=$("$server" token add bench --role planner --database "$database" | tail -1)
"$server" --listen 127.0.0.1:0 --database "$database" >"$work/out" 2>/dev/null &
pid=$!
for _ in $(seq 50); do grep -qo '127.0.0.1:[0-9]*' "$work/out" 2>/dev/null && break; sleep 0.1; done
address=http://$(grep -o '127.0.0.1:[0-9]*' "$work/out" | head -1)

for l in $(seq 1 "$lists"); do
    {
        printf 'Заказ;Дата;Заказчик;Количество;Пачка\n'
        for n in $(seq 1 "$orders"); do
            k=$((l * orders + n))
            printf 'Z-%d;%02d.%02d.2026;ООО Заказчик %d;%d;%dx%dx100\n' "$k" $((1 + k % 28)) \
                $((1 + k % 3)) $((k % 300)) $((100 + k % 900)) $((300 + k % 250)) $((200 + k % 170))
        done
    } >"$work/list.csv"
    location=$(curl -sf -H "Authorization: Bearer $token" -H "Content-Type: text/csv" \
        --data-binary @"$work/list.csv" "$address/api/v1/order-lists?name=list$l.csv" |
        /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)["location"])')
    until curl -sf -H "Authorization: Bearer $token" "$address$location" |
        grep -q '"state":"\(done\|failed\|unfinished\)"'; do sleep 0.5; done
done
echo "history of $((lists * orders)) orders in $lists lists"

time_search() { # NAME QUERY
    for _ in $(seq 100); do
        curl -sf -o /dev/null -w '%{time_total}\n' -H "Authorization: Bearer $token" \
            "$address/api/v1/order-history?$2"
    done | sort -n | awk -v name="$1" '{ t[NR] = $1 * 1000 }
        END { printf "%-28s p50 %7.1f ms  p99 %7.1f ms\n", name, t[int(NR * 0.5)], t[int(NR * 0.99)] }'
}
customer=$(printf '%s' 'заказчик 17' | /usr/bin/python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.stdin.read()))')
time_search "newest page" "limit=50"
time_search "customer part" "customer=$customer&limit=50"
time_search "order number part" "order=Z-4242&limit=50"
time_search "one week" "from=2026-02-01&to=2026-02-07&limit=50"
time_search "customer over a week" "customer=$customer&from=2026-02-01&to=2026-02-07&limit=50"
