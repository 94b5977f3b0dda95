#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The Serial Shipping Container Code a warehouse scans off a pallet: 18 digits, the extension
// digit, the company's GS1 prefix, the serial reference and the check digit. A serial numbers
// the extension digit and the serial reference together, the digit leading; each catalogue
// numbers a prefix within one digit of its own (catalogue/serials.h), which is what the company
// has that digit for.

// The GS1 mod-10 check digit of `digits` (weights 3 and 1 from the right), as GTINs, GLNs and
// SSCCs all end with.
int Gs1CheckDigit(std::string_view digits);

// GS1 member organisations hand out company prefixes of 6 to 12 digits.
constexpr std::size_t MinGs1PrefixLength = 6, MaxGs1PrefixLength = 12;

// Why a text is no GS1 company prefix; each front end words it.
enum class Gs1PrefixProblem { NotDigits, Length };

// What is wrong with `prefix`, or nothing when it is a company prefix.
std::optional<Gs1PrefixProblem> CheckGs1Prefix(std::string_view prefix);

// How many SSCCs a prefix has room for: 10^(17 - its length).
std::int64_t SsccCount(std::string_view prefix);

// The 18 digits of the serial-th SSCC (from 0) of a valid prefix; serial below SsccCount.
std::string Sscc(std::string_view prefix, std::int64_t serial);

// "(00) 106141411234567897": the SSCC as printed under its barcode.
std::string SsccText(const std::string& sscc);
