#pragma once

#include <QPageSize>

#include <functional>
#include <string>

class QPdfWriter;

// Writes a PDF made by `paint` to `path`: the document is made in memory and written in one
// piece through the atomic writer, so `path` holds the whole document or what it held before.
// False when painting or writing fails (errno says why for a write).
bool WritePdfFile(const std::string& path, const QPageSize& pageSize, const std::string& title,
                  const std::function<bool(QPdfWriter&)>& paint);

// The resolution every page is painted at.
inline constexpr int PdfDotsPerInch = 300;
