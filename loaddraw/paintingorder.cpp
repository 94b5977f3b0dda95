#include "loaddraw/paintingorder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <tuple>

namespace {

// A box's outline across the picture: x - y runs from its corner (X1, Y2) to its corner (X2, Y1).
std::int64_t Leftmost(const LayerBox& b) {
    return std::int64_t{b.X1} - b.Y2;
}
std::int64_t Rightmost(const LayerBox& b) {
    return std::int64_t{b.X2} - b.Y1;
}

bool HasExtent(const LayerBox& b) {
    return b.X2 >= b.X1 && b.Y2 >= b.Y1 && Leftmost(b) < Rightmost(b);
}

// Short of `b` along x or along y. Of two boxes apart whose outlines share a stretch across the
// picture, exactly one is short of the other; boxes that overlap are short of neither.
bool ShortOf(const LayerBox& a, const LayerBox& b) {
    return a.X2 <= b.X1 || a.Y2 <= b.Y1;
}

} // namespace

std::vector<LayerBox> BackToFront(const std::vector<LayerBox>& layer) {
    const auto n = static_cast<std::int32_t>(layer.size());
    // Box i painted before box j: the one behind first, and the order given where the boxes
    // cannot tell.
    const auto before = [&layer](std::int32_t i, std::int32_t j) {
        const bool iShort = ShortOf(layer[static_cast<std::size_t>(i)],
                                    layer[static_cast<std::size_t>(j)]),
                   jShort = ShortOf(layer[static_cast<std::size_t>(j)],
                                    layer[static_cast<std::size_t>(i)]);
        return iShort != jShort ? iShort : i < j;
    };

    // A sweep across the picture keeps the boxes whose outlines it crosses from back to front.
    // Every two boxes that share a stretch of it are neighbours there at some moment, or are
    // linked through the boxes between them, so the neighbours alone order the whole layer.
    struct Event {
        std::int64_t at;
        bool starts; // the outline ends here otherwise; ends come first, as touching is not sharing
        std::int32_t box;
    };
    std::vector<Event> events;
    events.reserve(layer.size() * 2);
    for (std::int32_t i = 0; i < n; ++i) {
        const LayerBox& b = layer[static_cast<std::size_t>(i)];
        if (!HasExtent(b))
            continue;
        events.push_back({Leftmost(b), true, i});
        events.push_back({Rightmost(b), false, i});
    }
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.at, a.starts, a.box) < std::tie(b.at, b.starts, b.box);
    });

    std::vector<std::vector<std::int32_t>> later(layer.size());
    std::vector<std::int32_t> waitingFor(layer.size(), 0);
    const auto link = [&](std::int32_t first, std::int32_t second) {
        later[static_cast<std::size_t>(first)].push_back(second);
        ++waitingFor[static_cast<std::size_t>(second)];
    };
    std::vector<std::int32_t> crossed;
    for (const Event& e : events) {
        if (e.starts) {
            std::size_t low = 0, high = crossed.size();
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (before(e.box, crossed[middle]))
                    high = middle;
                else
                    low = middle + 1;
            }
            if (low > 0)
                link(crossed[low - 1], e.box);
            if (low < crossed.size())
                link(e.box, crossed[low]);
            crossed.insert(crossed.begin() + static_cast<std::ptrdiff_t>(low), e.box);
        } else {
            const auto at = std::find(crossed.begin(), crossed.end(), e.box);
            if (at == crossed.end())
                continue;
            const auto next = crossed.erase(at);
            if (next != crossed.begin() && next != crossed.end())
                link(*(next - 1), *next);
        }
    }

    // The earliest box given whose boxes behind are all painted; where none is (only boxes that
    // overlap make such a circle), the earliest box not yet painted.
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> ready;
    for (std::int32_t i = 0; i < n; ++i)
        if (waitingFor[static_cast<std::size_t>(i)] == 0)
            ready.push(i);
    std::vector<bool> painted(layer.size(), false);
    std::vector<LayerBox> order;
    order.reserve(layer.size());
    std::int32_t earliest = 0;
    while (static_cast<std::int32_t>(order.size()) < n) {
        std::int32_t box;
        if (!ready.empty()) {
            box = ready.top();
            ready.pop();
            if (painted[static_cast<std::size_t>(box)])
                continue;
        } else {
            while (painted[static_cast<std::size_t>(earliest)])
                ++earliest;
            box = earliest;
        }
        painted[static_cast<std::size_t>(box)] = true;
        order.push_back(layer[static_cast<std::size_t>(box)]);
        for (const std::int32_t next : later[static_cast<std::size_t>(box)])
            if (--waitingFor[static_cast<std::size_t>(next)] == 0)
                ready.push(next);
    }
    return order;
}
