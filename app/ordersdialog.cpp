/*
 * A non-modal window that reads an order list from a table file or from the clipboard, calculates
 * every row on a BackgroundJob, and fills the results table as rows arrive, with an optional day
 * consolidation shown in a second table. Load reads the list and the product lookup, and Calculate
 * starts the job; the worker posts each result to Take, which adds it to the shared OrderBook and
 * appends its row, and the consolidation, when asked for, arrives in TakeConsolidation.
 * JobFinished marks the run complete, and FollowState enables the outputs only when the run is
 * complete and nothing is running. Every button handler runs through Command, so a thrown failure
 * becomes an error report. The advisor, consolidation, weights and vehicle options are kept in the
 * settings file beside the executable.
 */
#include "app/ordersdialog.h"

#include "app/backgroundjob.h"
#include "app/busycursor.h"
#include "app/desktop.h"
#include "app/dialogparts.h"
#include "app/qttext.h"
#include "catalogue/catalogue.h"
#include "catalogue/serials.h"
#include "files/replacefile.h"
#include "numbers/decimalseparator.h"
#include "orders/consolidation.h"
#include "orders/orderbook.h"
#include "orders/orderlabels.h"
#include "orders/orderrun.h"
#include "settings/settingsfile.h"
#include "sheets/consolidatedpattern.h"
#include "shell/errorreport.h"
#include "shell/texts.h"
#include "shell/vehiclechoice.h"
#include "shell/weightfields.h"
#include "tables/xlsxtable.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace T = Texts::Orders;

namespace {

// The room a cell's text leaves beside it, in pixels.
constexpr int CellPadding = 14;
// The most lines a results caption may wrap to; ShowHeader uses it for column widths and for the
// header's height.
constexpr int CaptionLines = 3;

} // namespace

