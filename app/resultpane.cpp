/*
 * Fills the result area of the main form and switches what it shows. The constructor makes the
 * result labels and the picture box with its notice. Start must come before DrawLoad, WriteText
 * and ShowBestLayer, because it makes the picture and the drawing they write into. Three pictures
 * can be held: the load with its text, the best layer, and the plan view. ShownPicture picks the
 * plan first, then the best layer, then the load, so both the window and the SVG export follow
 * that order. MarkStale and MarkCurrent grey out or restore the labels and the picture together.
 */
#include "app/resultpane.h"

#include "app/SDIMAIN.h"
#include "app/busycursor.h"
#include "app/picturebox.h"
#include "app/planview.h"
#include "app/qttext.h"
#include "app/windowsize.h"
#include "canvas/imagecanvas.h"
#include "canvas/svgcanvas.h"
#include "loaddraw/drawload.h"
#include "report/planpicture.h"
#include "shell/calculation.h"
#include "shell/resultpicture.h"
#include "shell/texts.h"
#include "sheets/vehicledrawing.h"

#include <QLabel>

namespace {

// Height of the outdated notice, used both when it is placed and when FollowClient moves it to the
// foot.
constexpr int NoticeHeight = 24;

// The result lines, one under the other over the top of the background picture.
constexpr std::pair<QLabel * TSDIAppForm::*, int> ResultLabels[] = {
    {&TSDIAppForm::Label10, 2},
    {&TSDIAppForm::Label11, 24},
    {&TSDIAppForm::Label12, 46},
    {&TSDIAppForm::Label19, 68},
};

// The best layer of `result` with its own text block, on any canvas.
void DrawBestLayer(Canvas& canvas, Colour colour, const Calculation& result, int width,
                   int height) {
    DrawBestLayerPicture(canvas, colour, *result.Advice, width, height, result.BestPictureText);
}

// adjustSize fits the label to its new text, so the white background covers only the text.
void ShowLine(QLabel* label, const std::string& line) {
    label->setText(ToQt(line));
    label->adjustSize();
    label->show();
}

} // namespace

// Each label is set on the form through its member pointer, so the form's fields stay the ones the
// rest of the window uses.
ResultPane::ResultPane(TSDIAppForm& form) : form(form) {
    QWidget* client = form.centralWidget();
    for (const auto& [member, top] : ResultLabels) {
        auto* label = new QLabel(client);
        label->move(16, top);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, Qt::white);
        label->setPalette(palette);
        label->hide();
        form.*member = label;
    }

    form.Image2 = new PictureBox(client);
    // Starts at the fixed client size; FollowClient keeps it on the right edge at full height
    // after a resize.
    form.Image2->setGeometry(ClientWidth - ResultPictureWidth, 0, ResultPictureWidth, ClientHeight);
    form.Label22 = new QLabel(ToQt(Texts::ResultsOutdated), form.Image2);
    // At the foot of the picture, where it hides neither the text block nor the load.
    form.Label22->setGeometry(0, ClientHeight - NoticeHeight, ResultPictureWidth, NoticeHeight);
    form.Label22->setAlignment(Qt::AlignCenter);
    form.Label22->setAutoFillBackground(true);
    QPalette notice = form.Label22->palette();
    notice.setColor(QPalette::Window, QColor(255, 244, 176));
    form.Label22->setPalette(notice);
    form.Label22->hide();
}

ResultPane::~ResultPane() = default;

// Drops the best layer and the plan view, so a new calculation always opens on the load picture.
// The canvas takes the picture box's current height.
void ResultPane::Start(Colour colour) {
    picture = std::make_unique<ImageCanvas>(ResultPictureWidth, form.Image2->height());
    drawing = std::make_unique<ResultPicture>(*picture, colour);
    bestPicture.reset();
    planPicture.reset();
    loadDrawn = false;
    form.Image2->SetImage(picture->Image());
}

// loadDrawn is false only when the picture would be too large; the picture is set either way, so
// the box shows what was drawn.
bool ResultPane::DrawLoad(const Calculation& result) {
    loadDrawn = true;
    try {
        drawing->DrawLoad(result.Plan, result.Request.Load, picture->Image().width(),
                          picture->Image().height());
    } catch (const PictureTooLargeError&) {
        loadDrawn = false;
    }
    form.Image2->SetImage(picture->Image());
    return loadDrawn;
}

// The pallets line is left to ShowPallets, since it may be absent.
void ResultPane::ShowLines(const Calculation& result) {
    ShowLine(form.Label10, result.Lines.Total);
    ShowLine(form.Label11, result.Lines.Layers);
    ShowLine(form.Label12, result.Lines.Overhangs);
}

void ResultPane::ShowPallets(const Calculation& result) {
    if (result.Lines.Pallets)
        ShowLine(form.Label19, *result.Lines.Pallets);
    else
        form.Label19->hide();
}

