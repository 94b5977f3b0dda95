#pragma once

#include "numbers/numbertext.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

// A field text that does not hold the number a command needs. The message is the one the user
// sees, without the closing full stop that the error report adds.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A whole number as ReadWhole reads it; anything else raises ConversionError.
std::int32_t ToWhole(const std::string& text);

// Three whole sizes, converted one after the other in reading order, so that ConversionError
// names the first of them that does not convert.
std::array<std::int32_t, 3> ToWholeSizes(const std::string& length, const std::string& width,
                                         const std::string& height);

// A real number as ReadReal reads it; anything else raises ConversionError.
double ToReal(const std::string& text, char decimalSeparator);