// The decimal separator is read once from the locale and handed to every calculation run.
OrdersDialog::OrdersDialog(Desktop& desktop, OrdersHost host, QWidget* parent)
    : QDialog(parent), desktop(desktop), host(std::move(host)), separator(LocaleDecimalSeparator()),
      job(new BackgroundJob(this)) {
    setWindowTitle(ToQt(T::WindowTitle));
    setModal(false);
    setSizeGripEnabled(true);

    OpenButton = new QPushButton(ToQt(T::OpenButton), this);
    PasteButton = new QPushButton(ToQt(T::PasteButton), this);
    AdviceBox = new QCheckBox(ToQt(T::AdviceOption), this);
    ConsolidateBox = new QCheckBox(ToQt(T::ConsolidateOption), this);
    WeightsButton = new QPushButton(ToQt(T::ListWeightsButton), this);
    VehicleButton = new QPushButton(ToQt(T::ListVehicleButton), this);
    ListOptions = new QLabel(this);
    ListOptions->setWordWrap(true);
    auto* hint = new QLabel(ToQt(T::Hint), this);
    hint->setWordWrap(true);

    Results = new QTableWidget(this);
    Results->verticalHeader()->hide();
    Results->verticalHeader()->setDefaultSectionSize(Results->fontMetrics().height() + 8);
    Results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Results->setSelectionBehavior(QAbstractItemView::SelectRows);
    Results->setSelectionMode(QAbstractItemView::SingleSelection);
    Results->setWordWrap(false);
    QHeaderView* captionRow = Results->horizontalHeader();
    captionRow->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    captionRow->setStretchLastSection(true);
    // An empty layout gives the captions shown before any list is loaded.
    ShowHeader({});

    Consolidated = new QTableWidget(this);
    Consolidated->verticalHeader()->hide();
    // Uses the same row height as the results table.
    Consolidated->verticalHeader()->setDefaultSectionSize(
        Results->verticalHeader()->defaultSectionSize());
    Consolidated->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Consolidated->setSelectionBehavior(QAbstractItemView::SelectRows);
    Consolidated->setWordWrap(false);
    Consolidated->horizontalHeader()->setStretchLastSection(true);
    Consolidated->hide();

    Problem = NewProblemLabel(this);
    Progress = new QProgressBar(this);
    // A range of 0 to 1 at value 0 shows an empty bar.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    // Nothing runs before the first list: no "0%" to read.
    Progress->setTextVisible(false);
    CancelButton = new QPushButton(ToQt(T::CancelButton), this);
    Summary = new QLabel(this);
    Totals = new QLabel(this);
    Totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SaveTableButton = new QPushButton(ToQt(T::SaveTableButton), this);
    SaveSheetsButton = new QPushButton(ToQt(T::SaveSheetsButton), this);
    PrintButton = new QPushButton(ToQt(T::PrintButton), this);
    LabelsButton = new QPushButton(ToQt(T::LabelsButton), this);
    PatternButton = new QPushButton(ToQt(T::PatternButton), this);
    CloseButton = new QPushButton(ToQt(T::CloseButton), this);
    // Enter in the table must not press a button: the dialog has no default one.
    for (QPushButton* button :
         {OpenButton, PasteButton, WeightsButton, VehicleButton, CancelButton, SaveTableButton,
          SaveSheetsButton, PrintButton, LabelsButton, PatternButton, CloseButton})
        button->setAutoDefault(false);

    auto* top = new QHBoxLayout;
    top->addWidget(OpenButton);
    top->addWidget(PasteButton);
    top->addSpacing(12);
    top->addWidget(AdviceBox);
    top->addWidget(ConsolidateBox);
    top->addStretch();
    auto* options = new QHBoxLayout;
    options->addWidget(WeightsButton);
    options->addWidget(VehicleButton);
    options->addWidget(ListOptions, 1);
    auto* running = new QHBoxLayout;
    running->addWidget(Progress, 1);
    running->addWidget(CancelButton);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(SaveTableButton);
    bottom->addWidget(SaveSheetsButton);
    bottom->addWidget(PrintButton);
    bottom->addWidget(LabelsButton);
    bottom->addWidget(PatternButton);
    bottom->addStretch();
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(options);
    layout->addWidget(hint);
    layout->addWidget(Results, 2);
    layout->addWidget(Consolidated, 1);
    layout->addWidget(Totals);
    layout->addWidget(Problem);
    layout->addLayout(running);
    layout->addWidget(Summary);
    layout->addLayout(bottom);

    // Each button's handler; the loop below wraps each one in Command.
    const std::pair<QPushButton*, void (OrdersDialog::*)()> commands[] = {
        {OpenButton, &OrdersDialog::OpenClick},
        {PasteButton, &OrdersDialog::PasteClick},
        {CancelButton, &OrdersDialog::CancelClick},
        {SaveTableButton, &OrdersDialog::SaveTableClick},
        {SaveSheetsButton, &OrdersDialog::SaveSheetsClick},
        {PrintButton, &OrdersDialog::PrintClick},
        {LabelsButton, &OrdersDialog::LabelsClick},
        {PatternButton, &OrdersDialog::PatternClick},
        {WeightsButton, &OrdersDialog::WeightsClick},
        {VehicleButton, &OrdersDialog::VehicleClick},
    };
    // A handler that throws is reported by Command instead of leaving the Qt slot with an
    // exception.
    for (const auto& [button, handler] : commands)
        connect(button, &QPushButton::clicked, this,
                [this, handler] { Command([this, handler] { (this->*handler)(); }); });
    // Closing goes through reject, which cancels a running job first.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Runs before the toggled signals below are connected, so setting the check boxes from the
    // settings starts no calculation; running through Command reports a settings file that cannot
    // be read.
    Command([this] { RecallOptions(); });
    // The advisor asked for or given up: the list is calculated again with or without it.
    // So is the list consolidated or taken apart again.
    for (QCheckBox* option : {AdviceBox, ConsolidateBox})
        connect(option, &QCheckBox::toggled, this, [this] {
            Command([this] {
                // The options are saved before recalculating, and without a loaded list only the
                // saved options and the button states change.
                KeepOptions();
                if (list)
                    Calculate();
                // FollowState shows or hides the pattern button as the consolidation box changes.
                FollowState();
            });
        });
    // The first argument of currentCellChanged is the new current row.
    connect(Results, &QTableWidget::currentCellChanged, this,
            [this](int row) { Command([this, row] { ShowRow(row); }); });
    // An empty failure text means the job ended without an error.
    connect(job, &BackgroundJob::Finished, this,
            [this](const QString& failure) { JobFinished(failure); });
    resize(1100, 520);
    ShowListOptions();
    FollowState();
}

