#pragma once

#include "app/contextmenus.h"
#include "app/inputgroups.h"
#include "app/labelsdialog.h"
#include "planning/pallets.h"
#include "render/canvas.h"
#include "sheets/layerplans.h"
#include "sheets/patterntext.h"
#include "shell/session.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class AdvicePane;
class AdviceRunner;
class ColourComboBox;
class Desktop;
class MainMenus;
class OrdersDialog;
class PictureBox;
class ResultPane;
class WindowCatalogue;
struct Calculation;
struct Product;

// The main window: every input lives as text in its fields, every command reads the texts when it
// runs and writes its results back into fields, labels and the picture. The controls keep the
// names the window's behaviour is described by; the parts build them and do the work behind
// them: the input groups (InputGroups), the result pane (ResultPane), the advice pane
// (AdvicePane), the menus (MainMenus, AddContextMenus) and the advice runner (AdviceRunner). The
// handlers below read the inputs, run the one calculation and hand its result to the panes.
class TSDIAppForm : public QMainWindow {
    Q_OBJECT
  public:
    // `desktop` stands for message boxes, the clipboard, the shell and the executable's
    // directory; `arguments` are the program's command-line arguments without the program name.
    TSDIAppForm(Desktop& desktop, QStringList arguments, QWidget* parent = nullptr);
    ~TSDIAppForm() override;

    // Commands. They raise their failures; the menus, buttons and events run them through
    // RunCommand, which shows the error report. Combined commands call them directly, so a
    // failure ends the whole chain.
    void Button1Click();   // "Расчет": the load calculation and its picture
    void Button2Click();   // "Расчет пачки": the bundle from a box
    void N1Click();        // paste bundle sizes
    void N13Click();       // paste box sizes
    void N3Click();        // paste bundle sizes, calculate, copy the picture
    void N14Click();       // paste box sizes, derive the bundle, calculate, copy the picture
    void N2Click();        // copy the picture
    void Image2DblClick(); // copy the picture
    void N12Click();       // text on the picture on or off
    void N8Click();        // open the user guide
    void N9Click();        // close the window
    void ChoosePallet(const PalletPreset& pallet); // a pallet of the "Поддон" menu
    void N20Click();                               // "Масса…": the weight inputs
    void N21Click();     // "Свои поддоны…": the user's own pallets
    void Button3Click(); // the advisor's best layer in the picture, or back to two blocks
    void N22Click();     // "Сохранить отчёт (PDF)…"
    void N23Click();     // "Печать…": the report page through the print dialog
    void N24Click();     // "Сохранить рисунок…": the picture shown, as PNG or SVG
    void N25Click();     // "План слоя": the layer plan in the picture area, or back to 3D
    void N26Click(); // "Слои чередуются": the plan with the mirrored layer, or without
    void N27Click(); // "Транспорт…": the vehicle the order ships in and how pallets stand
    void N28Click(); // "Схема для укладчика…": the palletiser's pattern as CSV or JSON
    void N29Click(); // "Этикетки…": a label for every pallet, saved as PDF or printed
    void N30Click(); // "Изделия…": the product catalogue; a product chosen is calculated
    void N31Click(); // "Заказы…": the order list window, opened or brought to the front
    void FormShow(); // the start sequence
    void LoadSettings();
    void SaveSettings();
    void MaskEdit3Change();    // the enabling rule
    void FormKeyDown(int key); // F1 opens the user guide
    // The key filter of every edit field: whether a typed character may reach the field.
    static bool MaskEdit2KeyPress(QChar key);

    // Runs a command and shows its failure, if any, in the error report.
    void RunCommand(const std::function<void()>& command);

    // The ordinary edit menu of a pallet field or of the profile's text, with its items in
    // Russian; the caller shows it and owns it.
    QMenu* FieldEditMenu(QLineEdit* field);
    // The context menu of the other fields: the window's commands (PopupMenu1's items), then
    // copy, paste and select all for the field itself; the caller shows it and owns it.
    QMenu* FieldPopupMenu(QLineEdit* field);
    // The selected text of a field onto the clipboard; the clipboard's text into a field.
    void CopyFieldText(QLineEdit* field);
    void PasteIntoField(QLineEdit* field);
    // Whether the results and the picture shown belong to inputs changed since.
    bool ResultsStale() const;
    // Whether the layer advice of the last calculation is still being worked out: the advice
    // block says so and AdviceShown follows.
    bool AdvicePending() const;
    // The order list window, once "Заказы…" has opened it.
    OrdersDialog* Orders() const { return orders.get(); }

