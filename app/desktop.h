#pragma once

#include "app/labelsdialog.h"
#include "planning/pallets.h"
#include "sheets/patterntext.h"
#include "shell/calculationinputs.h"
#include "shell/weightfields.h"

#include <QColor>
#include <QImage>

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QDialog;
class QPagedPaintDevice;
class QPainter;
class QWidget;

// Everything the window does that blocks or reaches outside the process. The program uses
// SystemDesktop; the tests hand the window a fake and never see a modal box or the user's files.
class Desktop {
  public:
    virtual ~Desktop() = default;

    // The error report: a message box titled with the application title.
    virtual void ShowError(QWidget* owner, const QString& message) = 0;
    // An information message with a single OK button.
    virtual void ShowInformation(QWidget* owner, const QString& message) = 0;
    // A question answered with Yes or No, No offered first: whether the user said yes.
    virtual bool Confirm(QWidget* owner, const QString& question) = 0;
    // A dialog the window built and keeps, run modally until the user closes it: its result
    // (QDialog::Accepted or Rejected).
    virtual int RunDialog(QDialog& dialog) = 0;

    virtual bool ClipboardHasText() = 0;
    virtual QString ClipboardText() = 0;
    virtual void SetClipboardImage(const QImage& image) = 0;
    virtual void SetClipboardText(const QString& text) = 0;

    // The full custom-colour dialog; nothing when the user cancels.
    virtual std::optional<QColor> PickColour(QWidget* owner, const QColor& initial) = 0;

    // "Масса…": the weight texts as the user leaves them; nothing when the user cancels.
    virtual std::optional<WeightFields> EditWeights(QWidget* owner,
                                                    const WeightFields& current) = 0;
    // "Свои поддоны…": the user's own pallets as the user leaves them; nothing on cancel.
    virtual std::optional<std::vector<PalletPreset>>
    EditOwnPallets(QWidget* owner, const std::vector<PalletPreset>& current) = 0;

    // "Транспорт…": the shipping choice as the user leaves it, `own` the user's own vehicles;
    // nothing on cancel.
    virtual std::optional<VehicleFields> ChooseVehicle(QWidget* owner, const VehicleFields& current,
                                                       const std::vector<Vehicle>& own) = 0;
    // "Схема для укладчика…": where the bundles' x and y are measured from; nothing on cancel.
    virtual std::optional<PatternOrigin> ChoosePatternOrigin(QWidget* owner,
                                                             PatternOrigin current) = 0;
    // "Этикетки…": the order's texts, the size and where the labels go; nothing on cancel.
    virtual std::optional<LabelChoice> ChooseLabels(QWidget* owner, const LabelChoice& current) = 0;

    // Opens a document with the desktop's default program: false when the file is not there or
    // the desktop has no program that takes it.
    virtual bool OpenDocument(const QString& path) = 0;
    // The directory that holds the running executable, without a trailing separator.
    virtual QString ExecutableDir() = 0;

    // The save dialog: the chosen file's path, nothing when the user cancels. `filter` is in
    // Qt's "Name (*.ext);;Name (*.ext)" form, `suggested` the file offered first: a bare name
    // stands in the user's home folder, a path in its own folder.
    virtual std::optional<QString> SaveFileName(QWidget* owner, const QString& filter,
                                                const QString& suggested) = 0;

    // The open dialog: the chosen file's path, nothing when the user cancels. `filter` as for
    // SaveFileName; the dialog starts in `folder`, or in the user's home folder without one.
    virtual std::optional<QString> OpenFileName(QWidget* owner, const QString& filter,
                                                const QString& folder = QString()) = 0;

    enum class PrintOutcome { Printed, Cancelled, Failed };
    // The print dialog with its preview, then `paint` on one A4 page whose origin is the page's
    // corner, as often as the preview and the printer ask.
    virtual PrintOutcome PrintPage(QWidget* owner, const std::function<void(QPainter&)>& paint) = 0;
    // The print dialog with its preview for pages of `size` (the labels), then `paint` on the
    // printer with that page size set, as often as the preview and the printer ask; `paint`
    // returns false when the device refused a page.
    virtual PrintOutcome PrintLabelPages(QWidget* owner, LabelSize size,
                                         const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
    // The print dialog with its preview for A4 pages, as many as `paint` makes (an order list's
    // floor sheets), painted as PrintLabelPages paints them.
    virtual PrintOutcome PrintPages(QWidget* owner,
                                    const std::function<bool(QPagedPaintDevice&)>& paint) = 0;
};

class SystemDesktop : public Desktop {
  public:
    void ShowError(QWidget* owner, const QString& message) override;
    void ShowInformation(QWidget* owner, const QString& message) override;
    bool Confirm(QWidget* owner, const QString& question) override;
    int RunDialog(QDialog& dialog) override;
    bool ClipboardHasText() override;
    QString ClipboardText() override;
    void SetClipboardImage(const QImage& image) override;
    void SetClipboardText(const QString& text) override;
    std::optional<QColor> PickColour(QWidget* owner, const QColor& initial) override;
    std::optional<WeightFields> EditWeights(QWidget* owner, const WeightFields& current) override;
    std::optional<std::vector<PalletPreset>>
    EditOwnPallets(QWidget* owner, const std::vector<PalletPreset>& current) override;
    std::optional<VehicleFields> ChooseVehicle(QWidget* owner, const VehicleFields& current,
                                               const std::vector<Vehicle>& own) override;
    std::optional<PatternOrigin> ChoosePatternOrigin(QWidget* owner,
                                                     PatternOrigin current) override;
    std::optional<LabelChoice> ChooseLabels(QWidget* owner, const LabelChoice& current) override;
    bool OpenDocument(const QString& path) override;
    QString ExecutableDir() override;
    std::optional<QString> SaveFileName(QWidget* owner, const QString& filter,
                                        const QString& suggested) override;
    PrintOutcome PrintPage(QWidget* owner, const std::function<void(QPainter&)>& paint) override;
    std::optional<QString> OpenFileName(QWidget* owner, const QString& filter,
                                        const QString& folder = QString()) override;
    PrintOutcome PrintLabelPages(QWidget* owner, LabelSize size,
                                 const std::function<bool(QPagedPaintDevice&)>& paint) override;
    PrintOutcome PrintPages(QWidget* owner,
                            const std::function<bool(QPagedPaintDevice&)>& paint) override;
};

// Runs `command`; a failure it raises is shown as the error report over `owner`.
void RunReported(Desktop& desktop, QWidget* owner, const std::function<void()>& command);
