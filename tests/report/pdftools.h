#pragma once

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

// The PDF read back as its readers see it, through poppler's tools.

// What a tool printed on its standard output; empty when it failed.
inline std::string ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    const QByteArray out = process.readAllStandardOutput();
    return std::string(out.constData(), static_cast<std::size_t>(out.size()));
}

inline std::string PdfText(const std::string& pdf) {
    return ToolOutput("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
}

inline std::string PdfInfo(const std::string& pdf) {
    return ToolOutput("pdfinfo", {QString::fromStdString(pdf)});
}

inline std::string PdfFonts(const std::string& pdf) {
    return ToolOutput("pdffonts", {QString::fromStdString(pdf)});
}

// The first page as pixels at the given resolution.
inline QImage PdfPage(const std::string& pdf, int dotsPerInch) {
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    ToolOutput("pdftoppm", {"-png", "-r", QString::number(dotsPerInch), "-singlefile",
                            QString::fromStdString(pdf), stem});
    return QImage(stem + ".png");
}

// What a scanner reads off a picture of a page, the symbologies asked one at a time so that a
// multi-line QR code cannot be mistaken for another symbol ("code128" reads GS1-128 too, with
// its application identifiers and without the FNC1). Empty when it reads nothing.
inline std::string Scanned(const QString& png, const char* symbology) {
    std::string read = ToolOutput(
        "zbarimg", {"-q", "--raw", "-Sdisable", QString("-S%1.enable").arg(symbology), png});
    if (!read.empty() && read.back() == '\n')
        read.pop_back();
    return read;
}

// The linear barcode and the QR code of one label's picture, read in one pass.
struct LabelSymbols {
    std::string Linear, Qr;
};

inline LabelSymbols ScannedLabel(const QString& png) {
    const std::string read =
        ToolOutput("zbarimg", {"-q", "-Sdisable", "-Scode128.enable", "-Sqrcode.enable", png});
    // Each symbol starts a line with its type; a QR code's text runs over the lines after it.
    LabelSymbols symbols;
    std::string* current = nullptr;
    std::size_t from = 0;
    while (from < read.size()) {
        std::size_t end = read.find('\n', from);
        if (end == std::string::npos)
            end = read.size();
        const std::string line = read.substr(from, end - from);
        if (line.rfind("CODE-128:", 0) == 0) {
            current = &symbols.Linear;
            *current = line.substr(9);
        } else if (line.rfind("QR-Code:", 0) == 0) {
            current = &symbols.Qr;
            *current = line.substr(8);
        } else if (current != nullptr) {
            current->append("\n").append(line);
        }
        from = end + 1;
    }
    return symbols;
}

// Every page of the PDF as a PNG in `folder` at the resolution given, in page order.
inline QStringList PdfPagePngs(const std::string& pdf, const QString& folder, int dotsPerInch) {
    ToolOutput("pdftoppm", {"-png", "-r", QString::number(dotsPerInch), QString::fromStdString(pdf),
                            folder + "/page"});
    QStringList pages;
    for (const QString& name : QDir(folder).entryList({"page-*.png"}, QDir::Files, QDir::Name))
        pages << folder + "/" + name;
    return pages;
}

// Each page's text, in page order.
inline std::vector<std::string> PdfPageTexts(const std::string& pdf) {
    const std::string text = ToolOutput("pdftotext", {QString::fromStdString(pdf), "-"});
    std::vector<std::string> pages;
    std::size_t from = 0;
    for (std::size_t feed; (feed = text.find('\f', from)) != std::string::npos; from = feed + 1)
        pages.push_back(text.substr(from, feed - from));
    return pages;
}