OrdersDialog::~OrdersDialog() = default;

// Sets the captions for the layout's columns and sizes each column to its caption.
void OrdersDialog::ShowHeader(const ResultsLayout& layout) {
    QStringList captions;
    for (const std::string& caption : ResultsHeader(layout))
        captions << ToQt(caption);
    Results->setColumnCount(static_cast<int>(captions.size()));
    Results->setHorizontalHeaderLabels(captions);
    // The captions are long and the figures short: a caption wraps at its spaces, and a column
    // is as wide as its longest word or its widest cell.
    QHeaderView* captionRow = Results->horizontalHeader();
    const QFontMetrics metrics = captionRow->fontMetrics();
    for (int k = 0; k < Results->columnCount(); ++k) {
        // Three lines at most: a caption of many short words keeps a width of a third of it.
        int widest = metrics.horizontalAdvance(captions[k]) / (CaptionLines - 1);
        for (const QString& word : captions[k].split(' '))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        Results->setColumnWidth(k, widest + CellPadding);
    }
    // The header is always tall enough for three caption lines, plus half the padding.
    captionRow->setMinimumHeight(CaptionLines * metrics.height() + CellPadding / 2);
}

void OrdersDialog::Command(const std::function<void()>& command) {
    RunReported(desktop, this, command);
}

bool OrdersDialog::Busy() const {
    // The dialog is busy exactly while its job runs.
    return job->Running();
}

void OrdersDialog::reject() {
    // Closing the window ends what runs for it; the rows calculated stay for its next showing.
    if (job->Running())
        CancelClick();
    QDialog::reject();
}

void OrdersDialog::OpenClick() {
    // The folder is empty until the first list is opened, leaving the starting folder to the
    // desktop.
    const std::optional<QString> path = desktop.OpenFileName(this, ToQt(T::OpenFilter), folder);
    if (!path)
        return;
    // The next list, and the outputs of this one, are looked for beside it.
    folder = QFileInfo(*path).absolutePath();
    const std::string file = path->toStdString();
    // The lambdas capture file by reference, which holds because Load calls them before it
    // returns.
    Load([&file] { return ReadTableFile(file); },
         [&file](const std::string& problem) { return T::FileProblem(file, problem); });
}

void OrdersDialog::PasteClick() {
    if (!desktop.ClipboardHasText())
        throw CommandFailure(T::NothingToPaste);
    const std::string text = desktop.ClipboardText().toStdString();
    // A spreadsheet copies its cells as tab-separated lines: the CSV reader knows the tab.
    Load([&text] { return ReadCsvTable(text); }, T::PastedProblem);
}

void OrdersDialog::Load(const std::function<Table()>& read,
                        const std::function<std::string(const std::string&)>& problem) {
    // The list and lookup are built in locals and replace the members only after the read
    // succeeds, so a file that fails leaves the previous list and its results in place.
    std::shared_ptr<const OrderList> readList;
    ProductLookup products;
    {
        const BusyCursor busy;
        try {
            readList = std::make_shared<const OrderList>(read());
        } catch (const TableError& error) {
            // A table error is reworded with the file name or the pasted source and raised again
            // as a runtime error.
            throw std::runtime_error(problem(error.what()));
        }
        // Read once here: the rows are read on the workers, and a catalogue's connection
        // belongs to the thread that opened it.
        if (readList->NamesProducts())
            products = CatalogueLookup(host.CatalogueName());
    }
    list = std::move(readList);
    lookup = std::move(products);
    // The presets are taken when the list is loaded and used by every calculation of it.
    base = host.OwnPresets();
    Calculate();
}

InputsOverlay OrdersDialog::Overlay() const {
    // The lambda holds a copy of the weights taken when Overlay is called, so a running job keeps
    // the weights it started with.
    return [weights = listWeights](CalculationInputs& inputs) {
        LayWeightsOver(weights, inputs.Weights);
    };
}

