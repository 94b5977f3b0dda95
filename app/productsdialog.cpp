#include "app/productsdialog.h"

#include "app/busycursor.h"
#include "app/desktop.h"
#include "app/productform.h"
#include "app/qttext.h"
#include "app/windowcatalogue.h"
#include "catalogue/catalogue.h"
#include "catalogue/databasename.h"
#include "catalogue/productcsv.h"
#include "shell/calculationinputs.h"
#include "shell/errorreport.h"
#include "shell/texts.h"
#include "tables/table.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <array>
#include <iterator>

namespace {

namespace T = Texts::Products;

constexpr const char* Columns[] = {T::Code,   T::Name,         T::Customer,    T::Size,
                                   T::Pallet, T::HeightColumn, T::WeightColumn};

constexpr int NameColumn = 1, CustomerColumn = 2;

} // namespace

// The list's texts, one row a product. The whole list is handed over at once: a catalogue of
// thousands of products is shown without the view measuring itself again for every cell.
class ProductRows : public QAbstractTableModel {
  public:
    ProductRows(char decimalSeparator, QObject* parent)
        : QAbstractTableModel(parent), decimalSeparator(decimalSeparator) {}

    void Show(const std::vector<Product>& products) {
        beginResetModel();
        rows.clear();
        for (const Product& product : products) {
            const ProductSummary summary = SummaryOf(product, decimalSeparator);
            rows.push_back({ToQt(product.Code), ToQt(product.Name), ToQt(product.Customer),
                            ToQt(summary.Size), ToQt(summary.Pallet), ToQt(summary.Height),
                            ToQt(summary.Weight)});
        }
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(std::size(Columns));
    }
    // A text cut short by its column shows whole as the cell's tooltip.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return rows[static_cast<std::size_t>(index.row())]
                   [static_cast<std::size_t>(index.column())];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return ToQt(Columns[section]);
    }

  private:
    char decimalSeparator;
    std::vector<std::array<QString, std::size(Columns)>> rows;
};

