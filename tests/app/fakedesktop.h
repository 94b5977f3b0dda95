/*
 * Stands in for the desktop services the window uses. Each override records what it was given in a
 * public field and answers from a field the test sets beforehand, so a test can both steer the
 * window and see what it asked for. Clipboard text and image displace each other: setting one
 * clears the other. Dialogs run scripts consumed in queue order, and with none queued the dialog
 * counts as rejected. Print calls either return the preset outcome untouched or paint into an
 * in-memory page or PDF.
 */
#pragma once

#include "app/desktop.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

#include <deque>
#include <functional>

// Records what the window asks of the desktop and answers from fields the test sets.
class FakeDesktop : public Desktop {
  public:
    // Messages append in call order, and tests compare whole lists, so a repeated message fails an
    // exact match.
    void ShowError(QWidget*, const QString& message) override { errors << message; }
    void ShowInformation(QWidget*, const QString& message) override { informations << message; }
    // confirmAnswer defaults to false, so an unscripted question is declined.
    bool Confirm(QWidget*, const QString& question) override {
        questions << question;
        return confirmAnswer;
    }
    // Hands the dialog to the next script the test queued, which plays the user on it and
    // returns its result; with none queued the user cancels.
    int RunDialog(QDialog& dialog) override {
        // The title is recorded even when no script answers.
        dialogsRun << dialog.windowTitle();
        if (dialogScripts.empty())
            return QDialog::Rejected;
        // Taken off the queue before it runs, so a script that opens a further dialog gets the
        // next script, not itself.
        const std::function<int(QDialog&)> script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        return script(dialog);
    }
    // has_value separates no text from empty text. The paste tests rely on this: an empty string
    // gives zeros, while no text gives a message.
    bool ClipboardHasText() override { return clipboardText.has_value(); }
    QString ClipboardText() override { return clipboardText.value_or(QString()); }
    // Counts every copy, and drops any clipboard text as well.
    void SetClipboardImage(const QImage& image) override {
        clipboardImage = image;
        clipboardText.reset();
        ++imagesCopied;
    }
    void SetClipboardText(const QString& text) override {
        clipboardText = text;
        clipboardImage = QImage();
    }
    // Returning no value plays a cancelled dialog. The same holds for the editors and choosers
    // below, each of which also records what it was shown.
    std::optional<QColor> PickColour(QWidget*, const QColor&) override { return pickedColour; }
    std::optional<WeightFields> EditWeights(QWidget*, const WeightFields& current) override {
        weightsShown.push_back(current);
        return editedWeights;
    }
    std::optional<std::vector<PalletPreset>>
    EditOwnPallets(QWidget*, const std::vector<PalletPreset>& current) override {
        ownPalletsShown.push_back(current);
        return editedOwnPallets;
    }
    std::optional<VehicleFields> ChooseVehicle(QWidget*, const VehicleFields& current,
                                               const std::vector<Vehicle>& own) override {
        vehiclesShown.push_back(current);
        ownVehiclesOffered = own;
        return chosenVehicle;
    }
    std::optional<PatternOrigin> ChoosePatternOrigin(QWidget*, PatternOrigin current) override {
        originsShown.push_back(current);
        return chosenOrigin;
    }
    std::optional<LabelChoice> ChooseLabels(QWidget*, const LabelChoice& current) override {
        labelsShown.push_back(current);
        return chosenLabels;
    }
    // Opens what `openable` lists, as a desktop with a program for those kinds only.
    bool OpenDocument(const QString& path) override {
        // Records the path before deciding, so failed attempts show up in the list too.
        opened << path;
        return openable.contains(path);
    }
    QString ExecutableDir() override { return executableDir; }
    std::optional<QString> SaveFileName(QWidget*, const QString& filter,
                                        const QString& suggested) override {
        saveFilters << filter;
        saveSuggested << suggested;
        return savePath;
    }
    // Paints on an A4 page of pixels, as a printer would, unless the test cancels or fails it.
    PrintOutcome PrintPage(QWidget*, const std::function<void(QPainter&)>& paint) override {
        // The dialog is counted even when it is cancelled or fails. In that case printedPage is
        // left as it was, which stays null if nothing was printed before.
        ++printDialogs;
        if (printOutcome != PrintOutcome::Printed)
            return printOutcome;
        // Each print starts on a fresh white page, so only what this print painted is checked.
        printedPage = QImage(PrintedPageWidth, PrintedPageHeight, QImage::Format_RGB32);
        printedPage.fill(Qt::white);
        QPainter painter(&printedPage);
        paint(painter);
        return printOutcome;
    }
    // Prints the labels into a PDF in memory, its pages the size asked for, unless the test
    // cancels or fails it.
    PrintOutcome PrintLabelPages(QWidget*, LabelSize size,
                                 const std::function<bool(QPagedPaintDevice&)>& paint) override {
        // The size is recorded before the outcome check, so cancelled label prints are still
        // listed.
        labelPrintSizes.push_back(size);
        return PrintInMemory(LabelPageSize(size), paint, labelPrint);
    }
    std::optional<QString> OpenFileName(QWidget*, const QString& filter,
                                        const QString& folder = QString()) override {
        openFilters << filter;
        openFolders << folder;
        return openPath;
    }
    // Prints A4 pages into a PDF in memory, as the labels.
    PrintOutcome PrintPages(QWidget*,
                            const std::function<bool(QPagedPaintDevice&)>& paint) override {
        ++pagePrints;
        return PrintInMemory(QPageSize(QPageSize::A4), paint, pagesPrint);
    }

