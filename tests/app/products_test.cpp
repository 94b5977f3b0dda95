#include "app/SDIMAIN.h"
#include "app/colourcombo.h"
#include "app/picturebox.h"
#include "app/productform.h"
#include "app/productsdialog.h"
#include "catalogue/catalogue.h"
#include "settings/settingsfile.h"
#include "shell/texts.h"
#include "tests/support/privatecluster.h"
#include "windowfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

Product BundleProduct() {
    Product p;
    p.Code = "B-410";
    p.Name = "Лоток";
    p.Customer = "ООО «Ромашка»";
    p.BundleLength = "410";
    p.BundleWidth = "310";
    p.BundleHeight = "100";
    p.BundleKg = "12.5";
    p.PalletName = "EUR 2";
    p.PalletLength = "1200";
    p.PalletWidth = "1000";
    p.TareKg = "33";
    p.MaxHeight = "1600";
    p.HeightIncludesPallet = false;
    p.LengthOverhang = "20";
    p.WidthOverhang = "0";
    p.DrawingColour = MakeColour(0x80, 0x40, 0x20);
    return p;
}

Product BoxProduct() {
    Product p;
    p.Code = "A-1507";
    p.Name = "Ящик 400";
    p.Customer = "ЗАО Север";
    p.BoxLength = "400";
    p.BoxWidth = "300";
    p.BoxHeight = "200";
    p.FluteProfile = "C - 3.7";
    p.BoxesPerBundle = "10";
    p.BoxGrams = "350";
    p.PalletLength = "1200";
    p.PalletWidth = "800";
    p.MaxHeight = "1800";
    p.LengthOverhang = "0";
    p.WidthOverhang = "30";
    return p;
}

// Plays the user on the next dialog the window or the catalogue dialog runs, if it is a `D`.
template <class D> void Queue(FakeDesktop& desktop, std::function<void(D&)> play) {
    desktop.dialogScripts.push_back([play = std::move(play)](QDialog& dialog) {
        auto* wanted = dynamic_cast<D*>(&dialog);
        if (!wanted) {
            ADD_FAILURE() << "another dialog ran: " << dialog.windowTitle().toStdString();
            return static_cast<int>(QDialog::Rejected);
        }
        play(*wanted);
        return wanted->result();
    });
}

// The codes the list shows, top to bottom.
std::vector<std::string> ListedCodes(const ProductsDialog& dialog) {
    std::vector<std::string> codes;
    const QAbstractItemModel& list = *dialog.Table->model();
    for (int row = 0; row < list.rowCount(); ++row)
        codes.push_back(list.index(row, 0).data().toString().toStdString());
    return codes;
}

void SelectCode(ProductsDialog& dialog, const std::string& code) {
    const QAbstractItemModel& list = *dialog.Table->model();
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.index(row, 0).data().toString().toStdString() == code) {
            dialog.Table->selectRow(row);
            return;
        }
    ADD_FAILURE() << "no row " << code;
}

class Products : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The user's own catalogue is never opened: the default path leads into the test's
        // folder.
        path = Catalogue::DefaultPath();
        ASSERT_EQ(path, dir.filePath("data/stowly/catalogue.sqlite").toStdString());
    }

    void Store(const std::vector<Product>& products) {
        Catalogue(path, CatalogueAccess::Change).SaveAll(products);
    }
    std::optional<Product> Stored(const std::string& code) const {
        return Catalogue(path, CatalogueAccess::Read).Find(code);
    }
    // Opens "Изделия…" and plays the user on it; the window's error reports must stay empty.
    void InDialog(TSDIAppForm& form, std::function<void(ProductsDialog&)> play) {
        Queue<ProductsDialog>(desktop, std::move(play));
        form.N30->trigger();
        EXPECT_TRUE(desktop.dialogScripts.empty()) << "a dialog the test expected did not run";
    }
    std::string Errors() const { return desktop.errors.join('\n').toStdString(); }

    // Types a product into the window as a planner would, and calculates as "Расчет пачки"
    // and "Расчет" would.
    void TypeProduct(TSDIAppForm& form, const Product& p) {
        const std::pair<QLineEdit*, const std::string*> typed[] = {
            {form.MaskEdit1, &p.BundleLength},    {form.MaskEdit2, &p.BundleWidth},
            {form.MaskEdit3, &p.BundleHeight},    {form.MaskEdit9, &p.BoxLength},
            {form.MaskEdit10, &p.BoxWidth},       {form.MaskEdit11, &p.BoxHeight},
            {form.MaskEdit12, &p.BoxesPerBundle}, {form.MaskEdit4, &p.PalletLength},
            {form.MaskEdit5, &p.PalletWidth},     {form.MaskEdit6, &p.MaxHeight},
            {form.MaskEdit7, &p.LengthOverhang},  {form.MaskEdit8, &p.WidthOverhang},
        };
        for (const auto& [field, text] : typed)
            field->setText(QString::fromStdString(*text));
        if (!p.FluteProfile.empty())
            form.ComboBox1->setEditText(QString::fromStdString(p.FluteProfile));
        form.cxCheckBox1->setChecked(p.HeightIncludesPallet);
        form.cxColorComboBox1->SetSelectedColour(p.DrawingColour);
        desktop.editedWeights = WeightFields{p.BoxGrams, p.BundleKg, p.TareKg, ""};
        form.N20->trigger();
        if (p.HasBox())
            form.Button2->click();
        form.Button1->click();
    }

    // Every input field, the flag, the profile and the colour; then every result line.
    static std::vector<QString> Shown(const TSDIAppForm& form) {
        std::vector<QString> shown;
        for (const QLineEdit* field :
             {form.MaskEdit1, form.MaskEdit2, form.MaskEdit3, form.MaskEdit13, form.MaskEdit4,
              form.MaskEdit5, form.MaskEdit6, form.MaskEdit7, form.MaskEdit8, form.MaskEdit9,
              form.MaskEdit10, form.MaskEdit11, form.MaskEdit14, form.MaskEdit12})
            shown.push_back(field->text());
        shown.push_back(form.cxCheckBox1->isChecked() ? "с поддоном" : "без поддона");
        shown.push_back(form.ComboBox1->currentText());
        shown.push_back(QString::number(form.cxColorComboBox1->SelectedColour()));
        for (const QLabel* line :
             {form.Label10, form.Label11, form.Label12, form.Label19, form.Label23})
            shown.push_back(line->text());
        return shown;
    }

    std::string path;
};

