#pragma once

#include <QPageSize>

#include <functional>
#include <optional>
#include <string>

class QPdfWriter;

// The bytes of a PDF made by `paint`, made in memory; none when painting fails. The command line
// writes them to a file, the plant server answers them.
std::optional<std::string> PdfContent(const QPageSize& pageSize, const std::string& title,
                                      const std::function<bool(QPdfWriter&)>& paint);

// Writes a PDF made by `paint` to `path`: the document is made in memory and written in one
// piece through the atomic writer, so `path` holds the whole document or what it held before.
// False when painting or writing fails (errno says why for a write).
bool WritePdfFile(const std::string& path, const QPageSize& pageSize, const std::string& title,
                  const std::function<bool(QPdfWriter&)>& paint);

// The resolution every page is painted at.
inline constexpr int PdfDotsPerInch = 300;
