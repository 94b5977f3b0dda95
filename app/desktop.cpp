/*
 * Implements the Desktop interface with Qt's real message boxes, dialogs, clipboard, printer and
 * the desktop's file opener, so the window reaches all of them through one object. Message boxes
 * carry the application title. Each editing dialog runs modally and yields nothing when cancelled,
 * otherwise the values it was left with. Printing goes through one preview path for A4 and label
 * pages, with the caller painting as often as asked. RunReported turns a failing command into an
 * error box.
 */
#include "app/desktop.h"

#include "app/ownpalletsdialog.h"
#include "app/patterndialog.h"
#include "app/vehicledialog.h"
#include "app/weightsdialog.h"
#include "numbers/decimalseparator.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/texts.h"

#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QUrl>

#include <exception>

namespace {

QString Title() {
    return QString::fromUtf8(Texts::ApplicationTitle);
}

// Whether the desktop names a program for the kind of `path`. xdg-open starts and reports
// success even when no program takes the file, and the user then sees nothing at all; the
// desktop's own table of default programs tells it in advance. When that table cannot be asked
// (no xdg-mime), the answer is left to the opening itself.
bool HasDefaultProgram(const QString& path) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The MIME type guessed from the file's name and content is what xdg-mime looks up, for
    // example application/pdf for a PDF.
    const QString kind = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"), kind});
    // A tool that cannot be started within two seconds is taken as absent, and opening the file
    // decides.
    if (!query.waitForStarted(2000))
        return true;
    // A query still running after three seconds is killed and waited on briefly so no process is
    // left behind; the answer again goes to the opening.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    // A program counts as named only when the tool exits with 0 and prints something other than
    // blanks.
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#else
    Q_UNUSED(path);
    return true;
#endif
}

// The print dialog with its preview for pages of `layout`, which `paint` paints as often as the
// preview and the printer ask.
Desktop::PrintOutcome PrintWithPreview(QWidget* owner, const QPageLayout& layout,
                                       const std::function<bool(QPagedPaintDevice&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout);
    // Full page makes painting start at the paper's edge rather than the printable area, which
    // matches the zero margins of both layouts.
    printer.setFullPage(true);
    QPrintPreviewDialog dialog(&printer, owner);
    bool failed = false;
    // The preview asks for the pages again on each refresh and once more to print. A single failed
    // pass leaves `failed` set for good, so a later good pass cannot hide it.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* target) { failed = !paint(*target) || failed; });
    // Closing the preview without printing counts as cancelled, even when a paint had failed.
    if (dialog.exec() != QDialog::Accepted)
        return Desktop::PrintOutcome::Cancelled;
    return failed || printer.printerState() == QPrinter::Error ? Desktop::PrintOutcome::Failed
                                                               : Desktop::PrintOutcome::Printed;
}

} // namespace

void SystemDesktop::ShowError(QWidget* owner, const QString& message) {
    QMessageBox::critical(owner, Title(), message);
}

void SystemDesktop::ShowInformation(QWidget* owner, const QString& message) {
    QMessageBox::information(owner, Title(), message, QMessageBox::Ok);
}

bool SystemDesktop::Confirm(QWidget* owner, const QString& question) {
    // No is the default button, so pressing Enter alone does not confirm.
    return QMessageBox::question(owner, Title(), question, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

int SystemDesktop::RunDialog(QDialog& dialog) {
    return dialog.exec();
}

bool SystemDesktop::ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may hold no data at all, so the pointer is checked before asking for text.
    return data != nullptr && data->hasText();
}

QString SystemDesktop::ClipboardText() {
    return QGuiApplication::clipboard()->text();
}

void SystemDesktop::SetClipboardImage(const QImage& image) {
    // Qt offers the image as image/png (and the other image types) to every program that asks.
    QGuiApplication::clipboard()->setImage(image);
}

void SystemDesktop::SetClipboardText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

std::optional<QColor> SystemDesktop::PickColour(QWidget* owner, const QColor& initial) {
    const QColor colour = QColorDialog::getColor(initial, owner);
    // The dialog returns an invalid colour when the user cancels it.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<WeightFields> SystemDesktop::EditWeights(QWidget* owner,
                                                       const WeightFields& current) {
    // The dialog gets the locale's decimal separator, as do the pallet and vehicle dialogs below.
    WeightsDialog dialog(current, LocaleDecimalSeparator(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Fields();
}

std::optional<std::vector<PalletPreset>>
SystemDesktop::EditOwnPallets(QWidget* owner, const std::vector<PalletPreset>& current) {
    OwnPalletsDialog dialog(current, LocaleDecimalSeparator(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Pallets();
}

std::optional<VehicleFields> SystemDesktop::ChooseVehicle(QWidget* owner,
                                                          const VehicleFields& current,
                                                          const std::vector<Vehicle>& own) {
    VehicleDialog dialog(current, own, LocaleDecimalSeparator(), owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Fields();
}

std::optional<PatternOrigin> SystemDesktop::ChoosePatternOrigin(QWidget* owner,
                                                                PatternOrigin current) {
    PatternDialog dialog(current, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Origin();
}

std::optional<LabelChoice> SystemDesktop::ChooseLabels(QWidget* owner, const LabelChoice& current) {
    LabelsDialog dialog(current, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

bool SystemDesktop::OpenDocument(const QString& path) {
    // A missing path or a folder is refused before any program is asked; otherwise the result is
    // whether the desktop accepted the request to open it.
    if (!QFileInfo(path).isFile() || !HasDefaultProgram(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString SystemDesktop::ExecutableDir() {
    return QCoreApplication::applicationDirPath();
}

std::optional<QString> SystemDesktop::SaveFileName(QWidget* owner, const QString& filter,
                                                   const QString& suggested) {
    // QDir::filePath keeps a path that is absolute already.
    const QString path =
        QFileDialog::getSaveFileName(owner, QString(), QDir::home().filePath(suggested), filter);
    // An empty path is the dialog's answer to Cancel.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> SystemDesktop::OpenFileName(QWidget* owner, const QString& filter,
                                                   const QString& folder) {
    // With no folder given the dialog starts in the home folder.
    const QString path = QFileDialog::getOpenFileName(
        owner, QString(), folder.isEmpty() ? QDir::homePath() : folder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

Desktop::PrintOutcome SystemDesktop::PrintPage(QWidget* owner,
                                               const std::function<void(QPainter&)>& paint) {
    // Each paint request begins its own painter on the target. A painter that cannot begin reports
    // failure, and end reports whether the page was completed.
    return PrintPages(owner, [&paint](QPagedPaintDevice& target) {
        QPainter painter;
        if (!painter.begin(&target))
            return false;
        paint(painter);
        return painter.end();
    });
}

Desktop::PrintOutcome
SystemDesktop::PrintLabelPages(QWidget* owner, LabelSize size,
                               const std::function<bool(QPagedPaintDevice&)>& paint) {
    // A label printer feeds the label's own page; an office printer puts it in a corner.
    return PrintWithPreview(
        owner, QPageLayout(LabelPageSize(size), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
        paint);
}

Desktop::PrintOutcome
SystemDesktop::PrintPages(QWidget* owner, const std::function<bool(QPagedPaintDevice&)>& paint) {
    return PrintWithPreview(
        owner, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)),
        paint);
}

// Only std::exception is caught, and the error box shows the report built from it; anything else
// passes on to the caller.
void RunReported(Desktop& desktop, QWidget* owner, const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& failure) {
        desktop.ShowError(owner, QString::fromStdString(ErrorReportFor(failure)));
    }
}