// How the planner picks the product in the list.
enum class Pick { ChooseButton, DoubleClick, EnterInSearch, EnterInList };

struct Choice {
    const char* Name;
    Product Chosen;
    Pick How;
};

TEST_F(Products, ChosenProductFillsTheFieldsAndCalculatesAsTypingItWould) {
    const Choice cases[] = {
        {"bundle, by the button", BundleProduct(), Pick::ChooseButton},
        {"box, by a double click", BoxProduct(), Pick::DoubleClick},
        {"bundle, Enter after the code is searched", BundleProduct(), Pick::EnterInSearch},
        {"box, Enter in the list", BoxProduct(), Pick::EnterInList},
    };
    Store({BundleProduct(), BoxProduct()});
    for (const Choice& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto typed = Start();
        TypeProduct(*typed, c.Chosen);
        ASSERT_EQ(Errors(), "");
        ASSERT_FALSE(typed->Label10->text().isEmpty());

        const auto chosen = Start();
        // Inputs of another product before: the product's own replace them, both groups.
        for (QLineEdit* field :
             {chosen->MaskEdit1, chosen->MaskEdit2, chosen->MaskEdit3, chosen->MaskEdit9,
              chosen->MaskEdit10, chosen->MaskEdit11, chosen->MaskEdit12, chosen->MaskEdit7})
            field->setText("7");
        InDialog(*chosen, [&](ProductsDialog& dialog) {
            dialog.show();
            switch (c.How) {
            case Pick::ChooseButton:
                SelectCode(dialog, c.Chosen.Code);
                dialog.ChooseButton->click();
                break;
            case Pick::DoubleClick: {
                SelectCode(dialog, c.Chosen.Code);
                const QPoint cell = dialog.Table
                                        ->visualRect(dialog.Table->model()->index(
                                            dialog.Table->currentIndex().row(), 1))
                                        .center();
                // The first click of the two is a click of its own, as the desktop sends it.
                QTest::mouseClick(dialog.Table->viewport(), Qt::LeftButton, {}, cell);
                QTest::mouseDClick(dialog.Table->viewport(), Qt::LeftButton, {}, cell);
                break;
            }
            case Pick::EnterInSearch:
                QTest::keyClicks(dialog.Search, QString::fromStdString(c.Chosen.Code));
                QTest::keyClick(dialog.Search, Qt::Key_Return);
                break;
            case Pick::EnterInList:
                SelectCode(dialog, c.Chosen.Code);
                dialog.Table->setFocus();
                QTest::keyClick(dialog.Table, Qt::Key_Return);
                break;
            }
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        });
        ASSERT_EQ(Errors(), "");
        EXPECT_FALSE(chosen->ResultsStale());
        EXPECT_EQ(Shown(*chosen), Shown(*typed));
        EXPECT_EQ(chosen->Image2->Image(), typed->Image2->Image());
    }
}

TEST_F(Products, InputsSavedAsAProductComeBackEqual) {
    const auto form = Start();
    const PalletPreset& eur2 = StandardPallets()[1];
    ASSERT_EQ(eur2.Name, "EUR 2");
    form->ChoosePallet(eur2);
    Product typed = BoxProduct();
    typed.PalletLength = "1200";
    typed.PalletWidth = "1000";
    typed.TareKg = "33";
    typed.HeightIncludesPallet = false;
    typed.DrawingColour = MakeColour(0x10, 0x20, 0x30);
    TypeProduct(*form, typed);
    ASSERT_EQ(Errors(), "");

    Product expected = typed;
    expected.Code = "A-2000";
    expected.Name = "Ящик «Север»";
    expected.Customer = "ЗАО Север";
    expected.PalletName = "EUR 2";
    InDialog(*form, [&](ProductsDialog& dialog) {
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            // The form shows the window's inputs, waiting for a code.
            EXPECT_EQ(product.Field(&Product::Code)->text(), "");
            EXPECT_EQ(product.Field(&Product::BoxHeight)->text(), "200");
            EXPECT_EQ(product.Field(&Product::PalletName)->text(), "EUR 2");
            product.Field(&Product::Code)->setText("A-2000");
            product.Field(&Product::Name)->setText(QString::fromStdString(expected.Name));
            product.Field(&Product::Customer)->setText(QString::fromStdString(expected.Customer));
            product.accept();
        });
        dialog.SaveCurrentButton->click();
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"A-2000"});
    });
    ASSERT_EQ(Errors(), "");
    EXPECT_EQ(Stored("A-2000"), expected);

    // Chosen in another window and saved again from it, it is the same product.
    const auto again = Start();
    InDialog(*again, [&](ProductsDialog& dialog) {
        SelectCode(dialog, "A-2000");
        dialog.ChooseButton->click();
    });
    EXPECT_EQ(Shown(*again), Shown(*form));
    InDialog(*again, [&](ProductsDialog& dialog) {
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            product.Field(&Product::Code)->setText("A-2001");
            product.accept();
        });
        dialog.SaveCurrentButton->click();
    });
    Product back = expected;
    back.Code = "A-2001";
    back.Name = back.Customer = "";
    EXPECT_EQ(Stored("A-2001"), back);
    ASSERT_EQ(Errors(), "");

    // A pallet side typed by hand is no longer the pallet chosen by name.
    again->MaskEdit4->setText("1190");
    InDialog(*again, [&](ProductsDialog& dialog) {
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            EXPECT_EQ(product.Field(&Product::PalletName)->text(), "");
            EXPECT_EQ(product.Field(&Product::PalletLength)->text(), "1190");
            product.reject();
        });
        dialog.SaveCurrentButton->click();
    });
}

