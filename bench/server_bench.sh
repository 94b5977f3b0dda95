#!/usr/bin/env bash
# The plant server under load from a second process on 127.0.0.1: a typical report (a bundle on
# a pallet with overhangs, a weight and an order count, no advice) posted by wrk at 1, 16 and 64
# clients at once, then the server's resident memory before and after 100,000 more requests.
#   bench/server_bench.sh [STOWLY_SERVER] [SECONDS]   (stowly-cli beside the server makes the body)
# Prints requests a second and the latency percentiles wrk measured; nothing is asserted here.
set -euo pipefail
server=${1:-build/stowly-server}
seconds=${2:-10}
command -v wrk >/dev/null || { echo "server_bench: wrk is missing (scripts/setup installs it)" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_DATA_HOME=$work

token=$("$server" token add bench --role viewer --database "sqlite:$work/server.sqlite" | tail -1)
# The server as it ships, with its own number of threads.
"$server" --listen 127.0.0.1:0 --database "sqlite:$work/server.sqlite" >"$work/out" 2>/dev/null &
pid=$!
for _ in $(seq 50); do grep -qo '127.0.0.1:[0-9]*' "$work/out" 2>/dev/null && break; sleep 0.1; done
address=$(grep -o '127.0.0.1:[0-9]*' "$work/out" | head -1)

# The request is the inputs stowly-cli echoes for the load: the one format both read.
body=$("$(dirname "$server")/stowly-cli" --json 600x400x150 --overhang 20x0 --bundles 300 \
    --bundle-weight 12.5 | /usr/bin/python3 -c 'import json, sys; print(json.dumps(json.load(sys.stdin)["inputs"]))')
cat >"$work/report.lua" <<LUA
wrk.method = "POST"
wrk.body = '$body'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer $token"
done = function(summary, latency, requests)
  io.write(string.format("requests/s %.0f  p50 %.2f ms  p99 %.2f ms  errors %d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000,
    latency:percentile(99) / 1000,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.timeout))
end
LUA
# One request first: the body must be a report, not a problem.
curl -sf -H "Authorization: Bearer $token" -H 'Content-Type: application/json' \
    --data "$body" "http://$address/api/v1/report" | grep -q '"palletTurned"' ||
    { echo "server_bench: the report request is refused" >&2; exit 1; }

for clients in 1 16 64; do
    threads=$((clients < 2 ? 1 : 2))
    printf 'clients %-3d ' "$clients"
    wrk -t"$threads" -c"$clients" -d"${seconds}s" -s "$work/report.lua" "http://$address/api/v1/report" |
        tail -1
done
rss() { awk '/^VmRSS/ { print $2 / 1024 }' "/proc/$pid/status"; }
before=$(rss)
# 100,000 requests at 16 clients: wrk stops at the duration, so run until the count is reached.
wrk -t2 -c16 -d60s -s "$work/report.lua" "http://$address/api/v1/report" >/dev/null
wrk -t2 -c16 -d60s -s "$work/report.lua" "http://$address/api/v1/report" >/dev/null
printf 'resident memory: %.1f MB before, %.1f MB after about 2 minutes of requests at 16 clients\n' \
    "$before" "$(rss)"
