#!/usr/bin/env bash
# A product read as the server's database grows: GET /api/v1/products/{code} timed from a client
# on 127.0.0.1 against a server of the script's own on SQLite, first with the sample catalogue
# alone, then with GIGABYTES of kept order lists beside it (each a megabyte of orders' JSON, put
# in the way a done list is kept).
#   bench/product_growth.sh [STOWLY_SERVER] [GIGABYTES]
# Prints the p50 and p99 of the answer time for each; nothing is asserted here.
set -euo pipefail
server=$(realpath "${1:-build/stowly-server}")
gigabytes=${2:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
command -v wrk >/dev/null || { echo "product_growth: wrk is missing (scripts/setup installs it)" >&2; exit 2; }
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$work
file=$work/server.sqlite

"$server" migrate --database "sqlite:$file" >/dev/null
"$(dirname "$server")/stowly-cli" --catalogue "$file" --import-products \
    "$here/docs/products.example.csv" >/dev/null
token=$("$server" token add bench --role viewer --database "sqlite:$file" | tail -1)
cat >"$work/product.lua" <<LUA
wrk.headers["Authorization"] = "Bearer $token"
done = function(summary, latency, requests)
  io.write(string.format("p50 %.2f ms  p99 %.2f ms  (%d requests, %d errors)\n",
    latency:percentile(50) / 1000, latency:percentile(99) / 1000, summary.requests,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.timeout))
end
LUA

measure() { # TITLE
    "$server" --listen 127.0.0.1:0 --database "sqlite:$file" >"$work/out" 2>/dev/null &
    pid=$!
    for _ in $(seq 600); do grep -qo '127.0.0.1:[0-9]*' "$work/out" 2>/dev/null && break; sleep 0.1; done
    local address
    address=$(grep -o '127.0.0.1:[0-9]*' "$work/out" | head -1)
    curl -sf -H "Authorization: Bearer $token" "http://$address/api/v1/products/A-1507" |
        grep -q '"code"' || { echo "product_growth: the product is not answered" >&2; exit 1; }
    printf '%-40s ' "$1"
    wrk -t1 -c1 -d10s -s "$work/product.lua" "http://$address/api/v1/products/A-1507" | tail -1
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
}

measure "sample catalogue ($(du -m "$file" | cut -f1) MB)"
/usr/bin/python3 - "$file" "$gigabytes" <<'PY'
import os, sqlite3, sys
path, gigabytes = sys.argv[1], float(sys.argv[2])
db = sqlite3.connect(path)
lists = int(gigabytes * 1024)
for k in range(lists):
    orders = os.urandom(1 << 19).hex().encode()  # a megabyte the database cannot shrink
    db.execute("INSERT INTO order_lists (id, sent_by, sent_at, name, sha256, kind, upload, "
               "arguments, owner, state, rows_done, rows, detail, labels_problem, orders_json, "
               "finished) VALUES (?, 'bench', '2026-12-14T00:00:00Z', ?, '', 'csv', x'', '[]', "
               "'bench', 'done', 1, 1, NULL, NULL, ?, '2026-12-14T00:00:01Z')",
               ("%024x" % k, "list%d.csv" % k, orders))
    if k % 64 == 63:
        db.commit()
db.commit()
db.close()
PY
measure "with $(du -m "$file" | cut -f1) MB of kept lists"