TEST_F(Products, ATakenCodeIsReplacedOnlyWhenTheUserSaysSo) {
    Store({BundleProduct()});
    const auto form = Start();
    TypeProduct(*form, BoxProduct());
    const auto saveAs = [&](bool answer) {
        desktop.confirmAnswer = answer;
        InDialog(*form, [&](ProductsDialog& dialog) {
            Queue<ProductForm>(desktop, [&](ProductForm& product) {
                product.Field(&Product::Code)->setText("B-410");
                product.accept();
            });
            // A no gives the form back with what was typed, to take another code.
            if (!answer)
                Queue<ProductForm>(desktop, [&](ProductForm& product) {
                    EXPECT_EQ(product.Field(&Product::Code)->text(), "B-410");
                    product.reject();
                });
            dialog.SaveCurrentButton->click();
        });
    };
    saveAs(false);
    ASSERT_EQ(desktop.questions.size(), 1);
    EXPECT_EQ(desktop.questions[0].toStdString(), Texts::Products::ReplaceQuestion("B-410"));
    EXPECT_EQ(Stored("B-410"), BundleProduct());
    saveAs(true);
    EXPECT_EQ(desktop.questions.size(), 2);
    ASSERT_TRUE(Stored("B-410"));
    EXPECT_EQ(Stored("B-410")->BoxLength, "400");
    EXPECT_EQ(Stored("B-410")->BundleLength, "");
    EXPECT_EQ(Errors(), "");
}

TEST_F(Products, SearchFiltersTheListAsItIsTyped) {
    Product third = BundleProduct();
    third.Code = "C-3";
    third.Name = "Гофроящик";
    third.Customer = "ИП Иванов";
    Store({BundleProduct(), BoxProduct(), third});
    struct Search {
        QString Typed;
        std::vector<std::string> Listed;
    };
    const Search cases[] = {
        {"", {"A-1507", "B-410", "C-3"}},
        {"a-15", {"A-1507"}},        // the code, in any letter case
        {"ящик", {"A-1507", "C-3"}}, // the name
        {"ромаш", {"B-410"}},        // the customer
        {"нет такого", {}},
    };
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        for (const Search& s : cases) {
            SCOPED_TRACE(s.Typed.toStdString());
            dialog.Search->clear();
            // Typed letter by letter, as the user does; Cyrillic goes in as key events.
            for (const QChar letter : s.Typed)
                QTest::sendKeyEvent(QTest::Click, dialog.Search, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
            EXPECT_EQ(dialog.Search->text(), s.Typed);
            EXPECT_EQ(ListedCodes(dialog), s.Listed);
            // The first product found is selected, ready for Enter.
            EXPECT_EQ(dialog.ChooseButton->isEnabled(), !s.Listed.empty());
        }
        EXPECT_EQ(dialog.Status->text().toStdString(), Texts::Products::Count(0, true));
    });
    EXPECT_EQ(Errors(), "");
}

TEST_F(Products, EditAndDeleteChangeTheFile) {
    Store({BundleProduct(), BoxProduct()});
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        SelectCode(dialog, "B-410");
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            EXPECT_EQ(product.Field(&Product::Name)->text(), "Лоток");
            EXPECT_FALSE(product.HeightIncludesPallet->isChecked());
            product.Field(&Product::Code)->setText("B-411");
            product.Field(&Product::MaxHeight)->setText("1500");
            product.HeightIncludesPallet->setChecked(true);
            product.accept();
        });
        dialog.EditButton->click();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-411"}));

        SelectCode(dialog, "A-1507");
        desktop.confirmAnswer = false;
        dialog.RemoveButton->click();
        EXPECT_EQ(ListedCodes(dialog).size(), 2u);
        desktop.confirmAnswer = true;
        dialog.RemoveButton->click();
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"B-411"});
    });
    ASSERT_EQ(Errors(), "");
    Product edited = BundleProduct();
    edited.Code = "B-411";
    edited.MaxHeight = "1500";
    edited.HeightIncludesPallet = true;
    EXPECT_EQ(Stored("B-411"), edited);
    EXPECT_EQ(Stored("B-410"), std::nullopt) << "the old code stays behind";
    EXPECT_EQ(Stored("A-1507"), std::nullopt);
    ASSERT_EQ(desktop.questions.size(), 2);
    EXPECT_EQ(desktop.questions[0].toStdString(),
              Texts::Products::RemoveQuestion("A-1507", "Ящик 400"));
}

// Another planner saves the product while this one has it in the form: this one's save is
// refused in the window's words, the other's change stays and the list shows it.
TEST_F(Products, AProductChangedByAnotherPlannerWhileInTheFormIsNotSavedOver) {
    Store({BundleProduct(), BoxProduct()});
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        SelectCode(dialog, "B-410");
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            Product other = *Stored("B-410");
            other.Name = "Лоток другого планировщика";
            Catalogue(path, CatalogueAccess::Change).Save(other);
            product.Field(&Product::Name)->setText("Лоток мой");
            product.accept();
        });
        dialog.EditButton->click();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
        EXPECT_EQ(dialog.Table->model()->index(1, 1).data().toString().toStdString(),
                  "Лоток другого планировщика");
    });
    EXPECT_NE(Errors().find(Texts::Catalogue::Conflict("B-410")), std::string::npos) << Errors();
    EXPECT_EQ(Stored("B-410")->Name, "Лоток другого планировщика");
}

