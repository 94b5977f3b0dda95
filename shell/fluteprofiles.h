#pragma once

#include <string>

// A profile given by its flutes alone ("B", "bc", "B+E") as the listed profile of those flutes
// ("B - 3.1", "B+C - 7"), so it brings its board thickness; any other text as it is.
std::string ListedProfile(const std::string& profile);