    QStringList errors;
    QStringList informations;
    QStringList questions;
    bool confirmAnswer = false;
    QStringList dialogsRun;
    // Scripts run front first, one per dialog.
    std::deque<std::function<int(QDialog&)>> dialogScripts;
    std::optional<QString> clipboardText;
    QImage clipboardImage;
    int imagesCopied = 0;
    std::optional<QColor> pickedColour;
    std::vector<WeightFields> weightsShown;
    std::optional<WeightFields> editedWeights;
    std::vector<std::vector<PalletPreset>> ownPalletsShown;
    std::optional<std::vector<PalletPreset>> editedOwnPallets;
    QStringList opened;
    QStringList openable;
    // The default directory is used whenever a test does not set its own.
    QString executableDir = QStringLiteral("/nonexistent-stowly-test-dir");
    QStringList saveFilters;
    QStringList saveSuggested;
    std::optional<QString> savePath;
    int printDialogs = 0;
    PrintOutcome printOutcome = PrintOutcome::Printed;
    // A4 at 60 dots an inch.
    static constexpr int PrintedPageWidth = 496, PrintedPageHeight = 702;
    QImage printedPage;
    std::vector<VehicleFields> vehiclesShown;
    std::vector<Vehicle> ownVehiclesOffered;
    std::optional<VehicleFields> chosenVehicle;
    std::vector<PatternOrigin> originsShown;
    std::optional<PatternOrigin> chosenOrigin;
    std::vector<LabelChoice> labelsShown;
    std::optional<LabelChoice> chosenLabels;
    std::vector<LabelSize> labelPrintSizes;
    QByteArray labelPrint;
    QStringList openFilters;
    QStringList openFolders;
    std::optional<QString> openPath;
    int pagePrints = 0;
    QByteArray pagesPrint;

  private:
    PrintOutcome PrintInMemory(const QPageSize& page,
                               const std::function<bool(QPagedPaintDevice&)>& paint,
                               QByteArray& pdf) const {
        // A cancel or failure returns before the buffer is cleared, so the previous PDF bytes
        // stay.
        if (printOutcome != PrintOutcome::Printed)
            return printOutcome;
        pdf.clear();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        // Declared after the buffer, so the writer is destroyed first and finishes the PDF while
        // the buffer is still open.
        QPdfWriter writer(&buffer);
        // Zero margins let the painting cover the whole page size that was asked for.
        writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // paint's return value decides the outcome: false gives Failed even though pages may
        // already have been written.
        return paint(writer) ? PrintOutcome::Printed : PrintOutcome::Failed;
    }
};