TEST_F(Products, AMissingCatalogueIsAnEmptyListMadeByTheFirstProductAdded) {
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        EXPECT_EQ(dialog.Table->model()->rowCount(), 0);
        EXPECT_EQ(dialog.Status->text().toStdString(), Texts::Products::Empty);
        EXPECT_FALSE(dialog.ChooseButton->isEnabled());
        dialog.reject();
    });
    EXPECT_FALSE(std::filesystem::exists(path)) << "looking made the file";

    InDialog(*form, [&](ProductsDialog& dialog) {
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            // A new product starts from the inputs a calculation starts with, the window's
            // default flute profile among them.
            EXPECT_EQ(product.Field(&Product::PalletLength)->text(), "1200");
            EXPECT_EQ(product.FluteProfile->currentText().toStdString(),
                      CalculationInputs{}.FluteProfile);
            product.Field(&Product::Code)->setText("N-1");
            for (auto member :
                 {&Product::BundleLength, &Product::BundleWidth, &Product::BundleHeight})
                product.Field(member)->setText("300");
            product.accept();
        });
        dialog.AddButton->click();
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"N-1"});
    });
    EXPECT_EQ(Errors(), "");
    ASSERT_TRUE(Stored("N-1"));
    EXPECT_EQ(Stored("N-1")->BundleHeight, "300");
}

// A product that would not calculate: the form stays open with the reason in Russian, naming
// the field, which gets the focus with its text selected; nothing reaches the file.
struct Refused {
    const char* Name;
    std::string Product::*Member;
    const char* Text;
    const char* Says;
};

TEST_F(Products, AProductThatWouldNotCalculateIsRefusedNamingItsField) {
    Store({BoxProduct()});
    const std::string before = Bytes(path);
    const Refused cases[] = {
        {"no code", &Product::Code, "", "Код: у изделия должен быть код"},
        {"a box size that is no number", &Product::BoxLength, "40a0",
         "Длина ящика, мм: '40a0': не целое число"},
        {"a box without its length", &Product::BoxLength, "",
         "Длина ящика, мм: нужны длина, ширина и высота ящика"},
        {"no boxes per bundle", &Product::BoxesPerBundle, "",
         "Количество в пачке, шт.: для ящика нужно количество ящиков в пачке"},
        {"a weight below 0", &Product::BoxGrams, "-5",
         "Масса ящика, г: '-5': масса должна быть числом не меньше 0"},
        {"an overhang that is no number", &Product::WidthOverhang, "ten",
         "Макс. свес по ширине, мм: 'ten': не целое число"},
        {"a negative height", &Product::MaxHeight, "-1800",
         "Макс. высота укладки, мм: '-1800': должно быть больше 0"},
        {"a negative overhang", &Product::LengthOverhang, "-50",
         "Макс. свес по длине, мм: '-50': не может быть меньше 0"},
        {"a pallet no one knows", &Product::PalletName, "ЕВРО",
         "Название поддона: 'ЕВРО': такого поддона нет ни среди стандартных, ни среди своих"},
        {"a bundle wider than its pallet", &Product::PalletWidth, "250",
         "Длина ящика, мм: пачка не помещается на поддон"},
    };
    const auto form = Start();
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.Name);
        InDialog(*form, [&](ProductsDialog& dialog) {
            SelectCode(dialog, "A-1507");
            Queue<ProductForm>(desktop, [&](ProductForm& product) {
                product.show();
                product.Field(c.Member)->setText(QString::fromUtf8(c.Text));
                product.Field(&Product::Code)->setFocus();
                product.accept();
                EXPECT_NE(product.result(), QDialog::Accepted);
                EXPECT_FALSE(product.Problem->isHidden());
                EXPECT_EQ(product.Problem->text().toStdString(), c.Says);
                // The reason's field is pointed at, ready to be typed over.
                QLineEdit* atFault = c.Member == &Product::PalletWidth
                                         ? product.Field(&Product::BoxLength)
                                         : product.Field(c.Member);
                EXPECT_EQ(product.focusWidget(), atFault);
                EXPECT_EQ(atFault->selectedText(), atFault->text());
                // Put right, the same form takes it.
                product.Field(c.Member)->setText(QString::fromStdString(BoxProduct().*c.Member));
                EXPECT_TRUE(product.Check());
                EXPECT_TRUE(product.Problem->isHidden());
                product.reject();
            });
            dialog.EditButton->click();
        });
    }
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Bytes(path), before);
}

