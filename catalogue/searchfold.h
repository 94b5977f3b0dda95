#pragma once

#include <QString>

#include <string>

// How the plant's searches compare texts (the catalogue's products, the order history's
// customers and orders): "ё" is typed as "е" as often as not, so they are one letter, and the
// letter case is folded here rather than in SQL, so that a search does not depend on the
// database server's idea of letter case.

// The text with "ё" as "е", its case kept.
QString SearchLetters(const std::string& text);
// The text as a search compares it: SearchLetters in one letter case.
QString SearchFolded(const std::string& text);
// LIKE's pattern (with "\" escaping) for `search` anywhere in a SearchFolded text.
QString ContainsPattern(const std::string& search);