void ResultPane::WriteText(const Calculation& result) {
    // With no text, nothing is written and the picture box is not refreshed.
    if (result.PictureText.empty())
        return;
    drawing->WriteText(result.PictureText);
    form.Image2->SetImage(picture->Image());
}

void ResultPane::Redraw(const Calculation& result, bool planShown, Alternation alternation,
                        const VehiclePlan* vehicle) {
    // Read before Start, which clears the best layer, so a redraw brings back the view the user
    // had.
    const bool bestShown = bestPicture != nullptr;
    Start(result.Request.Typed.DrawingColour);
    DrawLoad(result);
    WriteText(result);
    if (bestShown)
        ShowBestLayer(result);
    ShowPlanView(&result, planShown, alternation, vehicle);
}

void ResultPane::ShowBestLayer(const Calculation& result) {
    const int width = picture->Image().width(), height = picture->Image().height();
    auto canvas = std::make_unique<ImageCanvas>(width, height);
    DrawBestLayer(*canvas, drawing->LoadColour(), result, width, height);
    // Stored only after drawing succeeds; a throw leaves the previous best layer in place.
    bestPicture = std::move(canvas);
    form.Image2->SetImage(bestPicture->Image());
}

// Falls back to the load picture; with no Start yet there is nothing to show.
void ResultPane::ShowTwoBlocks() {
    bestPicture.reset();
    if (picture)
        form.Image2->SetImage(picture->Image());
}

// The best-layer plan is used only while the best layer is shown and BestPlanPicture gives one;
// otherwise the two-block plan is used.
PlanPicture ResultPane::ShownPlan(const Calculation& result, Alternation alternation) const {
    if (bestPicture)
        if (std::optional<PlanPicture> best = BestPlanPicture(result, alternation))
            return *best;
    return TwoBlockPlanPicture(result, alternation);
}

void ResultPane::ShowPlanView(const Calculation* result, bool shown, Alternation alternation,
                              const VehiclePlan* vehicle) {
    // Cleared first, so a hidden plan view or a missing result leaves the best layer or the load
    // showing.
    planPicture.reset();
    if (shown && result && picture) {
        // A layer of tens of thousands of small bundles takes a while to lay out and draw.
        const BusyCursor busy;
        const QImage& area = picture->Image();
        auto plan = std::make_unique<ImageCanvas>(area.width(), area.height());
        const std::optional<VehicleFloorDrawing> vehicleDrawing =
            vehicle ? std::optional(VehicleDrawingOf(*vehicle)) : std::nullopt;
        DrawPlanView(*plan, ShownPlan(*result, alternation), area.width(), area.height(),
                     vehicleDrawing ? &*vehicleDrawing : nullptr);
        planPicture = std::move(plan);
    }
    if (const ImageCanvas* shownPicture = ShownPicture())
        form.Image2->SetImage(shownPicture->Image());
}

// The plan view wins over the best layer, which wins over the load.
const ImageCanvas* ResultPane::ShownPicture() const {
    if (planPicture)
        return planPicture.get();
    return bestPicture ? bestPicture.get() : picture.get();
}

// Null when nothing was drawn, for example when the load was too large and neither other view is
// shown.
const ImageCanvas* ResultPane::ShownResultPicture() const {
    if (planPicture || bestPicture || loadDrawn)
        return ShownPicture();
    return nullptr;
}

std::string ResultPane::ShownSvg(const Calculation& result, Alternation alternation) const {
    if (planPicture)
        return PlanSvgDocument(ShownPlan(result, alternation));
    // Needs a picture, so Start must have run.
    const QImage& shownImage = ShownPicture()->Image();
    const int width = shownImage.width(), height = shownImage.height();
    // A picture to look at: the polygons that can be seen, the same picture as the window's.
    SvgCanvas canvas(width, height, true);
    if (bestPicture)
        DrawBestLayer(canvas, drawing->LoadColour(), result, width, height);
    else
        DrawResultPicture(canvas, drawing->LoadColour(), result.Plan, result.Request.Load, width,
                          height, result.PictureText);
    return canvas.Document();
}

void ResultPane::MarkStale() {
    stale = true;
    SetCurrent(false);
}

void ResultPane::MarkCurrent() {
    stale = false;
    SetCurrent(true);
}

// The notice shows exactly when the results are not current.
void ResultPane::SetCurrent(bool current) {
    for (const auto& [member, top] : ResultLabels)
        (form.*member)->setEnabled(current);
    form.Image2->SetFaded(!current);
    form.Label22->setVisible(!current);
}

void ResultPane::FollowClient() {
    const QWidget* client = form.centralWidget();
    form.Image2->setGeometry(client->width() - ResultPictureWidth, 0, ResultPictureWidth,
                             client->height());
    // Keeps the notice at the foot of the picture after its height changes.
    form.Label22->move(0, form.Image2->height() - NoticeHeight);
}
