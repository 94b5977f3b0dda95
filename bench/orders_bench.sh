#!/usr/bin/env bash
# The order lists end to end, as a planner runs them: whole stowly-cli processes on a list of
# N orders (mostly repeat products from a catalogue, some with sizes of their own), timed with
# the wall clock and measured for peak memory (maximum resident set) by GNU time.
#   bench/orders_bench.sh [STOWLY_CLI] [N]
# Prints one line per run: what ran, seconds, peak memory in MB. Nothing is asserted here.
# Past 10,000 orders the runs that print a sheet per order or ask the advisor about every row
# are left out (hours of work that say nothing more about memory); the tables, the JSON and a
# catalogue of N products imported and exported are measured at any N:
#   bench/orders_bench.sh build/stowly-cli 1000000
set -euo pipefail
cli=${1:-build/stowly-cli}
orders=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$work QT_QPA_PLATFORM=offscreen
catalogue=$work/catalogue.sqlite

# The products and the list shapes the order-list benchmarks share.
source "$(dirname "$0")/orderlist_shapes.sh"
make_products "$cli" "$catalogue"

# Bundles of random sizes, a fixed seed: every row a new problem for the layer advisor, where the
# catalogue's repeat products ask it the same few questions.
make_random_list() { # N FILE
    awk -v n="$1" 'BEGIN {
        srand(7); print "bundle;quantity"
        for (i = 1; i <= n; i++) {
            l = 180 + int(rand() * 281); w = 150 + int(rand() * (l - 149))
            printf "%dx%dx100;%d\n", l, w, 100 + i
        }
    }' >"$2"
}

measure() { # LABEL ARGS...
    local label=$1
    shift
    /usr/bin/time -f '%e %M' -o "$work/time" "$cli" --catalogue "$catalogue" "$@" \
        >"$work/out" 2>"$work/err" || true
    read -r seconds kilobytes <"$work/time"
    printf '%-44s %8.2f s %8.1f MB  (%s)\n' "$label" "$seconds" "$((kilobytes))e-3" \
        "$(tail -n 1 "$work/out" | tail -c 64)"
}

make_list "$orders" "$work/orders.csv"
make_list 100 "$work/orders100.csv"
make_random_list "$orders" "$work/random.csv"
echo "stowly-cli on $(nproc) cores, $orders orders"
measure "$orders orders, no advice" --orders "$work/orders.csv"
measure "$orders orders, no advice, --csv --xlsx" --orders "$work/orders.csv" \
    --csv "$work/r.csv" --xlsx "$work/r.xlsx"
measure "$orders orders, --json" --orders "$work/orders.csv" --json
awk -v n="$orders" 'BEGIN {
    print "code;name;customer;bundle_length;bundle_width;bundle_height"
    for (i = 1; i <= n; i++)
        printf "X-%07d;Лоток %d;ООО Заказчик %d;%d;%d;100\n", i, i, i % 50, 300 + i % 300, 200 + i % 200
}' >"$work/products.csv"
measure "$orders products, import" --catalogue "$work/big.sqlite" --import-products \
    "$work/products.csv"
measure "$orders products, export" --catalogue "$work/big.sqlite" --export-products \
    "$work/exported.csv"
echo "  input: list $(($(stat -c %s "$work/orders.csv") / 1024)) KB," \
    "products $(($(stat -c %s "$work/products.csv") / 1024)) KB"
if ((orders <= 10000)); then
    measure "$orders orders, --pdf" --orders "$work/orders.csv" --pdf "$work/sheets.pdf"
    echo "  PDF: $(pdfinfo "$work/sheets.pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }') pages," \
        "$(($(stat -c %s "$work/sheets.pdf") / 1048576)) MB"
    measure "100 orders, --pdf (memory against $orders)" --orders "$work/orders100.csv" \
        --pdf "$work/sheets100.pdf"
    measure "$orders orders, --advice" --orders "$work/orders.csv" --advice
    measure "$orders random bundles, --advice" --orders "$work/random.csv" --advice
    measure "$orders random bundles, --advice --pdf" --orders "$work/random.csv" --advice \
        --pdf "$work/random.pdf"
fi
