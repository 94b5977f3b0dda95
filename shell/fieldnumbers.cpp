#include "shell/fieldnumbers.h"

#include "shell/texts.h"

std::int32_t ToWhole(const std::string& text) {
    if (const std::optional<std::int32_t> value = ReadWhole(text))
        return *value;
    throw ConversionError(Texts::NotValidInteger(text));
}

std::array<std::int32_t, 3> ToWholeSizes(const std::string& length, const std::string& width,
                                         const std::string& height) {
    std::array<std::int32_t, 3> sizes{};
    sizes[0] = ToWhole(length);
    sizes[1] = ToWhole(width);
    sizes[2] = ToWhole(height);
    return sizes;
}

double ToReal(const std::string& text, char decimalSeparator) {
    if (const std::optional<double> value = ReadReal(text, decimalSeparator))
        return *value;
    throw ConversionError(Texts::NotValidFloat(text));
}