// "Загрузить из CSV…" stores a products file as stowly-cli's --import-products stores it: every
// product, with the reader's own values; a file with a row the reader refuses (a bundle no
// pallet holds, a colour that is none) stores nothing and says each such row.
TEST_F(Products, AProductsFileIsImportedWholeOrNotAtAll) {
    const std::string header = "\xEF\xBB\xBF"
                               "code;name;customer;bundle_length;bundle_width;bundle_height;"
                               "pallet_name;pallet_length;pallet_width;max_height;colour\n";
    const std::string good = "L-410;Лоток 410;АО Север;410;310;100;EUR 2;1200;1000;1800;#80C0FF\n"
                             "L-500;Лоток 500;АО Север;500;300;120;;1200;800;2000;#C0C0C0\n";
    const std::string bad = "B-9;Лист;;2010;1414;100;EUR;1200;800;2000;#C0C0C0\n"
                            "B-10;Лист;;600;400;100;;1200;800;2000;синий\n";
    const QString goodFile = dir.filePath("good.csv"), badFile = dir.filePath("bad.csv");
    std::ofstream(goodFile.toStdString(), std::ios::binary) << header << good;
    std::ofstream(badFile.toStdString(), std::ios::binary) << header << good << bad;
    Store({BoxProduct()});
    const std::string before = Bytes(path);
    const auto form = Start();

    desktop.openPath = badFile;
    InDialog(*form, [&](ProductsDialog& dialog) {
        ASSERT_TRUE(dialog.ImportButton->isEnabled());
        dialog.ImportButton->click();
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"A-1507"});
    });
    ASSERT_EQ(desktop.errors.size(), 1);
    const std::string refusal = desktop.errors.front().toStdString();
    for (const char* words : {"Изделия не загружены", "строка 4", "пачка не помещается на поддон",
                              "строка 5", "синий", "нужен цвет в виде #RRGGBB"})
        EXPECT_NE(refusal.find(words), std::string::npos) << words << "\n" << refusal;
    EXPECT_EQ(Bytes(path), before);

    desktop.errors.clear();
    desktop.openPath = goodFile;
    InDialog(*form, [&](ProductsDialog& dialog) {
        dialog.ImportButton->click();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "L-410", "L-500"}));
        EXPECT_NE(dialog.Status->text().toStdString().find("Загружено из файла: 2 изделия."),
                  std::string::npos)
            << dialog.Status->text().toStdString();
    });
    EXPECT_EQ(Errors(), "");
    const std::optional<Product> stored = Stored("L-410");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Лоток 410");
    EXPECT_EQ(stored->PalletName, "EUR 2");
    EXPECT_EQ(stored->MaxHeight, "1800");
    EXPECT_EQ(stored->DrawingColour, MakeColour(0x80, 0xC0, 0xFF));
    EXPECT_EQ(desktop.openFilters.back().toStdString(), Texts::Products::ImportFilter);

    // Cancelled, it does nothing.
    desktop.openPath.reset();
    const std::string imported = Bytes(path);
    InDialog(*form, [&](ProductsDialog& dialog) { dialog.ImportButton->click(); });
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(Bytes(path), imported);
}

// After a box product is chosen, the boxes of an order typed and Enter give the order's pallets
// at once, as stowly-cli --product … --boxes does, where "Расчет" alone would not count them.
TEST_F(Products, BoxesTypedAfterABoxProductAndEnterGiveThePallets) {
    Store({BoxProduct()});
    const auto chosen = [&] {
        auto form = Start();
        InDialog(*form, [&](ProductsDialog& dialog) {
            SelectCode(dialog, "A-1507");
            dialog.ChooseButton->click();
        });
        form->MaskEdit14->setText("1001");
        return form;
    };
    // The two steps a planner knows: "Расчет пачки", then "Расчет".
    const auto stepped = chosen();
    stepped->Button2->click();
    stepped->Button1->click();
    ASSERT_EQ(Errors(), "");
    ASSERT_FALSE(stepped->Label19->isHidden());

    const auto entered = chosen();
    QTest::keyClick(entered->MaskEdit14, Qt::Key_Return);
    ASSERT_EQ(Errors(), "");
    // 10 boxes a bundle: 101 bundles.
    EXPECT_EQ(entered->MaskEdit13->text(), "101");
    EXPECT_FALSE(entered->Label19->isHidden());
    EXPECT_EQ(entered->Label19->text(), stepped->Label19->text());
    EXPECT_EQ(Shown(*entered), Shown(*stepped));
    EXPECT_FALSE(entered->ResultsStale());
}

// "Этикетки…" after a product is chosen offers its code, its name and its customer; another
// product chosen offers that one's.
TEST_F(Products, TheLabelsOfferTheProductChosen) {
    Store({BundleProduct(), BoxProduct()});
    const auto form = Start();
    for (const Product& product : {BundleProduct(), BoxProduct()}) {
        SCOPED_TRACE(product.Code);
        InDialog(*form, [&](ProductsDialog& dialog) {
            SelectCode(dialog, product.Code);
            dialog.ChooseButton->click();
        });
        form->N29->trigger();
        ASSERT_EQ(Errors(), "");
        ASSERT_FALSE(desktop.labelsShown.empty());
        const LabelOrder& offered = desktop.labelsShown.back().Order;
        EXPECT_EQ(offered.ProductCode, product.Code);
        EXPECT_EQ(offered.ProductName, product.Name);
        EXPECT_EQ(offered.Customer, product.Customer);
    }
}

// A catalogue the window must not write: the catalogue's own message in the error report, the
// file as it was.
struct Unusable {
    const char* Name;
    std::function<void(const std::string& path)> Spoil;
    const char* Reason;
};

TEST_F(Products, ACatalogueThatCannotBeReadIsReportedAndLeftAsItWas) {
    const Unusable cases[] = {
        {"damaged",
         [](const std::string& p) {
             std::string bytes = Bytes(p);
             for (std::size_t i = 0; i < 100; ++i)
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
             std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
         },
         Texts::Catalogue::Damaged},
        {"text",
         [](const std::string& p) {
             std::ofstream(p, std::ios::binary | std::ios::trunc) << "code;name\nA-1;Ящик\n";
         },
         Texts::Catalogue::Damaged},
    };
    for (const Unusable& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove(path);
        Store({BoxProduct()});
        c.Spoil(path);
        const std::string before = Bytes(path);
        desktop.errors.clear();
        const auto form = Start();
        // The dialog opens on no list, saying why, so that another catalogue can be chosen.
        InDialog(*form, [&](ProductsDialog& dialog) {
            EXPECT_EQ(dialog.Table->model()->rowCount(), 0);
            EXPECT_EQ(dialog.Problem->text().toStdString(),
                      Texts::Products::NotRead(Texts::Catalogue::NotOpened(path, c.Reason)));
            EXPECT_FALSE(dialog.Problem->isHidden());
            EXPECT_FALSE(dialog.AddButton->isEnabled());
            EXPECT_FALSE(dialog.SaveCurrentButton->isEnabled());
        });
        EXPECT_EQ(Errors(), "");
        EXPECT_EQ(Bytes(path), before);
    }
}

