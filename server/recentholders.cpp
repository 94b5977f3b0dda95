/*
 * Keeps a short-lived map from each admitted token's SHA-256 digest to its holder and the time it
 * was admitted. One mutex guards the map, so request threads can share it. Keep records an
 * admission, and Find answers from it until the entry is `keep` old.
 */
#include "server/recentholders.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace {

std::string Digest(const std::string& token) {
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256)
        .toStdString();
}

} // namespace

std::optional<TokenHolder> RecentHolders::Find(const std::string& token,
                                               Clock::time_point now) const {
    const std::string digest = Digest(token);
    const std::lock_guard lock(mutex);
    const auto found = admitted.find(digest);
    // An entry is already stale at exactly `keep` old. A `now` earlier than the stored time also
    // counts as a miss.
    if (found == admitted.end() || now - found->second.When >= keep || now < found->second.When)
        return std::nullopt;
    return found->second.Holder;
}

void RecentHolders::Keep(const std::string& token, const TokenHolder& holder,
                         Clock::time_point now) {
    const std::string digest = Digest(token);
    const std::lock_guard lock(mutex);
    // More tokens than a plant has in a few seconds: start afresh rather than grow.
    if (admitted.size() >= most && admitted.find(digest) == admitted.end())
        admitted.clear();
    admitted[digest] = {holder, now};
}
