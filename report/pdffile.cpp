/*
 * Builds a PDF in a memory buffer on zero-margin portrait pages, lets the caller's paint function
 * draw it, and returns the bytes or writes them to a file.
 */
#include "report/pdffile.h"

#include "files/replacefile.h"
#include "shell/texts.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPdfWriter>

std::optional<std::string> PdfContent(const QPageSize& pageSize, const std::string& title,
                                      const std::function<bool(QPdfWriter&)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    {
        // The writer's scope ends before the bytes are read, so it has finished with the buffer.
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfDotsPerInch);
        // Zero margins let painters use the full page.
        writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QString::fromUtf8(Texts::ApplicationTitle));
        writer.setTitle(QString::fromStdString(title));
        if (!paint(writer))
            return std::nullopt;
    }
    return bytes.toStdString();
}

bool WritePdfFile(const std::string& path, const QPageSize& pageSize, const std::string& title,
                  const std::function<bool(QPdfWriter&)>& paint) {
    const std::optional<std::string> content = PdfContent(pageSize, title, paint);
    return content && WriteFileContent(path, *content);
}