TEST_F(Products, AReadOnlyCatalogueIsListedAndChosenFromButNeverWritten) {
    Store({BoxProduct(), BundleProduct()});
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = Bytes(path);
    const std::string refusal =
        "Каталог '" + path + "': файл только для чтения, сохранить в нем ничего нельзя.";
    const auto form = Start();
    TypeProduct(*form, BoxProduct());
    InDialog(*form, [&](ProductsDialog& dialog) {
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            product.Field(&Product::Code)->setText("N-1");
            product.accept();
        });
        dialog.SaveCurrentButton->click();
        SelectCode(dialog, "B-410");
        desktop.confirmAnswer = true;
        dialog.RemoveButton->click();
        ASSERT_EQ(desktop.errors.size(), 2);
        for (const QString& error : desktop.errors)
            EXPECT_EQ(error.toStdString(), refusal);
        // The dialog goes on as it was: the list, and a product chosen from it.
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
        SelectCode(dialog, "B-410");
        dialog.ChooseButton->click();
    });
    EXPECT_EQ(form->MaskEdit1->text(), "410");
    EXPECT_FALSE(form->Label10->text().isEmpty());
    EXPECT_EQ(desktop.errors.size(), 2);
    EXPECT_EQ(Bytes(path), before);
}

// The form shows the numbers as the user writes them and hands them to the catalogue with a
// point; the box's and the bundle's weight exclude each other as in "Масса…".
TEST(ProductFormTest, WritesNumbersInTheUsersNotationAndKeepsThemWithAPoint) {
    FakeDesktop desktop;
    Product product = BoxProduct();
    product.TareKg = "33.5";
    ProductForm form(Texts::Products::EditTitle, product, ',', desktop);
    EXPECT_EQ(form.Field(&Product::TareKg)->text(), "33,5");
    EXPECT_EQ(form.Field(&Product::BoxGrams)->text(), "350");
    EXPECT_EQ(form.FluteProfile->currentText(), "C - 3.7");
    QTest::keyClicks(form.Field(&Product::BundleKg), "4,25");
    EXPECT_EQ(form.Field(&Product::BoxGrams)->text(), "");
    form.Field(&Product::Name)->setText("  Ящик 400 ");
    const Product edited = form.Edited();
    EXPECT_EQ(edited.TareKg, "33.5");
    EXPECT_EQ(edited.BundleKg, "4.25");
    EXPECT_EQ(edited.BoxGrams, "");
    EXPECT_EQ(edited.Name, "Ящик 400");
    EXPECT_TRUE(form.Check()) << form.Problem->text().toStdString();
}

// A bundle product has no profile of its own; the form offers the window's default one, ready
// for a box, and stores it only with a box.
TEST(ProductFormTest, StartsWithTheWindowsDefaultProfileAndKeepsItOnlyWithABox) {
    FakeDesktop desktop;
    ProductForm form(Texts::Products::EditTitle, BundleProduct(), '.', desktop);
    EXPECT_EQ(form.FluteProfile->currentText(), "B - 3.1");
    EXPECT_EQ(form.Edited().FluteProfile, "");
    EXPECT_TRUE(form.Check()) << form.Problem->text().toStdString();
    form.Field(&Product::BundleKg)->clear();
    form.Field(&Product::BoxLength)->setText("400");
    form.Field(&Product::BoxWidth)->setText("300");
    form.Field(&Product::BoxHeight)->setText("200");
    form.Field(&Product::BoxesPerBundle)->setText("10");
    EXPECT_TRUE(form.Check()) << form.Problem->text().toStdString();
    EXPECT_EQ(form.Edited().FluteProfile, "B - 3.1");
}

// With the desktop's decimal comma the form quotes a refused text as the planner typed it; a
// profile that gives no thickness is pointed at in the profile's own field.
TEST(ProductFormTest, QuotesTheTextAsTypedAndPointsAtTheProfile) {
    FakeDesktop desktop;
    ProductForm form(Texts::Products::EditTitle, BoxProduct(), ',', desktop);
    form.show();
    form.Field(&Product::MaxHeight)->setText("-1800,5");
    EXPECT_FALSE(form.Check());
    EXPECT_EQ(form.Problem->text().toStdString(),
              "Макс. высота укладки, мм: '-1800,5': должно быть больше 0");
    form.Field(&Product::MaxHeight)->setText("1800");
    form.FluteProfile->setEditText("B");
    EXPECT_FALSE(form.Check());
    EXPECT_EQ(form.Problem->text().toStdString(),
              "Высота гофра, мм: 'B': не дает толщины гофрокартона; нужна высота гофра, "
              "например B - 3.1");
    EXPECT_EQ(form.focusWidget(), form.FluteProfile);
    EXPECT_EQ(form.FluteProfile->lineEdit()->selectedText(), "B");
}

// A product whose box the planner takes away in the form keeps no box weight: the form refuses
// it at the weight's field rather than store a weight no bundle has.
TEST_F(Products, ABoxWeightGoesOnlyWithABox) {
    const auto form = Start();
    TypeProduct(*form, BoxProduct());
    ASSERT_EQ(Errors(), "");
    InDialog(*form, [&](ProductsDialog& dialog) {
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            product.show();
            product.Field(&Product::Code)->setText("B-1");
            for (auto member : {&Product::BoxLength, &Product::BoxWidth, &Product::BoxHeight,
                                &Product::BoxesPerBundle})
                product.Field(member)->clear();
            for (auto member :
                 {&Product::BundleLength, &Product::BundleWidth, &Product::BundleHeight})
                product.Field(member)->setText("300");
            product.accept();
            EXPECT_NE(product.result(), QDialog::Accepted);
            EXPECT_EQ(product.Problem->text().toStdString(),
                      "Масса ящика, г: масса ящика бывает только у изделия с ящиком; для пачки "
                      "укажите массу пачки");
            EXPECT_EQ(product.focusWidget(), product.Field(&Product::BoxGrams));
            QTest::keyClicks(product.Field(&Product::BundleKg), "2.5");
            product.accept();
            EXPECT_EQ(product.Problem->text().toStdString(), "");
            EXPECT_EQ(product.result(), QDialog::Accepted);
        });
        dialog.SaveCurrentButton->click();
    });
    ASSERT_EQ(Errors(), "");
    ASSERT_TRUE(Stored("B-1"));
    EXPECT_EQ(Stored("B-1")->BoxGrams, "");
    EXPECT_EQ(Stored("B-1")->BundleKg, "2.5");
}