void OrdersDialog::ShowListOptions() {
    ListOptions->setText(
        ToQt(T::ListOptionsLine(listWeights.BoxGrams, listWeights.BundleKg, listWeights.TareKg,
                                listWeights.MaxGrossKg, listShipping.Vehicle)));
}

void OrdersDialog::RecallOptions() {
    // The settings file sits in the executable's folder.
    const OrderListOptions kept =
        LoadOrderListOptions(SettingsPath(desktop.ExecutableDir().toStdString()));
    // Set before the signals are connected: reading the options calculates nothing.
    AdviceBox->setChecked(kept.Advice);
    ConsolidateBox->setChecked(kept.Consolidate);
    listWeights = kept.Weights;
    listShipping = kept.Shipping;
    ShowListOptions();
}

void OrdersDialog::KeepOptions() const {
    // The fields go in the order OrderListOptions declares them; RecallOptions reads the same four
    // back.
    SaveOrderListOptions(
        SettingsPath(desktop.ExecutableDir().toStdString()),
        {AdviceBox->isChecked(), listWeights, listShipping, ConsolidateBox->isChecked()});
}

void OrdersDialog::WeightsClick() {
    // No value means the user cancelled the editor, and nothing changes.
    std::optional<WeightFields> edited = desktop.EditWeights(this, listWeights);
    if (!edited)
        return;
    listWeights = std::move(*edited);
    ShowListOptions();
    KeepOptions();
    if (list)
        Calculate();
}

void OrdersDialog::VehicleClick() {
    std::optional<VehicleFields> chosen =
        desktop.ChooseVehicle(this, listShipping, host.OwnPresets().OwnVehicles);
    if (!chosen)
        return;
    listShipping = std::move(*chosen);
    ShowListOptions();
    KeepOptions();
    if (list)
        Calculate();
}

void OrdersDialog::Calculate() {
    // Stops any run in progress before its book and table are replaced.
    job->Cancel();
    // The vehicle is read before any row, so a mistake in it comes first.
    ShippingChoice shipping = ReadShipping(listShipping, base.OwnVehicles, separator);
    // Throwing here, before anything is cleared, leaves the previous results on screen.
    if (shipping.Error)
        throw CommandFailure(*shipping.Error);
    const std::optional<VehicleChoice> vehicle = std::move(shipping.Vehicle);
    const bool consolidate = ConsolidateBox->isChecked();
    // A fresh book whose columns depend on whether a vehicle is set and whether the day is
    // consolidated.
    book = std::make_shared<OrderBook>(ResultsLayout(vehicle.has_value(), consolidate));
    ShowHeader(book->Layout());
    ShowConsolidation();
    complete = false;
    stopped = false;
    // Rows, problem, completion and the stopped mark all start over for the new run.
    Results->setRowCount(0);
    Problem->hide();
    Progress->setFormat(ToQt(T::Calculating));
    Progress->setTextVisible(true);
    // The bar counts rows; Take advances it to the book's size.
    Progress->setRange(0, static_cast<int>(list->Size()));
    Progress->setValue(0);
    work = Work::Calculating;
    const AdviceWanted advice = AdviceBox->isChecked() ? AdviceWanted::Yes : AdviceWanted::No;
    // The worker gets copies of the list pointer, presets, lookup, separator, weights overlay and
    // options, so changes in the dialog during the run do not reach it; its results come back only
    // through post.
    job->Start([this, rows = list, base = base, lookup = lookup, separator = separator,
                overlay = Overlay(), how = ListCalculation(advice, vehicle),
                consolidate](const std::atomic<bool>& cancel, const BackgroundJob::Post& post) {
        // The consolidation's search runs here too: a day of large groups takes a while.
        DayConsolidator consolidator;
        CalculateOrders(
            rows->Size(),
            [&](std::size_t row) { return rows->Read(row, base, lookup, overlay, separator); }, how,
            OrderWorkers(how.Advice),
            [&](OrderResult&& result) {
                // The consolidator sees the result before it is moved away.
                if (consolidate)
                    consolidator.Add(result);
                // The result is moved into a shared pointer that the posted closure carries, and
                // Take moves it out again.
                auto taken = std::make_shared<OrderResult>(std::move(result));
                post([this, taken] { Take(std::move(*taken)); });
            },
            &cancel);
        // A cancelled run or an unconsolidated list posts no consolidation.
        if (!consolidate || cancel.load())
            return;
        auto day = std::make_shared<DayConsolidation>(consolidator.Consolidate());
        post([this, day] { TakeConsolidation(std::move(*day)); });
    });
    // The summary and buttons show the emptied book at once.
    ShowSummary();
    FollowState();
}

