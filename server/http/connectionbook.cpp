#include "server/http/connectionbook.h"

ConnectionBook::ConnectionBook(std::size_t mostInAll, std::size_t mostFromOneAddress)
    : mostInAll(mostInAll), mostFromOneAddress(mostFromOneAddress) {}

// Busy connections are never chosen, nor, when an address is given, those of other addresses; the
// result is none when no candidate remains.
std::optional<ConnectionBook::Id> ConnectionBook::Yielding(const std::string* address) const {
    std::optional<Id> chosen;
    const Entry* best = nullptr;
    for (const auto& [id, entry] : entries) {
        if (entry.Now == Phase::Busy || (address != nullptr && entry.Address != *address))
            continue;
        // Idle before a header under way; among equals, the one in its phase longest.
        if (best == nullptr || entry.Now < best->Now ||
            (entry.Now == best->Now && entry.Since < best->Since)) {
            best = &entry;
            chosen = id;
        }
    }
    return chosen;
}

ConnectionBook::Decision ConnectionBook::Arrive(Id id, const std::string& address,
                                                Clock::time_point now) {
    Decision decision;
    // Checking with count first keeps an unseen address at zero without inserting it into the map.
    const std::size_t fromThere = fromAddress.count(address) ? fromAddress.at(address) : 0;
    // The per-address limit is checked first, so a newcomer over it can displace only a connection
    // from its own address, even when the overall limit is reached as well.
    if (fromThere >= mostFromOneAddress)
        decision.GivesWay = Yielding(&address);
    else if (entries.size() >= mostInAll)
        decision.GivesWay = Yielding(nullptr);
    // A limit is reached and nothing can give way: the book is left unchanged.
    if ((fromThere >= mostFromOneAddress || entries.size() >= mostInAll) && !decision.GivesWay)
        return decision;
    // The yielding entry leaves before the new one enters, so neither count rises past its limit.
    if (decision.GivesWay)
        Leave(*decision.GivesWay);
    entries[id] = Entry{address, Phase::Idle, now};
    ++fromAddress[address];
    decision.Accepted = true;
    return decision;
}

// An id not in the book, for example one already gone, is ignored.
void ConnectionBook::Enter(Id id, Phase phase, Clock::time_point now) {
    const auto found = entries.find(id);
    if (found == entries.end())
        return;
    found->second.Now = phase;
    found->second.Since = now;
}

void ConnectionBook::Leave(Id id) {
    const auto found = entries.find(id);
    if (found == entries.end())
        return;
    const auto count = fromAddress.find(found->second.Address);
    // Every entry's address was counted on arrival, so its count is always found here.
    if (--count->second == 0)
        fromAddress.erase(count);
    entries.erase(found);
}

std::size_t ConnectionBook::InPhase(Phase phase) const {
    std::size_t count = 0;
    for (const auto& [id, entry] : entries)
        count += entry.Now == phase ? 1 : 0;
    return count;
}