ProductsDialog::ProductsDialog(WindowCatalogue& catalogue, Product current, char decimalSeparator,
                               Desktop& desktop, QWidget* parent,
                               std::vector<PalletPreset> ownPallets)
    : QDialog(parent), catalogue(catalogue), current(std::move(current)),
      decimalSeparator(decimalSeparator), ownPallets(std::move(ownPallets)), desktop(desktop) {
    setWindowTitle(ToQt(T::DialogTitle));
    Search = new QLineEdit(this);
    Search->setPlaceholderText(ToQt(T::SearchHint));
    Search->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(ToQt(T::SearchLabel), this);
    searchLabel->setBuddy(Search);

    rows = new ProductRows(decimalSeparator, this);
    Table = new QTableView(this);
    Table->setModel(rows);
    // The name and the customer share what the sizes, the pallet and the weights leave; a
    // text too long for its column ends in an ellipsis and shows whole as the cell's tooltip.
    for (int column = 0; column < rows->columnCount({}); ++column)
        Table->horizontalHeader()->setSectionResizeMode(
            column, column == NameColumn || column == CustomerColumn
                        ? QHeaderView::Stretch
                        : QHeaderView::ResizeToContents);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Table->verticalHeader()->hide();
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    // Tab leaves the list for the buttons; the arrows move within it.
    Table->setTabKeyNavigation(false);

    ChooseButton = new QPushButton(ToQt(T::Choose), this);
    // Enter in the search or the list chooses the product selected.
    ChooseButton->setDefault(true);
    AddButton = new QPushButton(ToQt(T::Add), this);
    EditButton = new QPushButton(ToQt(T::Edit), this);
    RemoveButton = new QPushButton(ToQt(T::Remove), this);
    SaveCurrentButton = new QPushButton(ToQt(T::SaveCurrent), this);
    ImportButton = new QPushButton(ToQt(T::Import), this);
    auto* closeButton = new QPushButton(ToQt(T::Close), this);
    for (QPushButton* button :
         {AddButton, EditButton, RemoveButton, SaveCurrentButton, ImportButton, closeButton})
        button->setAutoDefault(false);
    Status = new QLabel(this);
    Where = new QLabel(this);
    Where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Problem = new QLabel(this);
    Problem->setWordWrap(true);
    Problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Problem->setStyleSheet(QStringLiteral("color: #b00000"));
    Location = new QLineEdit(this);
    Location->setPlaceholderText(ToQt(T::CatalogueHint));
    auto* locationLabel = new QLabel(ToQt(T::CatalogueLabel), this);
    locationLabel->setBuddy(Location);
    OpenButton = new QPushButton(ToQt(T::OpenCatalogue), this);
    OwnButton = new QPushButton(ToQt(T::OwnCatalogue), this);
    OpenButton->setAutoDefault(false);
    OwnButton->setAutoDefault(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(Search);
    // The list takes the dialog's whole width; the commands stand under it, those that change
    // the catalogue on the left, choosing and closing on the right.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button :
         {AddButton, EditButton, RemoveButton, SaveCurrentButton, ImportButton})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(ChooseButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(Table, 1);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(locationLabel);
    locationRow->addWidget(Location, 1);
    locationRow->addWidget(OpenButton);
    locationRow->addWidget(OwnButton);
    layout->addWidget(Status);
    layout->addLayout(locationRow);
    layout->addWidget(Where);
    layout->addWidget(Problem);
    layout->addLayout(buttons);
    // Tab reads the dialog as it stands: the search, the list, where the catalogue is, then the
    // buttons left to right.
    QWidget* order[] = {Search,       Table,      Location,     OpenButton,        OwnButton,
                        AddButton,    EditButton, RemoveButton, SaveCurrentButton, ImportButton,
                        ChooseButton, closeButton};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    resize(1000, 520);

    connect(Search, &QLineEdit::textChanged, this, [this] {
        Run([this] {
            const Product* selected = Selected();
            ShowProducts(selected ? selected->Code : std::string());
        });
    });
    connect(Table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { FollowSelection(); });
    connect(Table, &QTableView::doubleClicked, this, [this] { ChooseSelected(); });
    connect(ChooseButton, &QPushButton::clicked, this, [this] { ChooseSelected(); });
    connect(AddButton, &QPushButton::clicked, this, [this] { Run([this] { AddProduct(); }); });
    connect(EditButton, &QPushButton::clicked, this, [this] { Run([this] { EditSelected(); }); });
    connect(RemoveButton, &QPushButton::clicked, this,
            [this] { Run([this] { RemoveSelected(); }); });
    connect(SaveCurrentButton, &QPushButton::clicked, this,
            [this] { Run([this] { SaveCurrent(); }); });
    connect(ImportButton, &QPushButton::clicked, this, [this] { Run([this] { ImportFile(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(OpenButton, &QPushButton::clicked, this,
            [this] { Run([this] { SwitchTo(Location->text().toStdString()); }); });
    Location->installEventFilter(this);
    connect(OwnButton, &QPushButton::clicked, this, [this] { Run([this] { SwitchTo({}); }); });

    Location->setText(ToQt(MaskedDatabaseName(catalogue.Setting())));
    try {
        ReadStored();
    } catch (const CatalogueError& error) {
        // The list stays empty, and the planner may point the window at another catalogue.
        readable = false;
        stored.clear();
        Problem->setText(ToQt(T::NotRead(error.what())));
    }
    ShowWhere();
    ShowProducts({});
    Search->setFocus();
}

bool ProductsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the field opens the catalogue typed there; the dialog's default button would
    // choose a product from the list instead.
    if (watched == Location && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenButton->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProductsDialog::ShowWhere() {
    const std::string shown = catalogue.Shown();
    Where->setText(ToQt(NamesPostgresql(catalogue.Name()) ? T::Database(shown) : T::File(shown)));
    Problem->setVisible(!Problem->text().isEmpty());
}

void ProductsDialog::SwitchTo(const std::string& typed) {
    // The field shows a name with its password masked: given back as shown, it still means the
    // name last tried, or the one kept, password and all.
    std::string setting = typed;
    for (const std::string& known : {lastTried, catalogue.Setting()})
        if (typed == MaskedDatabaseName(known))
            setting = known;
    const std::string kept = catalogue.Shown();
    lastTried = setting;
    // Once tried, the name typed shows masked too, whether it answered or not.
    Location->setText(ToQt(MaskedDatabaseName(setting)));
    try {
        const BusyCursor busy;
        stored = catalogue.Switch(setting);
    } catch (const CatalogueError& error) {
        Problem->setText(
            ToQt(readable ? T::NotSwitched(error.what(), kept) : T::NotRead(error.what())));
        ShowWhere();
        return;
    }
    readable = true;
    Problem->clear();
    Location->setText(ToQt(MaskedDatabaseName(catalogue.Setting())));
    ShowWhere();
    ShowProducts({});
}

void ProductsDialog::Run(const std::function<void()>& command) {
    RunReported(desktop, this, command);
}

void ProductsDialog::ReadStored() {
    const BusyCursor busy;
    stored = StoredProducts(catalogue.Name());
}

void ProductsDialog::ShowProducts(const std::string& selectCode) {
    const std::string search = Search->text().trimmed().toStdString();
    shown.clear();
    for (const Product& product : stored)
        if (ProductMatches(product, search))
            shown.push_back(product);
    rows->Show(shown);
    int selectRow = shown.empty() ? -1 : 0;
    for (std::size_t row = 0; row < shown.size(); ++row)
        if (shown[row].Code == selectCode)
            selectRow = static_cast<int>(row);
    if (selectRow >= 0) {
        Table->selectRow(selectRow);
        Table->scrollTo(rows->index(selectRow, 0));
    }
    const bool searched = !Search->text().trimmed().isEmpty();
    Status->setText(shown.empty() && !searched
                        ? ToQt(T::Empty)
                        : ToQt(T::Count(static_cast<std::int64_t>(shown.size()), searched)));
    FollowSelection();
}

const Product* ProductsDialog::Selected() const {
    const QModelIndexList selected = Table->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return nullptr;
    const auto row = static_cast<std::size_t>(selected.front().row());
    return row < shown.size() ? &shown[row] : nullptr;
}

void ProductsDialog::FollowSelection() {
    const bool selected = Selected() != nullptr;
    for (QPushButton* button : {ChooseButton, EditButton, RemoveButton})
        button->setEnabled(selected);
    for (QPushButton* button : {AddButton, SaveCurrentButton, ImportButton})
        button->setEnabled(readable);
}

void ProductsDialog::ChooseSelected() {
    if (const Product* product = Selected()) {
        chosen = *product;
        accept();
    }
}

void ProductsDialog::AddProduct() {
    // A new product starts from the inputs a calculation starts with.
    EditInForm(T::NewTitle, ProductOf(CalculationInputs(), "", '.'), {});
}

void ProductsDialog::EditSelected() {
    if (const Product* product = Selected())
        EditInForm(T::EditTitle, *product, product->Code);
}

void ProductsDialog::SaveCurrent() {
    EditInForm(T::SaveCurrentTitle, current, {});
}

void ProductsDialog::ImportFile() {
    const std::optional<QString> path = desktop.OpenFileName(this, ToQt(T::ImportFilter));
    if (!path)
        return;
    ProductsRead read;
    {
        const BusyCursor busy;
        // The whole file is read and checked before the catalogue is opened for changes.
        try {
            read = ReadProductsFile(path->toStdString(), decimalSeparator);
        } catch (const TableError& error) {
            throw CommandFailure(error.what());
        }
    }
    if (!read.Problems.empty()) {
        std::vector<std::string> rows;
        for (const RowProblem& problem : read.Problems)
            rows.push_back(problem.Worded());
        throw CommandFailure(T::ImportRefused(rows));
    }
    {
        const BusyCursor busy;
        Catalogue(catalogue.Name(), CatalogueAccess::Change).SaveAll(read.Products);
    }
    ReadStored();
    ShowProducts(read.Products.empty() ? std::string() : read.Products.front().Code);
    Status->setText(Status->text() + " " +
                    ToQt(T::Imported(static_cast<std::int64_t>(read.Products.size()))));
}

bool ProductsDialog::Holds(const std::string& code) const {
    const BusyCursor busy;
    return StoredProduct(catalogue.Name(), code).has_value();
}

void ProductsDialog::EditInForm(const char* title, Product draft, const std::string& storedAs) {
    // The stored product is replaced only as it was read: had another planner saved or removed
    // it while this one typed, the save is refused rather than losing the other's change.
    const RowVersion readAt = storedAs.empty() ? RowVersion{} : draft.Version;
    for (;;) {
        ProductForm form(title, draft, decimalSeparator, desktop, this, ownPallets);
        if (desktop.RunDialog(form) != QDialog::Accepted)
            return;
        draft = form.Edited();
        draft.Version = readAt;
        // Another product's code replaces that product only when the user says so; a no gives
        // the form back, to change the code.
        if (draft.Code == storedAs || !Holds(draft.Code) ||
            desktop.Confirm(this, ToQt(T::ReplaceQuestion(draft.Code))))
            break;
    }
    try {
        const BusyCursor busy;
        Catalogue opened(catalogue.Name(), CatalogueAccess::Change);
        if (storedAs.empty())
            opened.Save(draft);
        else
            opened.Replace(storedAs, draft);
    } catch (const CatalogueConflict&) {
        // The list shows the other planner's change before the refusal is reported.
        ReadStored();
        ShowProducts(storedAs);
        throw;
    }
    ReadStored();
    ShowProducts(draft.Code);
}

void ProductsDialog::RemoveSelected() {
    const Product* selected = Selected();
    if (!selected)
        return;
    const Product removed = *selected;
    if (!desktop.Confirm(this, ToQt(T::RemoveQuestion(removed.Code, removed.Name))))
        return;
    // The selection moves to the product after the one removed, or to the one before the last.
    const auto row = static_cast<std::size_t>(selected - shown.data());
    const std::string next = row + 1 < shown.size() ? shown[row + 1].Code
                             : row > 0              ? shown[row - 1].Code
                                                    : std::string();
    {
        const BusyCursor busy;
        Catalogue(catalogue.Name(), CatalogueAccess::Change).Remove(removed.Code);
    }
    ReadStored();
    ShowProducts(next);
}
