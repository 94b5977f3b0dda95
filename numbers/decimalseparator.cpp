/*
 * Gives the process locale's decimal point when it is exactly one character, and a dot otherwise.
 */
#include "numbers/decimalseparator.h"

#include <clocale>

char LocaleDecimalSeparator() {
    const std::lconv* conventions = std::localeconv();
    if (conventions != nullptr && conventions->decimal_point != nullptr &&
        conventions->decimal_point[0] != '\0' && conventions->decimal_point[1] == '\0')
        return conventions->decimal_point[0];
    // Also reached when the separator is empty or longer than one byte.
    return '.';
}