    // The bundle group.
    QLineEdit* MaskEdit1;  // bundle length, mm
    QLineEdit* MaskEdit2;  // bundle width, mm
    QLineEdit* MaskEdit3;  // bundle height, mm
    QLineEdit* MaskEdit13; // bundles in the order
    // The pallet group.
    QLineEdit* MaskEdit4;             // pallet length, mm
    QLineEdit* MaskEdit5;             // pallet width, mm
    QLineEdit* MaskEdit6;             // maximum stacking height, mm
    QCheckBox* cxCheckBox1;           // the maximum height includes the pallet
    QLineEdit* MaskEdit7;             // maximum overhang along the length, mm
    QLineEdit* MaskEdit8;             // maximum overhang along the width, mm
    ColourComboBox* cxColorComboBox1; // colour of the pallet and the bundles in the picture
    // The box group.
    QLineEdit* MaskEdit9;  // box length, mm
    QLineEdit* MaskEdit10; // box width, mm
    QLineEdit* MaskEdit11; // box height, mm
    QLineEdit* MaskEdit14; // boxes in the order
    QLineEdit* MaskEdit12; // boxes per bundle
    QComboBox* ComboBox1;  // flute profile, the board thickness at its end
    QPushButton* Button2;  // "Расчет пачки"
    QPushButton* Button1;  // "Расчет"
    // The results.
    QLabel* Label10;    // total bundles in the load
    QLabel* Label11;    // layers and bundles per layer
    QLabel* Label12;    // overhangs the load really uses
    QLabel* Label19;    // pallets the order fills, shown only with an order
    QLabel* Image1;     // the background picture of the left part
    PictureBox* Image2; // the picture of the loaded pallet
    // The layer advisor.
    QLabel* Label21;      // the advice block
    QLabel* Label23;      // the weights of the load, beside the advice
    QLabel* Label24;      // the vehicles the order takes, when a vehicle is chosen
    QPushButton* Button3; // "Лучшая схема": the best layer in the picture, or back
    // Over the picture while the results are out of date: "Данные изменены: нажмите «Расчет»".
    QLabel* Label22;
    // The main menu.
    QMenu* N5;    // "Ввод данных"
    QAction* N4;  // paste the bundle, calculate, copy the picture
    QAction* N15; // paste the box, derive the bundle, calculate, copy the picture
    QAction* N10; // paste bundle sizes
    QAction* N16; // paste box sizes
    QAction* N17; // "Расчет пачки"
    QMenu* N19;   // "Поддон": the standard pallets, the user's own ones, and N21
    QAction* N20; // "Масса…"
    QAction* N21; // "Свои поддоны…"
    QAction* N27; // "Транспорт…"
    QAction* N30; // "Изделия…"
    QAction* N31; // "Заказы…"
    QAction* N6;  // "Расчет"
    QMenu* N7;    // "Вывод результатов"
    QAction* N11; // copy the picture
    QAction* N12; // the text option: the text block on the picture
    QAction* N18; // the best layer in the picture, twin of Button3
    QAction* N22; // "Сохранить отчёт (PDF)…"
    QAction* N23; // "Печать…"
    QAction* N24; // "Сохранить рисунок…"
    QAction* N25; // "План слоя": the picture area shows the layer plan
    QAction* N26; // "Слои чередуются": the plan shows the mirrored layer too
    QAction* N28; // "Схема для укладчика…"
    QAction* N29; // "Этикетки…"
    QAction* N8;  // "Помощь": the user guide
    QAction* N9;  // "Выход"
    // The context menu of the window and the fields but the pallet's.
    QMenu* PopupMenu1;
    QAction* N3;  // paste the bundle, calculate, copy the picture
    QAction* N14; // paste the box, derive the bundle, calculate, copy the picture
    QAction* N1;  // paste bundle sizes
    QAction* N13; // paste box sizes
    QAction* N2;  // copy the picture

