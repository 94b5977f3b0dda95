#include "app/SDIMAIN.h"

#include "app/advicepane.h"
#include "app/advicerunner.h"
#include "app/background.h"
#include "app/colourcombo.h"
#include "app/contextmenus.h"
#include "app/desktop.h"
#include "app/mainmenus.h"
#include "app/ordersdialog.h"
#include "app/picturebox.h"
#include "app/qttext.h"
#include "app/resultpane.h"
#include "app/windowcatalogue.h"
#include "app/windowsize.h"
#include "loaddraw/stackedlayers.h"
#include "numbers/sizetext.h"
#include "settings/settingsfile.h"
#include "shell/calculation.h"
#include "shell/errorreport.h"
#include "shell/fieldnumbers.h"
#include "shell/sizeguard.h"
#include "shell/texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

TSDIAppForm::TSDIAppForm(Desktop& desktop, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), desktop(desktop), arguments(std::move(arguments)),
      adviceRunner(std::make_unique<AdviceRunner>()),
      catalogue(std::make_unique<WindowCatalogue>([this] { return SettingsPath(); })) {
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
    menus = std::make_unique<MainMenus>(MenuTableOf(), *inputs);
    AddContextMenus(PopupTableOf(), *inputs);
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
    return PopupMenuFor(
        PopupMenu1, field, [this, field] { RunCommand([this, field] { CopyFieldText(field); }); },
        [this, field] { RunCommand([this, field] { PasteIntoField(field); }); });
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
        // The boxes of the order count through the bundles they fill: Enter there makes the
        // bundle and its count from the box first, as stowly-cli reads --boxes, so a count typed
        // after a box product was chosen gives its pallets at once.
        if (field == MaskEdit14)
            RunCommand([this] {
                Button2Click();
                Button1Click();
            });
        else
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
    // A recalculation keeps the planner's choice of layer: the labels and the pattern would
    // otherwise go back to two blocks without a word.
    bestWantedAgain = bestWantedAgain || advicePane->BestWanted();
    results->Start(colour);
    // The advice belongs to the picture it was made with: a new calculation starts without it,
    // and so do the floor sheet's outputs.
    adviceRunner->Drop();
    EnableSheetCommands();
    advicePane->Clear();
}

void TSDIAppForm::Button1Click() {
    const CalculationInputs current = CurrentInputs();
    const SessionAnswer answer = session.Calculate(current, inputs->DecimalSeparator());
    using Stop = SessionAnswer::Stop;
    if (answer.Reached == Stop::Nothing)
        return;
    // The field at fault has the focus, text selected, when the message box closes.
    if (answer.FailedField)
        inputs->PointAt(*answer.FailedField);
    // A bundle size that is no whole number stops the command before the picture is touched.
    if (answer.Reached == Stop::BeforeStart)
        throw CommandFailure(answer.Failure);
    StartPicture(current.DrawingColour);
    if (answer.Reached == Stop::NoFigures)
        throw CommandFailure(answer.Failure);
    ShowAnswer(answer);
}

void TSDIAppForm::ShowAnswer(const SessionAnswer& answer) {
    const Calculation& result = *answer.Result;
    if (result.Plan.Turned)
        inputs->ShowTurn(result.Pallet);
    // A load too large to draw still gets its figures: the refusal is reported at the end.
    const bool drawn = results->DrawLoad(result);
    results->ShowLines(result);
    // An order count that does not read stops the command once the load's lines stand, and
    // the floor sheet's outputs wait for a calculation that ran to its end.
    if (answer.OrderError) {
        session.Clear();
        throw CommandFailure(*answer.OrderError);
    }
    results->ShowPallets(result);
    advicePane->ShowWeights(result);
    results->WriteText(result);
    // The advice follows from the worker (TakeAdvice): the figures and the picture do not
    // wait for it.
    adviceRunner->Start(session.PendingWork());
    advicePane->ShowSearching();
    EnableSheetCommands();
    ShowPlanView(N25->isChecked());
    MarkResultsCurrent();
    if (answer.VehicleError)
        throw CommandFailure(*answer.VehicleError);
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

void TSDIAppForm::EnableSheetCommands() {
    menus->EnableSheetCommands(session.HasCalculation());
}

Alternation TSDIAppForm::CurrentAlternation() const {
    return N26->isChecked() ? Alternation::On : Alternation::Off;
}

void TSDIAppForm::ShowPlanView(bool shown) {
    results->ShowPlanView(session.HasCalculation() ? &session.Calculated() : nullptr, shown,
                          CurrentAlternation(), session.ShownVehiclePlan(ShownLayer()));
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
    SessionAdvice answer;
    try {
        answer = adviceRunner->Take();
    } catch (...) {
        advicePane->HideAdvice();
        throw;
    }
    session.TakeAdvice(std::move(answer));
    advicePane->ShowAdvice(session.Calculated());
    if (std::exchange(bestWantedAgain, false)) {
        if (BestLayerWorthShowing(*session.Calculated().Advice)) {
            advicePane->SetBestShown(true);
            Button3Click();
            emit AdviceShown();
            return;
        }
        advicePane->SayBestDropped();
    }
    ShowShipping();
    // The plan view shown before the vehicles came gets their plan under the layer's.
    if (N25->isChecked() && session.ShownVehicles(LayerKind::TwoBlocks))
        ShowPlanView(true);
    emit AdviceShown();
}

LayerKind TSDIAppForm::ShownLayer() const {
    return advicePane->BestWanted() ? LayerKind::Best : LayerKind::TwoBlocks;
}

void TSDIAppForm::ShowShipping() {
    const VehicleOutcome* shown = session.ShownVehicles(ShownLayer());
    if (!shown)
        advicePane->HideVehicles();
    else if (const auto* failure = std::get_if<VehicleFailure>(shown))
        advicePane->ShowVehicleRefusal(failure->Message);
    else
        advicePane->ShowVehicles(std::get<VehiclePlan>(*shown));
}

void TSDIAppForm::ReportVehicleFailure() const {
    if (const VehicleOutcome* shown = session.ShownVehicles(ShownLayer()))
        if (const auto* failure = std::get_if<VehicleFailure>(shown))
            throw CommandFailure(Texts::ErrorReport(failure->Message));
}

void TSDIAppForm::ShowLayer(LayerKind layer) {
    const bool best = layer == LayerKind::Best;
    advicePane->SetBestShown(best);
    if (best)
        results->ShowBestLayer(session.Calculated());
    else
        results->ShowTwoBlocks();
    // The lines and the weights tell the layer the picture shows.
    if (session.HasCalculation()) {
        const Calculation shown = session.Shown(ShownLayer());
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
    const LayerKind wanted = ShownLayer();
    if (!session.HasCalculation() || !session.Calculated().Advice || !results->HasPicture()) {
        ShowLayer(LayerKind::TwoBlocks);
        return;
    }
    try {
        ShowLayer(wanted);
    } catch (...) {
        ShowLayer(LayerKind::TwoBlocks);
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
    if (!session.HasCalculation() || results->Stale()) {
        MarkResultsStale();
        return;
    }
    session.SetPictureOptions(cxColorComboBox1->SelectedColour(), N12->isChecked());
    results->Redraw(session.Calculated(), N25->isChecked(), CurrentAlternation(),
                    session.ShownVehiclePlan(ShownLayer()));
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
