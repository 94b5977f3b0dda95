#pragma once

#include "orders/orderlist.h"
#include "orders/resultstable.h"
#include "sheets/layerplans.h"
#include "shell/calculationinputs.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BackgroundJob;
class Desktop;
class OrderBook;
struct DayConsolidation;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct OrderResult;
struct Table;

// What the order list asks of the main window.
struct OrdersHost {
    // The user's own pallets and vehicles, which a row may name. Nothing else of the main
    // window's fields reaches a row: a list gives the same figures whatever the window holds.
    std::function<CalculationInputs()> OwnPresets;
    // Whether the floor sheets show the mirrored layer, as the main window's do.
    std::function<Alternation()> SheetAlternation;
    // An order's load into the main window's fields, calculated and shown there.
    std::function<void(const CalculationInputs& load)> ShowLoad;
    // The catalogue the window uses, asked each time: the rows' codes are looked up in it and
    // the labels' serials taken from it.
    std::function<std::string()> CatalogueName;
};

// "Заказы…": an order list read from a CSV or XLSX file or pasted from a spreadsheet, every row
// calculated off the event thread (with the advisor when asked) and added to the table as it
// comes; the row chosen shows its load in the main window. The results table, the floor sheets
// as a PDF and their print are there once the whole list is calculated. The window is modeless:
// the planner looks at the main window while it stays open. Closing it, or reading another
// list, stops a run under way.
class OrdersDialog : public QDialog {
    Q_OBJECT
  public:
    OrdersDialog(Desktop& desktop, OrdersHost host, QWidget* parent = nullptr);
    ~OrdersDialog() override;

    // The buttons' commands; each shows its failure in the error box.
    void OpenClick();   // "Открыть…": a file the open dialog chooses
    void PasteClick();  // "Вставить": the clipboard's text, tab-separated with its header
    void CancelClick(); // "Отменить": stops the calculation or the sheets under way
    void SaveTableClick(); // "Сохранить таблицу…": XLSX or CSV by the name
    void SaveSheetsClick(); // "Листы в PDF…": written off the event thread, with its progress
    void PrintClick();      // "Печать листов…"
    void LabelsClick(); // "Этикетки…": the labels of every calculated order as one PDF
    // "Схема сборных…": the palletiser's pattern of the consolidated pallets as CSV
    void PatternClick();
    void WeightsClick(); // the weights for every row of the list
    void VehicleClick(); // the vehicle every order of the list ships in

    // The list is being calculated or its sheets written.
    bool Busy() const;
    // The rows calculated so far, in the list's order.
    const OrderBook* Book() const { return book.get(); }

    QPushButton* OpenButton;
    QPushButton* PasteButton;
    QCheckBox* AdviceBox;
    // "Сборные поддоны": each customer's part pallets of a date consolidated, the table's column
    // of the consolidated pallet and the view of those pallets under it.
    QCheckBox* ConsolidateBox;
    // The weights and the vehicle for the whole list, and the line that says what they are.
    QPushButton* WeightsButton;
    QPushButton* VehicleButton;
    QLabel* ListOptions;
    QTableWidget* Results;
    // The consolidated pallets of the list, a row for each order on one, bottom to top; shown
    // with "Сборные поддоны" once the whole list is in.
    QTableWidget* Consolidated;
    QLabel* Problem; // the problem of the refused row chosen
    QProgressBar* Progress;
    QPushButton* CancelButton;
    QLabel* Summary;
    // The day's totals of the orders calculated so far, under the table.
    QLabel* Totals;
    QPushButton* SaveTableButton;
    QPushButton* SaveSheetsButton;
    QPushButton* PrintButton;
    QPushButton* LabelsButton;
    QPushButton* PatternButton;
    QPushButton* CloseButton;

  public slots:
    void reject() override;

  private:
    // Runs a command, its failure in the window's error report.
    void Command(const std::function<void()>& command);
    // A new list from `read` (which raises TableError); `problem` words a TableError as the
    // list's problem, naming where the list came from.
    void Load(const std::function<Table()>& read,
              const std::function<std::string(const std::string&)>& problem);
    void Calculate();
    // The results table's captions, with the vehicle columns when a vehicle is chosen and the
    // consolidated pallet's when the list is consolidated.
    void ShowHeader(const ResultsLayout& layout);
    // The list's weights laid over each row's inputs, after its product's.
    InputsOverlay Overlay() const;
    void ShowListOptions();
    // The advice switch and the list's weights and vehicle from the settings file, and back
    // into it as soon as the planner changes one (a file that is not there keeps nothing).
    void RecallOptions();
    void KeepOptions() const;
    void Take(OrderResult&& result);
    // The consolidated pallets, worked out once the last order is in: into the table's column
    // and the view of the pallets.
    void TakeConsolidation(DayConsolidation&& day);
    void ShowConsolidation();
    void ShowRow(int row);
    void JobFinished(const QString& failure);
    void ShowSummary();
    void FollowState();
    // The whole list is calculated and nothing runs: the table, the sheets and the print.
    bool Outputs() const;
    // The file the save dialog chooses for an output, when there is one to make.
    std::optional<std::string> OutputFile(const char* filter, const char* suggested);

    Desktop& desktop;
    OrdersHost host;
    std::shared_ptr<const OrderList> list;
    CalculationInputs base;
    // The options given for the whole list, kept while the window lives.
    // The folder of the list last opened: the open and save dialogs start there.
    QString folder;
    WeightFields listWeights;
    VehicleFields listShipping;
    ProductLookup lookup;
    char separator;
    std::shared_ptr<OrderBook> book;
    BackgroundJob* job;
    enum class Work { None, Calculating, Sheets };
    Work work = Work::None;
    // The whole list was calculated: the table and the sheets are complete.
    bool complete = false;
    bool stopped = false;
};
