# The products and the order list the order-list benchmarks share (sourced, not run):
# orders_bench.sh runs the list through stowly-cli, orderlist_api_bench.sh through the server.

# Twenty products saved by stowly-cli CLI in the catalogue CATALOGUE: bundles and boxes of
# different sizes, weights, pallets and overhangs.
make_products() { # CLI CATALOGUE
    local i l w h
    for i in $(seq 0 19); do
        l=$((300 + (i * 37) % 300)) w=$((200 + (i * 53) % 200)) h=$((80 + (i * 7) % 120))
        if ((i % 3 == 0)); then
            "$1" --catalogue "$2" --box "$((l / 2))x$((w / 2))x$((h * 2))" --per-bundle 10 \
                --profile C --box-weight 350 --save-product "B-$i" >/dev/null
        else
            "$1" --catalogue "$2" "${l}x${w}x${h}" --bundle-weight 12.5 \
                --overhang "$((i % 4 * 10))x0" --save-product "P-$i" >/dev/null
        fi
    done
}

# N orders, mostly repeat products of the catalogue, every tenth with sizes of its own.
make_list() { # N FILE
    local n i
    {
        printf 'Заказ;Дата;Заказчик;Код;Количество;Ед. изм.;Пачка\n'
        for n in $(seq 1 "$1"); do
            i=$((n % 20))
            if ((n % 10 == 0)); then
                printf 'Z-%d;14.12.2026;ООО Заказчик %d;;%d;пачки;%dx%dx100\n' "$n" $((n % 7)) \
                    $((100 + n)) $((300 + n % 250)) $((200 + n % 170))
            elif ((i % 3 == 0)); then
                printf 'Z-%d;14.12.2026;ООО Заказчик %d;B-%d;%d;ящики;\n' "$n" $((n % 7)) "$i" \
                    $((1000 + 37 * n))
            else
                printf 'Z-%d;14.12.2026;ООО Заказчик %d;P-%d;%d;пачки;\n' "$n" $((n % 7)) "$i" \
                    $((100 + n))
            fi
        done
    } >"$2"
}
