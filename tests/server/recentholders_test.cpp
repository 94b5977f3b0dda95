#include "server/recentholders.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = RecentHolders::Clock;

const std::string Desk = "stw_0123456789abcdef_secret-of-the-desk";

// A token is remembered whole and for a while only: another secret under the same id, a time
// past the while, or a clock gone back is looked up in the database again.
TEST(RecentHolders, RememberTheWholeTokenForAWhileOnly) {
    RecentHolders recent(10s);
    const Clock::time_point start{};
    recent.Keep(Desk, {"desk", Role::Planner}, start);

    const std::optional<TokenHolder> found = recent.Find(Desk, start + 9s);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Name, "desk");
    EXPECT_EQ(found->Allowed, Role::Planner);

    struct Case {
        const char* what;
        std::string token;
        Clock::time_point when;
    } const cases[] = {
        {"another secret under the same id", "stw_0123456789abcdef_secret-of-the-dask", start + 1s},
        {"the token cut short", Desk.substr(0, Desk.size() - 1), start + 1s},
        {"the while gone by", Desk, start + 10s},
        {"a clock gone back", Desk, start - 1s},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(recent.Find(c.token, c.when)) << c.what;
}

// Past its most tokens the memory starts afresh rather than grow, and each token keeps its own
// holder.
TEST(RecentHolders, KeepEachTokensHolderAndStayBounded) {
    RecentHolders recent(10s, 3);
    const Clock::time_point now{};
    for (int k = 0; k < 3; ++k)
        recent.Keep(Desk + std::to_string(k), {"desk " + std::to_string(k), Role::Viewer}, now);
    EXPECT_EQ(recent.Find(Desk + "2", now)->Name, "desk 2");
    recent.Keep("another", {"office", Role::Admin}, now);
    EXPECT_FALSE(recent.Find(Desk + "0", now));
    EXPECT_EQ(recent.Find("another", now)->Allowed, Role::Admin);
}

} // namespace
