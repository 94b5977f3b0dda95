#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Every number the product reads from a text is read here, with the one written form of
// numberform.h: window fields, the command line's options, the settings file's values, the
// dialogs' fields. What the reader does with a text that is not a number (an error naming the
// field or the option, a default) is the caller's; these only answer.

// A whole number as the fields hold it: optional leading spaces, an optional sign and decimal
// digits, within the signed 32-bit range.
std::optional<std::int32_t> ReadWhole(std::string_view text);

// A count as spreadsheets export it: digits grouped in threes by spaces, non-breaking or narrow
// spaces ("1 200", "12 000 000"), and a fraction of zeros after a point or a comma ("1500,0").
// The digits alone ("1200"), or none for a text that is no such count (a sign, a fraction that
// is not zero, groups of other lengths). Spaces around it are ignored.
std::optional<std::string> CountDigits(std::string_view text);

// A real number in the user's notation: optional surrounding spaces, an optional sign, digits
// with at most one decimal separator, and an optional exponent; finite.
std::optional<double> ReadReal(std::string_view text, char decimalSeparator);

// A real written with the user's separator, a point or a comma: sizes and weights come from
// labels, data sheets and desktops written either way, and a number has only one mark, so
// either reads as the decimal mark.
std::optional<double> ReadRealEitherMark(std::string_view text, char decimalSeparator);

// "1200x800" into its two texts; the separator is x, X, * or the Cyrillic х. Nothing for a text
// without one.
std::optional<std::pair<std::string, std::string>> SplitSizePair(const std::string& text);

// As SplitSizePair, but a text without a separator gives itself twice.
std::pair<std::string, std::string> SplitSizePairOrSquare(const std::string& text);

// The general number format of the fields: up to 15 significant digits, a whole value without
// a fractional part ("1200"), otherwise with the given decimal separator; an exponent only
// where plain digits would not fit ("1E20"). An infinity is "INF" or "-INF", not a number "NAN".
std::string FormatGeneral(double value, char decimalSeparator);

// The shortest text that reads back as the value, as std::to_chars writes it: plain digits or
// an exponent ("1e+20"), whichever is shorter, plain digits on a tie. For a finite value.
std::string ShortestNumberText(double value);

// The same from printf's digits, for a standard library without to_chars of a double
// (WebAssembly's); ShortestNumberText is this there. Both are compiled natively and tested alike.
std::string ShortestNumberTextFromDigits(double value);