// The list and the form write every number with the window's decimal mark, whichever mark the
// product was typed or imported with.
TEST_F(Products, NumbersShowWithTheWindowsDecimalMark) {
    Product comma = BundleProduct();
    comma.BundleKg = "9,5";
    comma.TareKg = "33,5";
    Store({comma});
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        const QAbstractItemModel& list = *dialog.Table->model();
        EXPECT_EQ(list.index(0, 6).data().toString(), "пачка 9.5 кг");
        SelectCode(dialog, "B-410");
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            EXPECT_EQ(product.Field(&Product::TareKg)->text(), "33.5");
            product.reject();
        });
        dialog.EditButton->click();
        dialog.reject();
    });
}

// Where the catalogue is, in "Изделия…": another one is listed at once and kept in the settings
// file, and one button brings the planner's own file back.
TEST_F(Products, AnotherCatalogueIsListedKeptAndLeftWithOneButton) {
    Store({BoxProduct()});
    const std::string other = dir.filePath("plant/catalogue.sqlite").toStdString();
    Catalogue(other, CatalogueAccess::Change).SaveAll({BundleProduct()});
    const std::string settings = dir.filePath("stowly.ini").toStdString();
    std::ofstream(settings) << "[OVERHANG]\nL=0\nB=0\n";
    const auto form = Start();
    TypeProduct(*form, BoxProduct());
    InDialog(*form, [&](ProductsDialog& dialog) {
        EXPECT_EQ(dialog.Location->text(), "");
        EXPECT_EQ(dialog.Where->text().toStdString(), Texts::Products::File(path));
        dialog.Location->setText(QString::fromStdString("sqlite:" + other));
        QTest::keyClick(dialog.Location, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), 0) << "Enter in the field chose a product";
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"B-410"});
        EXPECT_EQ(dialog.Where->text().toStdString(), Texts::Products::File(other));
        EXPECT_EQ(LoadCatalogueSetting(settings), "sqlite:" + other);
        // A product added goes where the list comes from.
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            product.Field(&Product::Code)->setText("N-1");
            product.accept();
        });
        dialog.SaveCurrentButton->click();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"B-410", "N-1"}));
    });
    ASSERT_EQ(Errors(), "");
    EXPECT_TRUE(StoredProduct(other, "N-1"));
    EXPECT_FALSE(Stored("N-1"));
    // The next window starts on the catalogue kept.
    const auto again = Start();
    InDialog(*again, [&](ProductsDialog& dialog) {
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"B-410", "N-1"}));
        dialog.OwnButton->click();
        EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"A-1507"});
        EXPECT_EQ(dialog.Location->text(), "");
    });
    ASSERT_EQ(Errors(), "");
    EXPECT_EQ(LoadCatalogueSetting(settings), "");
}

struct Unopened {
    const char* Name;
    std::string Typed;
    std::string Said; // a part of what the dialog says
};

// A name that is none, or a database that does not answer, is said in the dialog in the
// catalogue's words; the catalogue before it stays listed, used and kept, and no password shows.
TEST_F(Products, ACatalogueThatCannotBeOpenedIsSaidAndTheOneBeforeStays) {
    namespace C = Texts::Catalogue;
    const std::string noServer = dir.filePath("no server").toStdString();
    const Unopened cases[] = {
        {"a port that is no port", "postgresql://planner:secret@db.example:99999/stowly",
         C::BadDatabaseName("postgresql://planner:***@db.example:99999/stowly", C::BadPort)},
        {"no database", "host=/run/postgresql user=planner password='se cret'",
         C::BadDatabaseName("host=/run/postgresql user=planner password=***", C::NoDatabase)},
        {"a server that does not answer",
         "host='" + noServer + "' dbname=stowly user=planner password=secret",
         C::NotOpened("host=" + noServer + " dbname=stowly user=planner", "")},
    };
    Store({BoxProduct()});
    const std::string settings = dir.filePath("stowly.ini").toStdString();
    const std::string kept = "[OVERHANG]\nL=0\nB=0\n";
    std::ofstream(settings) << kept;
    const auto form = Start();
    for (const Unopened& c : cases) {
        SCOPED_TRACE(c.Name);
        InDialog(*form, [&](ProductsDialog& dialog) {
            dialog.Location->setText(QString::fromStdString(c.Typed));
            dialog.OpenButton->click();
            const std::string said = dialog.Problem->text().toStdString();
            EXPECT_NE(said.find(c.Said), std::string::npos) << said;
            EXPECT_NE(said.find(Texts::Products::NotSwitched("", path)), std::string::npos) << said;
            EXPECT_FALSE(dialog.Problem->isHidden());
            EXPECT_EQ(dialog.Location->text().toStdString(), MaskedDatabaseName(c.Typed));
            for (const QString& shown :
                 {dialog.Problem->text(), dialog.Where->text(), dialog.Location->text()})
                EXPECT_FALSE(shown.contains("secret") || shown.contains("se cret"))
                    << shown.toStdString();
            EXPECT_EQ(ListedCodes(dialog), std::vector<std::string>{"A-1507"});
            EXPECT_EQ(dialog.Where->text().toStdString(), Texts::Products::File(path));
            EXPECT_TRUE(dialog.AddButton->isEnabled());
        });
        EXPECT_EQ(Errors(), "");
        EXPECT_EQ(Bytes(settings), kept);
    }
}

