// The window's floor-sheet commands: the report as a PDF and on the printer, the picture saved,
// the palletiser's pattern and the pallet labels. Each is made from the layer the planner looks
// at, and refused while the results shown no longer answer the fields.

#include "app/SDIMAIN.h"

#include "app/advicepane.h"
#include "app/advicerunner.h"
#include "app/busycursor.h"
#include "app/desktop.h"
#include "app/qttext.h"
#include "app/resultpane.h"
#include "app/windowcatalogue.h"
#include "canvas/imagecanvas.h"
#include "files/replacefile.h"
#include "report/labelpages.h"
#include "report/patternfile.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "shell/texts.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

bool TSDIAppForm::SheetMatchesInputs() {
    // A sheet goes to the floor and is acted on: made from results the fields no longer give,
    // it would carry figures nobody saw in the window.
    if (!results->Stale())
        return true;
    desktop.ShowInformation(this, ToQt(Texts::Sheet::ResultsOutdated));
    return false;
}

QString TSDIAppForm::SuggestedFile(const char* stem, const char* extension) const {
    const LoadRequest& load = session.Calculated().Request.Load;
    const QString name = ToQt(std::string(stem) + ' ' + inputs->NumberText(load.BundleLength) +
                              'x' + inputs->NumberText(load.BundleWidth) + 'x' +
                              inputs->NumberText(load.BundleHeight) + extension);
    return saveFolder.isEmpty() ? name : QDir(saveFolder).filePath(name);
}

void TSDIAppForm::RememberSaveFolder(const QString& path) {
    saveFolder = QFileInfo(path).absolutePath();
}

void TSDIAppForm::AwaitAdvice() {
    if (!adviceRunner->Pending())
        return;
    const BusyCursor busy;
    TakeAdvice();
}

void TSDIAppForm::N22Click() {
    if (!session.HasCalculation() || !SheetMatchesInputs())
        return;
    const std::optional<QString> path = desktop.SaveFileName(
        this, ToQt(Texts::Sheet::PdfFilter), SuggestedFile(Texts::Sheet::LoadFileStem, ".pdf"));
    if (!path)
        return;
    RememberSaveFolder(*path);
    AwaitAdvice();
    // The page of a huge load holds hundreds of thousands of polygons: seconds to write.
    const BusyCursor busy;
    const Calculation shown = session.Shown(ShownLayer());
    const ReportPage page = ReportPageFor(shown, CurrentAlternation(), ReportTime());
    if (!WriteReportPdf(path->toStdString(), page))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}

void TSDIAppForm::N23Click() {
    if (!session.HasCalculation() || !SheetMatchesInputs())
        return;
    AwaitAdvice();
    const Calculation shown = session.Shown(ShownLayer());
    const ReportPage page = ReportPageFor(shown, CurrentAlternation(), ReportTime());
    const Desktop::PrintOutcome outcome =
        desktop.PrintPage(this, [&page](QPainter& painter) { PaintReportPage(painter, page); });
    if (outcome == Desktop::PrintOutcome::Failed)
        throw std::runtime_error(Texts::Sheet::PrintFailed);
}

void TSDIAppForm::N24Click() {
    const ImageCanvas* shown = results->ShownResultPicture();
    if (!session.HasCalculation() || !shown || !SheetMatchesInputs())
        return;
    const char* stem = N25->isChecked() ? Texts::Sheet::PlanFileStem : Texts::Sheet::LoadFileStem;
    const std::optional<QString> path =
        desktop.SaveFileName(this, ToQt(Texts::Sheet::PictureFilter), SuggestedFile(stem, ".png"));
    if (!path)
        return;
    RememberSaveFolder(*path);
    // The name chooses the kind: SVG by its extension, PNG otherwise.
    const bool svg = path->endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
    const BusyCursor busy;
    const std::string content = svg ? results->ShownSvg(session.Calculated(), CurrentAlternation())
                                    : PngFileContent(shown->Image());
    if (content.empty() || !WriteFileContent(path->toStdString(), content))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}

void TSDIAppForm::N28Click() {
    if (!session.HasCalculation() || !SheetMatchesInputs())
        return;
    const std::optional<PatternOrigin> origin = desktop.ChoosePatternOrigin(this, patternOrigin);
    if (!origin)
        return;
    patternOrigin = *origin;
    const std::optional<QString> path = desktop.SaveFileName(
        this, ToQt(Texts::Pattern::FileFilter), SuggestedFile(Texts::Pattern::FileStem, ".csv"));
    if (!path)
        return;
    RememberSaveFolder(*path);
    // The palletiser is set up with the layer the planner looked at.
    const PatternChoice choice{advicePane->BestWanted() ? PatternLayer::Best
                                                        : PatternLayer::TwoBlock,
                               CurrentAlternation(), patternOrigin};
    const bool json = path->endsWith(QStringLiteral(".json"), Qt::CaseInsensitive);
    const BusyCursor busy;
    const std::string file = path->toStdString();
    if (!(json ? WritePatternJson(session.Calculated(), choice, file)
               : WritePatternCsv(session.Calculated(), choice, file)))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + file);
}

void TSDIAppForm::N29Click() {
    if (!session.HasCalculation() || !SheetMatchesInputs())
        return;
    RecallLabelPrefix(labelChoice, SettingsPath());
    labelChoice.Catalogue = catalogue->Name();
    std::optional<LabelChoice> chosen = desktop.ChooseLabels(this, labelChoice);
    if (!chosen)
        return;
    labelChoice = std::move(*chosen);
    KeepLabelPrefix(labelChoice, SettingsPath());
    // With "Лучшая схема" the pallets hold what the best layer puts on them.
    AwaitAdvice();
    const Calculation shown = session.Shown(ShownLayer());
    LabelOrder order = labelChoice.Order;
    order.Date = LabelDate();
    if (labelChoice.Goes == LabelChoice::Output::Printer) {
        std::vector<LabelSheet> sheets;
        {
            const BusyCursor busy;
            sheets = ChosenLabelSheets(shown, order, catalogue->Name(), labelChoice.Extension);
        }
        const Desktop::PrintOutcome outcome =
            desktop.PrintLabelPages(this, labelChoice.Size, [&sheets](QPagedPaintDevice& device) {
                return PaintLabelSheets(device, sheets);
            });
        if (outcome == Desktop::PrintOutcome::Failed)
            throw std::runtime_error(Texts::Sheet::PrintFailed);
        return;
    }
    // An order that makes no labels is refused before the user picks a file for them.
    {
        const BusyCursor busy;
        LabelSheets(shown, order);
    }
    const std::optional<QString> path = desktop.SaveFileName(
        this, ToQt(Texts::Labels::FileFilter), SuggestedFile(Texts::Labels::FileStem, ".pdf"));
    if (!path)
        return;
    RememberSaveFolder(*path);
    const BusyCursor busy;
    if (!WriteLabelsPdf(ChosenLabelSheets(shown, order, catalogue->Name(), labelChoice.Extension),
                        labelChoice.Size, path->toStdString()))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}
