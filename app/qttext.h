#pragma once

#include <QLineEdit>
#include <QString>

#include <string>

// The system keeps its texts in UTF-8; Qt holds them as QString. Every part of the window
// crosses between the two through these.
inline QString ToQt(const char* text) {
    return QString::fromUtf8(text);
}
inline QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}
inline std::string FieldText(const QLineEdit* field) {
    return field->text().toStdString();
}