// Two windows (or a window and another program) edit the same product: the one that saves
// second is told, its save refused, and the first one's change stays. On SQLite and on a
// PostgreSQL database a plant shares.
class SharedProducts : public Products, public ::testing::WithParamInterface<DatabaseEngine> {
  protected:
    void SetUp() override {
        Products::SetUp();
        if (GetParam() == DatabaseEngine::Postgresql) {
            cluster = PrivateCluster::Shared();
            if (cluster == nullptr)
                GTEST_SKIP() << "no PostgreSQL to test on: " << PrivateCluster::Missing();
            path = cluster->NewDatabase();
            ASSERT_FALSE(path.empty()) << "createdb failed";
        } else {
            path = dir.filePath("shared/catalogue.sqlite").toStdString();
        }
        std::ofstream(dir.filePath("stowly.ini").toStdString())
            << "[PRODUCTS]\nCATALOGUE=" << path << "\n";
        Store({BundleProduct(), BoxProduct()});
    }
    void TearDown() override {
        // A test that stopped the shared server and failed before starting it again leaves it
        // running for the next; on a running server this start does nothing.
        if (cluster != nullptr)
            cluster->Restart();
        Products::TearDown();
    }
    PrivateCluster* cluster = nullptr;
};

TEST_P(SharedProducts, TheSecondWindowToSaveIsToldAndNothingIsLost) {
    const auto first = Start();
    const auto second = Start();
    InDialog(*first, [&](ProductsDialog& dialog) {
        SelectCode(dialog, "B-410");
        Queue<ProductForm>(desktop, [&](ProductForm& product) {
            // While the first window has the product in its form, the second one saves it.
            Queue<ProductsDialog>(desktop, [&](ProductsDialog& other) {
                SelectCode(other, "B-410");
                Queue<ProductForm>(desktop, [](ProductForm& form) {
                    form.Field(&Product::Name)->setText("Лоток второго окна");
                    form.accept();
                });
                other.EditButton->click();
            });
            second->N30->trigger();
            ASSERT_EQ(Errors(), "");
            ASSERT_EQ(Stored("B-410")->Name, "Лоток второго окна");
            product.Field(&Product::Name)->setText("Лоток первого окна");
            product.Field(&Product::MaxHeight)->setText("1500");
            product.accept();
        });
        dialog.EditButton->click();
        EXPECT_EQ(dialog.Table->model()->index(1, 1).data().toString().toStdString(),
                  "Лоток второго окна");
    });
    EXPECT_NE(Errors().find(Texts::Catalogue::Conflict("B-410")), std::string::npos) << Errors();
    EXPECT_EQ(desktop.errors.size(), 1);
    Product kept = BundleProduct();
    kept.Name = "Лоток второго окна";
    std::optional<Product> stored = Stored("B-410");
    ASSERT_TRUE(stored);
    stored->Version = {};
    EXPECT_EQ(stored, kept);
}

// The database goes away while the dialog is open: a change is refused with the reason, the
// dialog and the window go on, and the list comes back with the database.
TEST_P(SharedProducts, ADatabaseGoneMidSessionIsAMessage) {
    if (GetParam() != DatabaseEngine::Postgresql)
        GTEST_SKIP() << "a SQLite file does not go away";
    // The password the name may carry is never shown (the private cluster does not ask for one).
    const std::string withPassword = path + " password=secret";
    std::ofstream(dir.filePath("stowly.ini").toStdString())
        << "[PRODUCTS]\nCATALOGUE=" << withPassword << "\n";
    const auto form = Start();
    InDialog(*form, [&](ProductsDialog& dialog) {
        EXPECT_EQ(dialog.Location->text().toStdString(), path + " password=***");
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
        ASSERT_TRUE(cluster->Stop());
        SelectCode(dialog, "B-410");
        desktop.confirmAnswer = true;
        dialog.RemoveButton->click();
        ASSERT_EQ(desktop.errors.size(), 1);
        EXPECT_NE(Errors().find(Texts::Catalogue::Unreachable("").substr(
                      0, Texts::Catalogue::Unreachable("").find('('))),
                  std::string::npos)
            << Errors();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
    });
    // Opened while the database is away, the dialog says so; "Открыть" lists it once it is back.
    InDialog(*form, [&](ProductsDialog& dialog) {
        EXPECT_EQ(dialog.Table->model()->rowCount(), 0);
        EXPECT_FALSE(dialog.Problem->isHidden());
        EXPECT_FALSE(dialog.AddButton->isEnabled());
        ASSERT_TRUE(cluster->Restart());
        dialog.OpenButton->click();
        EXPECT_TRUE(dialog.Problem->isHidden()) << dialog.Problem->text().toStdString();
        EXPECT_EQ(ListedCodes(dialog), (std::vector<std::string>{"A-1507", "B-410"}));
        EXPECT_TRUE(dialog.AddButton->isEnabled());
    });
    for (const QString& shown : desktop.errors)
        EXPECT_FALSE(shown.contains("secret")) << shown.toStdString();
    EXPECT_NE(Bytes(dir.filePath("stowly.ini").toStdString()).find(withPassword), std::string::npos)
        << "the name kept lost its password";
}

INSTANTIATE_TEST_SUITE_P(Products, SharedProducts,
                         ::testing::Values(DatabaseEngine::Sqlite, DatabaseEngine::Postgresql),
                         [](const auto& info) {
                             return info.param == DatabaseEngine::Sqlite ? "Sqlite" : "Postgresql";
                         });

} // namespace