  signals:
    // The advice of the last calculation has arrived and stands in the advice block.
    void AdviceShown();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    // The menus' tables of the window's commands (windowmenus.cpp).
    MenuCommand Command(QAction* TSDIAppForm::*item, const char* caption, const char* key,
                        void (TSDIAppForm::*handler)(),
                        QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey,
                        bool checkable = false);
    MenuTable MenuTableOf();
    PopupTable PopupTableOf();
    void SetTabOrder();
    void PasteSizes(InputGroups::Group group, const char* message);
    // A blank picture in `colour` for a new calculation, without the last one's advice.
    void StartPicture(Colour colour);
    // What "Расчет" answered, into the result lines, the picture and the panes.
    void ShowAnswer(const SessionAnswer& answer);
    // Puts the advice worked out for the last calculation into it and shows it; waits for it
    // while it is still being worked out.
    void TakeAdvice();
    // A vehicle that takes no pallet of the last calculation: its reason, as the error report.
    void ReportVehicleFailure() const;
    // The layer the picture shows: the advisor's best one while "Лучшая схема" is on.
    LayerKind ShownLayer() const;
    // The lines of the vehicles shown, beside the weights.
    void ShowShipping();
    // The floor sheet's report and print read the advice: they wait for it, under a busy cursor.
    void AwaitAdvice();
    // The picture with the two-block layer, or the advisor's best one.
    void ShowLayer(LayerKind layer);
    // Any input changed: the results shown no longer answer the fields until "Расчет" runs.
    void MarkResultsStale();
    void MarkResultsCurrent();
    // The keys every field shares: Enter calculates, Ctrl+C copies the field's selected text or,
    // without a selection, the picture, Ctrl+V in a bundle or box field pastes sizes into its
    // group. True when the key was used.
    bool FieldCommandKey(QObject* field, const QKeyEvent& key);
    // The floor sheet's commands are there once a calculation has run.
    void EnableSheetCommands();
    // Whether the results shown answer the fields, as every output of the floor sheet must; says
    // why not when they do not.
    bool SheetMatchesInputs();
    // A product of the catalogue into the fields, then calculated as the planner would.
    void ChooseProduct(const Product& product);
    // The colour or the text option changed: current results are drawn again at once.
    void PictureOptionsChanged();
    // The file a save dialog offers: `stem`, the bundle of the results and `extension`, in the
    // folder the last file was saved to.
    QString SuggestedFile(const char* stem, const char* extension) const;
    // The user's file, written; the next save dialog starts in its folder.
    void RememberSaveFolder(const QString& path);
    void ShowPlanView(bool shown);
    Alternation CurrentAlternation() const;
    std::string SettingsPath() const;
    // Every input as the window holds it.
    CalculationInputs CurrentInputs() const;
    // The inputs the settings file keeps, into their fields and menus.
    void ApplyInputs(const CalculationInputs& values);
    // An order chosen in "Заказы…": its load into the fields, calculated as "Расчет" does.
    void ShowOrderLoad(const CalculationInputs& load);

    Desktop& desktop;
    QStringList arguments; // the program's arguments, for the start sequence
    bool shown = false;    // the start sequence ran at the first showing
    // The last calculation that ran to its end, which every output of the floor sheet reads
    // (its advice and vehicles added when they arrive).
    LoadSession session;
    // The folder of the last file saved; empty until one is.
    QString saveFolder;
    // "Лучшая схема" was on when the calculation started: it comes on again with the new advice
    // if the best layer still helps, and the advice says so if it does not.
    bool bestWantedAgain = false;
    // What the pattern and the labels were made with last, offered again.
    PatternOrigin patternOrigin = PatternOrigin::Corner;
    LabelChoice labelChoice;
    // Works out the advice of the last calculation off the event thread.
    std::unique_ptr<AdviceRunner> adviceRunner;
    // The parts the window is made of; each builds its own controls into the members above.
    std::unique_ptr<InputGroups> inputs;
    std::unique_ptr<ResultPane> results;
    std::unique_ptr<AdvicePane> advicePane;
    std::unique_ptr<MainMenus> menus;
    // The product catalogue every part of the window opens.
    std::unique_ptr<WindowCatalogue> catalogue;
    // "Заказы…", made at its first opening and kept with its list while the window lives;
    // destroyed first, so its run ends before anything it shows loads in.
    std::unique_ptr<OrdersDialog> orders;
};