void OrdersDialog::Take(OrderResult&& result) {
    book->Add(std::move(result));
    // The new result is always the last in the book, and its row is appended at the end of the
    // table.
    const std::size_t index = book->Size() - 1;
    const ResultRow cells = book->ShownRow(index);
    const int row = Results->rowCount();
    Results->insertRow(row);
    for (std::size_t k = 0; k < cells.size(); ++k) {
        auto* item = new QTableWidgetItem(ToQt(cells[k].Text));
        if (cells[k].Number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Results->setItem(row, static_cast<int>(k), item);
    }
    const OrderResult& taken = book->Result(index);
    // A refused row's cell at fault stands out, so the planner sees what to correct in the
    // list without reading the whole reason; the reason is on every cell of the row.
    std::optional<std::size_t> fault;
    if (taken.Problem)
        if (const std::optional<OrderColumn> column = list->ColumnHeaded(taken.Problem->Column))
            fault = ResultsColumnOf(*column);
    const QFontMetrics metrics = Results->fontMetrics();
    for (int k = 0; k < Results->columnCount(); ++k) {
        QTableWidgetItem* item = Results->item(row, k);
        if (taken.Problem) {
            item->setForeground(QColor(0xb0, 0, 0));
            item->setToolTip(ToQt(taken.Refusal()));
            if (fault == static_cast<std::size_t>(k))
                item->setBackground(QColor(0xff, 0xd8, 0xd8));
        }
        // Columns only widen to fit the new text plus padding; they never narrow.
        const int width = metrics.horizontalAdvance(item->text()) + CellPadding;
        if (width > Results->columnWidth(k))
            Results->setColumnWidth(k, width);
    }
    Progress->setValue(static_cast<int>(book->Size()));
    ShowSummary();
}

void OrdersDialog::TakeConsolidation(DayConsolidation&& day) {
    book->Consolidated(std::move(day));
    // The consolidated figures go in the second-to-last column; with 10 columns that is index 8.
    const int column = Results->columnCount() - 2;
    for (int row = 0; row < Results->rowCount(); ++row) {
        const ResultCell& cell = book->Row(static_cast<std::size_t>(row))[column];
        // A row without an item in that column is skipped.
        if (QTableWidgetItem* item = Results->item(row, column)) {
            item->setText(ToQt(cell.Text));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    ShowConsolidation();
    ShowSummary();
}

void OrdersDialog::ShowConsolidation() {
    // Without a book or a consolidation the table is emptied and hidden.
    const bool shown = book && book->Consolidation();
    Consolidated->setVisible(shown);
    Consolidated->setRowCount(0);
    if (!shown)
        return;
    QStringList captions;
    for (const std::string& caption : ConsolidatedHeader())
        captions << ToQt(caption);
    Consolidated->setColumnCount(static_cast<int>(captions.size()));
    Consolidated->setHorizontalHeaderLabels(captions);
    const std::vector<ResultRow> rows = ConsolidatedRows(*book->Consolidation());
    Consolidated->setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t k = 0; k < rows[r].size(); ++k) {
            auto* item = new QTableWidgetItem(ToQt(rows[r][k].Text));
            if (rows[r][k].Number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Consolidated->setItem(static_cast<int>(r), static_cast<int>(k), item);
        }
    Consolidated->resizeColumnsToContents();
}

void OrdersDialog::ShowRow(int row) {
    // Ignores row -1, which Qt sends when the table is cleared, and any row the book does not
    // hold.
    if (!book || row < 0 || static_cast<std::size_t>(row) >= book->Size())
        return;
    const OrderResult& result = book->Result(static_cast<std::size_t>(row));
    Problem->setText(ToQt(result.Refusal()));
    // A refused row shows its reason and stops here; a calculated one hides the problem line and
    // sends its inputs to the main window.
    Problem->setVisible(!result.Result);
    if (!result.Result)
        return;
    // The inputs the row was calculated from go into the main window, which calculates them
    // as it calculates whatever the planner types.
    const OrderInputsRead read =
        list->Inputs(static_cast<std::size_t>(row), base, lookup, Overlay(), separator);
    // A read that gives no OrderInputs shows nothing in the main window.
    if (const auto* load = std::get_if<OrderInputs>(&read))
        host.ShowLoad(load->Inputs);
}

void OrdersDialog::CancelClick() {
    if (!job->Running())
        return;
    job->Cancel();
    // Only a stopped calculation is marked stopped; cancelling sheet writing leaves the summary as
    // it was, and complete stays false after a stopped calculation.
    stopped = work == Work::Calculating;
    work = Work::None;
    ShowSummary();
    FollowState();
}

void OrdersDialog::JobFinished(const QString& failure) {
    // Only a calculation that ends without failure becomes complete; a sheets job leaves complete
    // unchanged.
    if (work == Work::Calculating && failure.isEmpty())
        complete = true;
    work = Work::None;
    ShowSummary();
    FollowState();
    if (!failure.isEmpty())
        desktop.ShowError(this, failure);
}

void OrdersDialog::ShowSummary() {
    if (!book) {
        Summary->clear();
        Totals->clear();
        return;
    }
    const OrderSummary& counts = book->Summary();
    // A stopped run reports how far it got against the list's size, for example 40 of 120 rows.
    const std::string line = stopped
                                 ? T::StoppedLine(counts.Rows, counts.Calculated, counts.Refused,
                                                  static_cast<std::int64_t>(list->Size()))
                                 : T::SummaryLine(counts.Rows, counts.Calculated, counts.Refused);
    std::string totals = counts.TotalsLine();
    if (const std::optional<DayConsolidation>& day = book->Consolidation()) {
        totals.append("\n").append(
            T::ConsolidatedSummary(day->PalletsSeparate, day->PalletsConsolidated));
        // The vehicle counts are added only when the consolidation holds both.
        if (day->VehiclesSeparate && day->VehiclesConsolidated)
            totals.append("\n").append(
                T::ConsolidatedVehicles(*day->VehiclesSeparate, *day->VehiclesConsolidated));
    }
    Totals->setText(ToQt(totals));
    Summary->setText(ToQt(line));
}

void OrdersDialog::FollowState() {
    CancelButton->setEnabled(job->Running());
    for (QPushButton* output : {SaveTableButton, SaveSheetsButton, PrintButton, LabelsButton})
        output->setEnabled(Outputs());
    PatternButton->setVisible(ConsolidateBox->isChecked());
    // Outputs, checked first, guarantees a book before Consolidation is read.
    PatternButton->setEnabled(Outputs() && book->Consolidation() &&
                              !book->Consolidation()->Shared.empty());
}

bool OrdersDialog::Outputs() const {
    // The outputs need a finished calculation, an idle job and at least one row.
    return complete && !job->Running() && book && book->Size() > 0;
}

// Returns nothing when outputs are not allowed or the user cancels the file chooser.
std::optional<std::string> OrdersDialog::OutputFile(const char* filter, const char* suggested) {
    if (!Outputs())
        return std::nullopt;
    const std::optional<QString> path = desktop.SaveFileName(
        this, ToQt(filter),
        folder.isEmpty() ? ToQt(suggested) : QDir(folder).filePath(ToQt(suggested)));
    if (!path)
        return std::nullopt;
    return path->toStdString();
}

void OrdersDialog::SaveTableClick() {
    const std::optional<std::string> file = OutputFile(T::TableFilter, T::TableFile);
    if (!file)
        return;
    const BusyCursor busy;
    // errno is read right after the failed write, for its reason.
    if (!book->WriteTable(*file))
        throw std::runtime_error(T::CannotWrite(*file, std::strerror(errno)));
}

void OrdersDialog::SaveSheetsClick() {
    const std::optional<std::string> path = OutputFile(T::SheetsFilter, T::SheetsFile);
    if (!path)
        return;
    // Marked as writing sheets, so JobFinished does not treat the end of this job as a finished
    // calculation.
    work = Work::Sheets;
    Progress->setFormat(ToQt(T::WritingSheets));
    Progress->setRange(0, static_cast<int>(book->Size()));
    Progress->setValue(0);
    // The worker holds its own pointer to the book, which keeps the book alive even if a new
    // calculation replaces the member.
    job->Start([this, sheets = book, file = *path, alternation = host.SheetAlternation()](
                   const std::atomic<bool>& cancel, const BackgroundJob::Post& post) {
        const bool written = sheets->WriteSheets(file, alternation, [&](std::size_t done) {
            // Each step posts the count written to the bar; returning false asks the writer to
            // stop.
            post([this, done] { Progress->setValue(static_cast<int>(done)); });
            return !cancel.load();
        });
        // A false result with errno set to ECANCELED is taken as a cancellation and not raised as
        // an error.
        if (!written && errno != ECANCELED)
            throw std::runtime_error(T::CannotWrite(file, std::strerror(errno)));
    });
    // The job now runs, so FollowState disables the outputs and enables Cancel.
    FollowState();
}

void OrdersDialog::PrintClick() {
    if (!Outputs())
        return;
    const Alternation alternation = host.SheetAlternation();
    const Desktop::PrintOutcome outcome =
        desktop.PrintPages(this, [this, alternation](QPagedPaintDevice& device) {
            const BusyCursor busy;
            return book->PaintSheets(device, alternation);
        });
    if (outcome == Desktop::PrintOutcome::Failed)
        throw std::runtime_error(Texts::Sheet::PrintFailed);
}

void OrdersDialog::LabelsClick() {
    const std::optional<std::string> file = OutputFile(T::LabelsFilter, T::LabelsFile);
    if (!file)
        return;
    const BusyCursor busy;
    // The prefix "Этикетки…" of the main window keeps: one company, one run of serials.
    const std::string prefix = LoadLabelPrefix(SettingsPath(desktop.ExecutableDir().toStdString()));
    // Each result is offered to the labels; a row that cannot have labels adds its worded problem
    // to a list shown after the file is written, instead of stopping the command.
    OrderListLabels labels(prefix, lookup);
    std::vector<std::string> refused;
    for (std::size_t k = 0; k < book->Size(); ++k)
        if (const std::optional<RowProblem> problem = labels.Add(book->Result(k)))
            refused.push_back(problem->Worded());
    if (const std::optional<DayConsolidation>& day = book->Consolidation())
        for (std::string& problem : labels.Consolidated(*day))
            refused.push_back(std::move(problem));
    // A file of one blank page would pass for the labels of the list.
    if (labels.Empty())
        throw CommandFailure(T::NoLabelsToWrite);
    const std::string serialsFrom = host.CatalogueName();
    // Serials are taken from the host's catalogue in the counts the sheets ask for, under the kept
    // prefix.
    const std::vector<LabelSheet> sheets = labels.Sheets(
        [&](std::int64_t count) { return TakeSsccSerials(serialsFrom, prefix, count); });
    // Labels from the order list are always written on A6.
    if (!WriteLabelsPdf(sheets, LabelSize::A6, *file))
        throw std::runtime_error(T::CannotWrite(*file, std::strerror(errno)));
    if (!refused.empty())
        desktop.ShowError(this, ToQt(T::LabelsNotForAll(refused)));
}

void OrdersDialog::PatternClick() {
    // The same condition as the pattern button's enabling, checked again before asking for a file.
    if (!book || !book->Consolidation() || book->Consolidation()->Shared.empty())
        return;
    const std::optional<std::string> file = OutputFile(T::PatternFilter, T::PatternFile);
    if (!file)
        return;
    const BusyCursor busy;
    // The patterns of the shared pallets are written as CSV with their origin at the corner.
    if (!WriteFileContent(*file,
                          ConsolidatedPatternCsv(ConsolidatedPatterns(*book->Consolidation()),
                                                 PatternOrigin::Corner)))
        throw std::runtime_error(T::CannotWrite(*file, std::strerror(errno)));
}
