#include "app/SDIMAIN.h"

#include "app/advicepane.h"
#include "app/advicerunner.h"
#include "app/background.h"
#include "app/busycursor.h"
#include "app/colourcombo.h"
#include "app/contextmenus.h"
#include "app/desktop.h"
#include "app/mainmenus.h"
#include "app/ordersdialog.h"
#include "app/picturebox.h"
#include "app/productsdialog.h"
#include "app/qttext.h"
#include "app/resultpane.h"
#include "app/windowsize.h"
#include "canvas/imagecanvas.h"
#include "catalogue/catalogue.h"
#include "files/replacefile.h"
#include "loaddraw/drawload.h"
#include "numbers/sizetext.h"
#include "report/labelpages.h"
#include "report/patternfile.h"
#include "report/reportcontent.h"
#include "report/reportpage.h"
#include "settings/settingsfile.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/pictureoptions.h"
#include "shell/sizeguard.h"
#include "shell/texts.h"
#include "shell/vehiclechoice.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

TSDIAppForm::TSDIAppForm(Desktop& desktop, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), desktop(desktop), arguments(std::move(arguments)),
      adviceRunner(std::make_unique<AdviceRunner>()) {
    connect(adviceRunner.get(), &AdviceRunner::Arrived, this, [this] {
        RunCommand([this] {
            TakeAdvice();
            ReportVehicleFailure();
        });
    });
    setWindowTitle(ToQt(Texts::WindowCaption));
    // The fields stand where a narrow 13-pixel system font left room for their labels; at 12
    // pixels the wider desktop fonts keep every label clear of its neighbour.
    QFont systemFont = font();
    systemFont.setPixelSize(12);
    setFont(systemFont);
    CreateControls();
    menus = std::make_unique<MainMenus>(*this, *inputs);
    AddContextMenus(*this, *inputs);
    connect(N12, &QAction::toggled, this,
            [this] { RunCommand([this] { PictureOptionsChanged(); }); });
    SetTabOrder();
    ApplyInputs(CalculationInputs{});
    centralWidget()->setMinimumSize(ClientWidth, ClientHeight);
    resize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSDIAppForm::~TSDIAppForm() = default;

void TSDIAppForm::CreateControls() {
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // Built first, so that everything on the left part stands over it.
    Image1 = new QLabel(client);
    Image1->setGeometry(0, 0, LeftPartWidth, ClientHeight);
    Image1->setPixmap(QPixmap::fromImage(BackgroundPicture(QSize(LeftPartWidth, ClientHeight))));

    inputs = std::make_unique<InputGroups>(*this, desktop);
    Button1 = new QPushButton(ToQt(Texts::CalculateButton), client);
    Button1->setGeometry(18, 501, 174, 46);
    results = std::make_unique<ResultPane>(*this);
    advicePane = std::make_unique<AdvicePane>(*this);

    connect(inputs.get(), &InputGroups::BundleSizesEdited, this, [this] { MaskEdit3Change(); });
    connect(inputs.get(), &InputGroups::Edited, this, [this] { MarkResultsStale(); });
    connect(inputs.get(), &InputGroups::ColourEdited, this,
            [this] { RunCommand([this] { PictureOptionsChanged(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Button3Click(); }); });
    connect(Image2, &PictureBox::DoubleClicked, this,
            [this] { RunCommand([this] { Image2DblClick(); }); });
}

QMenu* TSDIAppForm::FieldEditMenu(QLineEdit* field) {
    return EditMenuFor(field);
}

QMenu* TSDIAppForm::FieldPopupMenu(QLineEdit* field) {
    return PopupMenuFor(*this, field);
}

void TSDIAppForm::CopyFieldText(QLineEdit* field) {
    if (field->hasSelectedText())
        desktop.SetClipboardText(field->selectedText());
}

void TSDIAppForm::PasteIntoField(QLineEdit* field) {
    if (desktop.ClipboardHasText())
        field->insert(desktop.ClipboardText());
}

void TSDIAppForm::SetTabOrder() {
    // Each group as it reads, row by row, its counts and buttons included; then "Расчет" and the
    // advisor's button beneath the groups.
    QWidget* order[] = {MaskEdit1,        MaskEdit2, MaskEdit3,   MaskEdit13, MaskEdit4,
                        MaskEdit5,        MaskEdit6, cxCheckBox1, MaskEdit7,  MaskEdit8,
                        cxColorComboBox1, MaskEdit9, MaskEdit10,  MaskEdit11, MaskEdit14,
                        MaskEdit12,       ComboBox1, Button2,     Button1,    Button3};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TSDIAppForm::RunCommand(const std::function<void()>& command) {
    RunReported(desktop, this, command);
}

bool TSDIAppForm::MaskEdit2KeyPress(QChar key) {
    return InputGroups::Typeable(key);
}

bool TSDIAppForm::FieldCommandKey(QObject* field, const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        RunCommand([this] { Button1Click(); });
        return true;
    }
    if (key.matches(QKeySequence::Copy)) {
        // Text the user selected is what the user means to copy; the picture otherwise.
        auto* edit = qobject_cast<QLineEdit*>(field);
        if (edit && edit->hasSelectedText())
            RunCommand([this, edit] { CopyFieldText(edit); });
        else
            RunCommand([this] { N2Click(); });
        return true;
    }
    if (key.matches(QKeySequence::Paste))
        if (const std::optional<InputGroups::Group> group = inputs->PasteGroup(field)) {
            if (*group == InputGroups::Group::Bundle)
                RunCommand([this] { N1Click(); });
            else
                RunCommand([this] { N13Click(); });
            return true;
        }
    return false;
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (FieldCommandKey(watched, *key) || inputs->Refuses(watched, *key))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TSDIAppForm::MaskEdit3Change() {
    Button1->setEnabled(inputs->BundleComplete());
    N6->setEnabled(Button1->isEnabled());
}

bool TSDIAppForm::ResultsStale() const {
    return results->Stale();
}

void TSDIAppForm::MarkResultsStale() {
    // Before the first calculation there is nothing to mark.
    if (!results->HasPicture() || results->Stale())
        return;
    // Advice still being worked out would answer the old inputs: it is dropped, and the
    // advice block with it.
    if (adviceRunner->Pending()) {
        adviceRunner->Drop();
        advicePane->HideAdvice();
    }
    results->MarkStale();
    advicePane->SetCurrent(false);
}

void TSDIAppForm::MarkResultsCurrent() {
    results->MarkCurrent();
    advicePane->SetCurrent(true);
}

void TSDIAppForm::StartPicture(Colour colour) {
    results->Start(colour);
    // The advice belongs to the picture it was made with: a new calculation starts without it,
    // and so do the floor sheet's outputs.
    adviceRunner->Drop();
    lastCalculation.reset();
    bestPictureLines.clear();
    vehicles.reset();
    bestVehicles.reset();
    EnableSheetCommands();
    advicePane->Clear();
}

void TSDIAppForm::Button1Click() {
    const CalculationInputs current = CurrentInputs();
    // The text block is worked out whatever the text option says: turning the option on later
    // shows it without a new calculation (ApplyPictureOptions).
    CalculationInputs withText = current;
    withText.AddText = true;
    RequestRead read = ReadRequest(withText, inputs->DecimalSeparator());
    if (std::holds_alternative<NoBundleSize>(read))
        return;
    const InputError* readError = std::get_if<InputError>(&read);
    // A bundle size that is no whole number stops the command before the picture is touched.
    if (readError != nullptr && IsBundleSizeField(readError->Field))
        throw CommandFailure(FailureOf(*readError).Report);
    // The vehicle is read here and planned with the advice; one the settings kept that is no
    // longer known leaves the figures standing and says so after them.
    std::optional<VehicleChoice> vehicle;
    std::optional<std::string> vehicleError;
    if (!current.Shipping.Vehicle.empty()) {
        const VehicleRead chosen = ReadVehicleText(current.Shipping.Vehicle, current.OwnVehicles,
                                                   inputs->DecimalSeparator());
        if (const auto* known = std::get_if<Vehicle>(&chosen))
            vehicle = VehicleChoice{*known, current.Shipping.Tiers, current.Shipping.SideLoading};
        else
            vehicleError =
                Texts::ErrorReport(Texts::Vehicles::VehicleUnknown(current.Shipping.Vehicle));
    }
    StartPicture(current.DrawingColour);
    // The order is read after the load's figures are shown: when it alone does not read, the
    // figures and the picture are shown first and the error after them.
    std::optional<InputError> orderError;
    if (readError != nullptr && readError->Field == InputField::BundlesInOrder) {
        orderError = *readError;
        CalculationInputs withoutOrder = withText;
        withoutOrder.BundlesInOrder.clear();
        read = ReadRequest(withoutOrder, inputs->DecimalSeparator());
        readError = std::get_if<InputError>(&read);
    }
    if (readError != nullptr)
        throw CommandFailure(FailureOf(*readError).Report);
    // The advice follows from the worker (TakeAdvice): the figures and the picture do not
    // wait for it.
    const CalculationOutcome outcome =
        Calculate(std::get<CalculationRequest>(read), AdviceWanted::No);
    if (const auto* failure = std::get_if<CalculationFailure>(&outcome))
        throw CommandFailure(failure->Report);
    const Calculation& withLines = std::get<Calculation>(outcome);
    Calculation result = withLines;
    ApplyPictureOptions(result, current.DrawingColour, current.AddText, {});
    if (result.Plan.Turned)
        inputs->ShowTurn(result.Pallet);
    // A load too large to draw still gets its figures: the refusal is reported at the end.
    const bool drawn = results->DrawLoad(result);
    results->ShowLines(result);
    if (orderError)
        throw CommandFailure(FailureOf(*orderError).Report);
    results->ShowPallets(result);
    advicePane->ShowWeights(result);
    results->WriteText(result);
    lastCalculation = std::make_unique<Calculation>(std::move(result));
    adviceRunner->Start(withLines, vehicle);
    advicePane->ShowSearching();
    EnableSheetCommands();
    ShowPlanView(N25->isChecked());
    MarkResultsCurrent();
    if (vehicleError)
        throw CommandFailure(*vehicleError);
    if (!drawn)
        throw PictureTooLargeError();
}

void TSDIAppForm::Button2Click() {
    CalculationInputs derived = CurrentInputs();
    const CalculationInputs before = derived;
    // The sizes derived before a count that does not convert are shown all the same.
    try {
        DeriveBundleFromBox(derived, inputs->DecimalSeparator());
    } catch (...) {
        inputs->ShowDerived(before, derived);
        throw;
    }
    inputs->ShowDerived(before, derived);
}

void TSDIAppForm::PasteSizes(InputGroups::Group group, const char* message) {
    if (!desktop.ClipboardHasText()) {
        desktop.ShowInformation(this, ToQt(message));
        return;
    }
    inputs->ShowSizes(
        group, SizesFromText(desktop.ClipboardText().toStdString(), inputs->DecimalSeparator()));
}

void TSDIAppForm::N1Click() {
    PasteSizes(InputGroups::Group::Bundle, Texts::NoBundleSizesOnClipboard);
}

void TSDIAppForm::N13Click() {
    PasteSizes(InputGroups::Group::Box, Texts::NoBoxSizesOnClipboard);
}

void TSDIAppForm::N3Click() {
    N1Click();
    Button1Click();
    Image2DblClick();
}

void TSDIAppForm::N14Click() {
    N13Click();
    Button2Click();
    Button1Click();
    Image2DblClick();
}

void TSDIAppForm::N2Click() {
    Image2DblClick();
}

void TSDIAppForm::Image2DblClick() {
    // Before the first calculation there is no picture: the clipboard keeps what it holds.
    if (!results->HasPicture())
        return;
    // After a calculation that stopped before drawing, the area is blank: a blank picture on the
    // clipboard would pass for a result in the program it is pasted into.
    const ImageCanvas* shown = results->ShownResultPicture();
    if (!shown) {
        desktop.ShowInformation(this, ToQt(Texts::NoPictureToCopy));
        return;
    }
    desktop.SetClipboardImage(shown->Image());
}

void TSDIAppForm::EnableSheetCommands() {
    menus->EnableSheetCommands(lastCalculation != nullptr);
}

bool TSDIAppForm::SheetMatchesInputs() {
    // A sheet goes to the floor and is acted on: made from results the fields no longer give,
    // it would carry figures nobody saw in the window.
    if (!results->Stale())
        return true;
    desktop.ShowInformation(this, ToQt(Texts::Sheet::ResultsOutdated));
    return false;
}

QString TSDIAppForm::SuggestedFile(const char* stem, const char* extension) const {
    const LoadRequest& load = lastCalculation->Request.Load;
    const QString name = ToQt(std::string(stem) + ' ' + inputs->NumberText(load.BundleLength) +
                              'x' + inputs->NumberText(load.BundleWidth) + 'x' +
                              inputs->NumberText(load.BundleHeight) + extension);
    return saveFolder.isEmpty() ? name : QDir(saveFolder).filePath(name);
}

void TSDIAppForm::RememberSaveFolder(const QString& path) {
    saveFolder = QFileInfo(path).absolutePath();
}

Alternation TSDIAppForm::CurrentAlternation() const {
    return N26->isChecked() ? Alternation::On : Alternation::Off;
}

void TSDIAppForm::ShowPlanView(bool shown) {
    results->ShowPlanView(lastCalculation.get(), shown, CurrentAlternation(), ShownVehiclePlan());
}

void TSDIAppForm::N25Click() {
    // Back to the picture is always allowed; a plan drawn now would be the old results'.
    if (N25->isChecked() && !SheetMatchesInputs()) {
        N25->setChecked(false);
        return;
    }
    ShowPlanView(N25->isChecked());
}

void TSDIAppForm::N26Click() {
    // Without the plan view it is only an option for the plan and the report to come.
    if (N25->isChecked() && !SheetMatchesInputs()) {
        N26->setChecked(!N26->isChecked());
        return;
    }
    ShowPlanView(N25->isChecked());
}

bool TSDIAppForm::AdvicePending() const {
    return adviceRunner->Pending();
}

void TSDIAppForm::TakeAdvice() {
    WorkedAdvice answer;
    try {
        answer = adviceRunner->Take();
    } catch (...) {
        advicePane->HideAdvice();
        throw;
    }
    AddAdvice(*lastCalculation, std::move(answer.Advice));
    vehicles = std::move(answer.Vehicles);
    bestVehicles = std::move(answer.BestVehicles);
    if (const VehiclePlan* plan = vehicles ? std::get_if<VehiclePlan>(&*vehicles) : nullptr)
        AddVehiclePlan(*lastCalculation, *plan);
    // The advice was worked out with the text block on; the option as it stands now decides.
    bestPictureLines = lastCalculation->BestPictureText;
    ApplyPictureOptions(*lastCalculation, lastCalculation->Request.Typed.DrawingColour,
                        lastCalculation->Request.Typed.AddText, bestPictureLines);
    advicePane->ShowAdvice(*lastCalculation);
    ShowShipping();
    // The plan view shown before the vehicles came gets their plan under the layer's.
    if (N25->isChecked() && vehicles)
        ShowPlanView(true);
    emit AdviceShown();
}

const VehicleOutcome* TSDIAppForm::ShownVehicles() const {
    if (advicePane->BestWanted() && bestVehicles)
        return &*bestVehicles;
    return vehicles ? &*vehicles : nullptr;
}

const VehiclePlan* TSDIAppForm::ShownVehiclePlan() const {
    const VehicleOutcome* shown = ShownVehicles();
    return shown ? std::get_if<VehiclePlan>(shown) : nullptr;
}

void TSDIAppForm::ShowShipping() {
    const VehicleOutcome* shown = ShownVehicles();
    if (!shown)
        advicePane->HideVehicles();
    else if (const auto* failure = std::get_if<VehicleFailure>(shown))
        advicePane->ShowVehicleRefusal(failure->Message);
    else
        advicePane->ShowVehicles(std::get<VehiclePlan>(*shown));
}

void TSDIAppForm::ReportVehicleFailure() const {
    if (const VehicleOutcome* shown = ShownVehicles())
        if (const auto* failure = std::get_if<VehicleFailure>(shown))
            throw CommandFailure(Texts::ErrorReport(failure->Message));
}

void TSDIAppForm::AwaitAdvice() {
    if (!adviceRunner->Pending())
        return;
    const BusyCursor busy;
    TakeAdvice();
}

void TSDIAppForm::N22Click() {
    if (!lastCalculation || !SheetMatchesInputs())
        return;
    const std::optional<QString> path = desktop.SaveFileName(
        this, ToQt(Texts::Sheet::PdfFilter), SuggestedFile(Texts::Sheet::LoadFileStem, ".pdf"));
    if (!path)
        return;
    RememberSaveFolder(*path);
    AwaitAdvice();
    // The page of a huge load holds hundreds of thousands of polygons: seconds to write.
    const BusyCursor busy;
    const Calculation shown = ShownCalculation();
    const ReportPage page = ReportPageFor(shown, CurrentAlternation(), ReportTime());
    if (!WriteReportPdf(path->toStdString(), page))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}

void TSDIAppForm::N23Click() {
    if (!lastCalculation || !SheetMatchesInputs())
        return;
    AwaitAdvice();
    const Calculation shown = ShownCalculation();
    const ReportPage page = ReportPageFor(shown, CurrentAlternation(), ReportTime());
    const Desktop::PrintOutcome outcome =
        desktop.PrintPage(this, [&page](QPainter& painter) { PaintReportPage(painter, page); });
    if (outcome == Desktop::PrintOutcome::Failed)
        throw std::runtime_error(Texts::Sheet::PrintFailed);
}

void TSDIAppForm::N24Click() {
    const ImageCanvas* shown = results->ShownResultPicture();
    if (!lastCalculation || !shown || !SheetMatchesInputs())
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
    const std::string content = svg ? results->ShownSvg(*lastCalculation, CurrentAlternation())
                                    : PngFileContent(shown->Image());
    if (content.empty() || !WriteFileContent(path->toStdString(), content))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}

Calculation TSDIAppForm::ShownCalculation() const {
    if (!advicePane->BestWanted())
        return *lastCalculation;
    Calculation best = WithBestLayer(*lastCalculation);
    if (best.Layer == LayerKind::Best) {
        // Fuller pallets make fewer of them: the two-block layer's vehicles are not this one's.
        best.Vehicles.reset();
        if (const VehiclePlan* plan =
                bestVehicles ? std::get_if<VehiclePlan>(&*bestVehicles) : nullptr)
            AddVehiclePlan(best, *plan);
    }
    return best;
}

void TSDIAppForm::ShowLayer(LayerShown layer) {
    const bool best = layer == LayerShown::Best;
    advicePane->SetBestShown(best);
    if (best)
        results->ShowBestLayer(*lastCalculation);
    else
        results->ShowTwoBlocks();
    // The lines and the weights tell the layer the picture shows.
    if (lastCalculation) {
        const Calculation shown = ShownCalculation();
        results->ShowLines(shown);
        results->ShowPallets(shown);
        advicePane->ShowWeights(shown);
        ShowShipping();
    }
    // The plan view follows the picture it stands for.
    if (N25->isChecked())
        ShowPlanView(true);
}

void TSDIAppForm::Button3Click() {
    const LayerShown wanted = advicePane->BestWanted() ? LayerShown::Best : LayerShown::TwoBlocks;
    if (!lastCalculation || !lastCalculation->Advice || !results->HasPicture()) {
        ShowLayer(LayerShown::TwoBlocks);
        return;
    }
    try {
        ShowLayer(wanted);
    } catch (...) {
        ShowLayer(LayerShown::TwoBlocks);
        throw;
    }
}

void TSDIAppForm::ChoosePallet(const PalletPreset& pallet) {
    // Filled as the system fills fields: the check box and the height stay as they are.
    inputs->ChoosePallet(pallet);
    MarkResultsStale();
    // A choice from a menu is a decision taken, like a bundle pasted and calculated: the
    // results follow it at once when there is a bundle to calculate.
    if (inputs->BundleComplete())
        Button1Click();
}

void TSDIAppForm::PictureOptionsChanged() {
    // Results already out of date, or a calculation that failed, wait for "Расчет" as before.
    if (!lastCalculation || results->Stale()) {
        MarkResultsStale();
        return;
    }
    ApplyPictureOptions(*lastCalculation, cxColorComboBox1->SelectedColour(), N12->isChecked(),
                        bestPictureLines);
    results->Redraw(*lastCalculation, N25->isChecked(), CurrentAlternation(), ShownVehiclePlan());
}

void TSDIAppForm::N27Click() {
    std::optional<VehicleFields> chosen =
        desktop.ChooseVehicle(this, inputs->Shipping(), inputs->OwnVehicles());
    if (!chosen)
        return;
    inputs->SetShipping(std::move(*chosen));
    MarkResultsStale();
    // Chosen from a menu like a pallet: the vehicles follow at once when there is a bundle.
    if (inputs->BundleComplete())
        Button1Click();
}

void TSDIAppForm::N28Click() {
    if (!lastCalculation || !SheetMatchesInputs())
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
    if (!(json ? WritePatternJson(*lastCalculation, choice, file)
               : WritePatternCsv(*lastCalculation, choice, file)))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + file);
}

void TSDIAppForm::N29Click() {
    if (!lastCalculation || !SheetMatchesInputs())
        return;
    std::optional<LabelChoice> chosen = desktop.ChooseLabels(this, labelChoice);
    if (!chosen)
        return;
    labelChoice = std::move(*chosen);
    // With "Лучшая схема" the pallets hold what the best layer puts on them.
    AwaitAdvice();
    const Calculation shown = ShownCalculation();
    LabelOrder order = labelChoice.Order;
    order.Date = LabelDate();
    if (labelChoice.Goes == LabelChoice::Output::Printer) {
        std::vector<LabelSheet> sheets;
        {
            const BusyCursor busy;
            sheets = LabelSheets(shown, order);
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
    if (!WriteLabelsPdf(shown, order, labelChoice.Size, path->toStdString()))
        throw std::runtime_error(Texts::Sheet::CannotWriteFile + path->toStdString());
}

void TSDIAppForm::N30Click() {
    const char separator = inputs->DecimalSeparator();
    ProductsDialog dialog(Catalogue::DefaultPath(),
                          ProductOf(CurrentInputs(), inputs->PalletName(), separator), separator,
                          desktop, this, inputs->OwnPallets());
    if (desktop.RunDialog(dialog) == QDialog::Accepted && dialog.Chosen())
        ChooseProduct(*dialog.Chosen());
}

void TSDIAppForm::ChooseProduct(const Product& product) {
    CalculationInputs values = CurrentInputs();
    ApplyProduct(product, values, inputs->DecimalSeparator());
    inputs->WriteLoad(values, product.PalletName);
    MarkResultsStale();
    // Chosen from a list like a pallet from its menu, it is calculated at once, by the same
    // steps a planner would take: a box is made into its bundle by "Расчет пачки", then
    // "Расчет".
    if (product.HasBox())
        Button2Click();
    if (inputs->BundleComplete())
        Button1Click();
}

void TSDIAppForm::N31Click() {
    if (!orders)
        orders = std::make_unique<OrdersDialog>(
            desktop,
            OrdersHost{[this] { return CurrentInputs(); }, [this] { return CurrentAlternation(); },
                       [this](const CalculationInputs& load) {
                           RunCommand([this, &load] { ShowOrderLoad(load); });
                       }},
            this);
    orders->show();
    orders->raise();
    orders->activateWindow();
}

void TSDIAppForm::ShowOrderLoad(const CalculationInputs& load) {
    inputs->WriteLoad(load);
    MarkResultsStale();
    Button1Click();
}

void TSDIAppForm::N20Click() {
    if (std::optional<WeightFields> edited = desktop.EditWeights(this, inputs->Weights())) {
        inputs->SetWeights(std::move(*edited));
        MarkResultsStale();
    }
}

void TSDIAppForm::N21Click() {
    if (std::optional<std::vector<PalletPreset>> edited =
            desktop.EditOwnPallets(this, inputs->OwnPallets())) {
        inputs->SetOwnPallets(std::move(*edited));
        menus->ListPallets(*inputs);
    }
}

void TSDIAppForm::N12Click() {
    N12->toggle();
}

void TSDIAppForm::N8Click() {
    // The web page needs no office program; every desktop has a browser for it.
    const QString folder = desktop.ExecutableDir();
    if (desktop.OpenDocument(folder + "/guide.docx") ||
        desktop.OpenDocument(folder + "/guide.html"))
        return;
    desktop.ShowInformation(this, ToQt(Texts::GuideNotOpened) + QDir::toNativeSeparators(folder));
}

void TSDIAppForm::N9Click() {
    close();
}

void TSDIAppForm::FormKeyDown(int key) {
    if (key == Qt::Key_F1)
        N8Click();
}

void TSDIAppForm::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key());
    QMainWindow::keyPressEvent(event);
}

void TSDIAppForm::FormShow() {
    MaskEdit3Change();
    if (!arguments.isEmpty()) {
        std::vector<std::string> args;
        for (const QString& argument : arguments.mid(0, 3))
            args.push_back(argument.toStdString());
        inputs->ShowSizes(InputGroups::Group::Bundle,
                          SizesFromArguments(args, inputs->DecimalSeparator()));
    }
    // The user's saved pallet, overhangs and colour before the calculation: the picture put on
    // the clipboard is the one for the pallet the user chose.
    LoadSettings();
    if (inputs->BundleComplete()) {
        const CalculationInputs current = CurrentInputs();
        const auto [length, width, height] =
            ToWholeSizes(current.BundleLength, current.BundleWidth, current.BundleHeight);
        if (SizeProductPositive(length, width, height)) {
            Button1Click();
            Image2DblClick();
        }
    }
}

void TSDIAppForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shown)
        return;
    shown = true;
    RunCommand([this] { FormShow(); });
}

std::string TSDIAppForm::SettingsPath() const {
    return ::SettingsPath(desktop.ExecutableDir().toStdString());
}

CalculationInputs TSDIAppForm::CurrentInputs() const {
    return inputs->Read();
}

void TSDIAppForm::ApplyInputs(const CalculationInputs& values) {
    inputs->Write(values);
    menus->ListPallets(*inputs);
}

void TSDIAppForm::LoadSettings() {
    CalculationInputs values = CurrentInputs();
    try {
        LoadSettingsFile(SettingsPath(), values);
    } catch (...) {
        // The keys read before the failure stay applied, as the file gave them.
        ApplyInputs(values);
        throw;
    }
    ApplyInputs(values);
}

void TSDIAppForm::SaveSettings() {
    SaveSettingsFile(SettingsPath(), CurrentInputs());
}

void TSDIAppForm::closeEvent(QCloseEvent* event) {
    // A search still running ends at once; the runner's destructor waits for it.
    adviceRunner->Drop();
    if (orders)
        orders->close();
    RunCommand([this] { SaveSettings(); });
    QMainWindow::closeEvent(event);
}

void TSDIAppForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    results->FollowClient();
}
