/*
 * Folds texts for search: "ё" merged into "е", then case-folded, and LIKE patterns built over that
 * fold with "\", "%" and "_" escaped.
 */
#include "catalogue/searchfold.h"

QString SearchLetters(const std::string& text) {
    return QString::fromStdString(text)
        .replace(QChar(0x0451), QChar(0x0435))
        .replace(QChar(0x0401), QChar(0x0415));
}

QString SearchFolded(const std::string& text) {
    return SearchLetters(text).toCaseFolded();
}

QString ContainsPattern(const std::string& search) {
    QString pattern = SearchFolded(search);
    pattern.replace("\\", "\\\\").replace("%", "\\%").replace("_", "\\_");
    return "%" + pattern + "%";
}
