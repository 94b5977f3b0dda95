#include "planning/vehicles/vehicles.h"
#include "tests/cli/runreport.h"
#include "tests/report/pdftools.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

namespace {

QJsonObject Trucks(const Outcome& r) {
    EXPECT_EQ(r.status, 0) << r.err;
    return QJsonDocument::fromJson(QByteArray::fromStdString(r.out)).object()["trucks"].toObject();
}

// 600 x 400 x 150 on a euro pallet: 48 bundles, 1950 mm high; 3706 bundles are 78 pallets.
TEST(TruckOptions, TheTrailerTakesThirtyThreeAndTheOrderThreeTrailers) {
    const Outcome r = Report({"600x400x150", "--bundles", "3706", "--truck", "trailer"});
    ASSERT_EQ(r.status, 0) << r.err;
    // After the result lines, the vehicle's.
    EXPECT_NE(r.out.find("На последнем поддоне: 10 пачек.\nМашина: Полуприцеп 13,6 м"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\nНа полу: 33 поддона — 11 рядов вдоль по 3\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nМашин: 3 (последняя: 12 поддонов)\n"), std::string::npos);
}

TEST(TruckOptions, JsonHoldsTheVehicleFigures) {
    const QJsonObject t = Trucks(Report({"600x400x150", "--pallet", "EUR2", "--bundles", "3000",
                                         "--truck", "TRAILER", "--bundle-weight", "20", "--json"}));
    EXPECT_EQ(t["vehicle"].toObject()["lengthMm"], 13600);
    EXPECT_EQ(t["vehicle"].toObject()["payloadKg"], 24000);
    EXPECT_EQ(t["vehicle"].toObject()["clearanceMm"], 50);
    EXPECT_EQ(t["footprint"].toObject()["lengthMm"], 1200);
    EXPECT_EQ(t["footprint"].toObject()["widthMm"], 1000);
    EXPECT_EQ(t["floorPallets"], 26);
    EXPECT_EQ(t["tiers"], 1);
    // 60 bundles of 20 kg on a 33 kg pallet: 1233 kg, 19 of them in 24 t, not 26.
    EXPECT_EQ(t["palletGrossKg"], 1233);
    EXPECT_EQ(t["payloadPallets"], 19);
    EXPECT_EQ(t["palletsPerVehicle"], 19);
    EXPECT_EQ(t["limitedBy"], "payload");
    // 3000 bundles are 50 pallets: 19, 19 and 12.
    EXPECT_EQ(t["orderPallets"], 50);
    EXPECT_EQ(t["vehicles"], 3);
    EXPECT_EQ(t["palletsOnLastVehicle"], 12);
    const QJsonArray rows = t["rows"].toArray();
    ASSERT_EQ(rows.size(), 13);
    for (const QJsonValue& row : rows) {
        EXPECT_EQ(row.toObject()["kind"], "crosswise");
        EXPECT_EQ(row.toObject()["pallets"], 2);
        EXPECT_EQ(row.toObject()["depthMm"], 1000);
    }
    EXPECT_EQ(t["placements"].toArray().size(), 26);
}

TEST(TruckOptions, JsonNamesWhatLimitsTheCount) {
    struct Case {
        std::vector<std::string> Arguments;
        int PerVehicle;
        const char* LimitedBy;
    };
    const Case cases[] = {
        {{"--truck", "trailer", "--stack", "2", "--max-height", "1000"}, 66, "floor"},
        {{"--truck", "mega", "--stack", "2"}, 33, "height"},
        {{"--truck", "trailer", "--bundle-weight", "20", "--max-gross", "1000"}, 24, "payload"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"600x400x150", "--json"};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const QJsonObject t = Trucks(Report(arguments));
        EXPECT_EQ(t["palletsPerVehicle"], c.PerVehicle) << c.LimitedBy;
        EXPECT_EQ(t["limitedBy"], c.LimitedBy);
    }
    // Without a bundle count there is no vehicle count; without --truck no trucks at all.
    const QJsonObject t = Trucks(Report({"600x400x150", "--truck", "swap", "--json"}));
    EXPECT_TRUE(t["vehicles"].isNull());
    EXPECT_TRUE(t["palletsOnLastVehicle"].isNull());
    const Outcome plain = Report({"600x400x150", "--json"});
    EXPECT_TRUE(
        QJsonDocument::fromJson(QByteArray::fromStdString(plain.out)).object()["trucks"].isNull());
}

// Every mistake ends the report with a message naming it: no figures, no file.
TEST(TruckOptions, BadVehiclesGetAClearMessageAndNoFigure) {
    QTemporaryDir dir;
    const std::string plan = dir.filePath("plan.svg").toStdString();
    struct Case {
        std::vector<std::string> Arguments;
        const char* Message;
    };
    const Case cases[] = {
        {{"--truck", "lorry"}, "--truck lorry: no such vehicle (see --list-trucks)"},
        {{"--truck", "0x2480x2700"}, "--truck 0x2480x2700: each size must be above 0"},
        {{"--truck", "-13600x2480x2700"}, "--truck -13600x2480x2700: each size must be above 0"},
        {{"--truck", "13600x2480"}, "--truck 13600x2480: give the inner length x width x height"},
        {{"--truck", "13600x2480x2700:0"}, "the payload after the colon must be a weight above 0"},
        {{"--truck", "trailer", "--stack", "3"}, "--stack 3: give 1 or 2 tiers"},
        {{"--stack", "2"}, "--stack 2: needs --truck"},
        {{"--side-loading"}, "--side-loading: needs --truck"},
        {{"--truck-plan-svg", plan}, "needs --truck"},
        // A vehicle narrower than the pallet either way round.
        {{"--truck", "5000x700x2000"},
         "Поддон с грузом 1200 x 800 мм не помещается на пол машины «5000x700x2000» (5000 x 700 "
         "мм)."},
        {{"--truck", "5000x2400x1500"}, "Поддон с грузом высотой 1950 мм выше машины"},
        {{"--truck", "5000x2400x2500:900", "--bundle-weight", "20"},
         "Поддон с грузом весит 985 кг: больше грузоподъемности машины «5000x2400x2500» (900 кг)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"600x400x150", "--truck-plan-svg", plan};
        arguments.insert(arguments.end(), c.Arguments.begin(), c.Arguments.end());
        const Outcome r = Report(arguments);
        EXPECT_EQ(r.status, 2) << c.Message;
        EXPECT_NE(r.err.find(c.Message), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(plan))) << c.Message;
    }
}

// Ten layers of 215 mm on the pallet: 2300 mm, and a 20-foot box opens 2261 mm high though it
// is 2350 mm inside; from the side its doors play no part.
TEST(TruckOptions, ALoadOverTheDoorsIsRefusedWithTheReason) {
    const Outcome doors = Report({"600x400x215", "--max-height", "2300", "--truck", "20ft"});
    EXPECT_EQ(doors.status, 2);
    EXPECT_NE(doors.err.find("Поддон с грузом высотой 2300 мм не проходит в двери машины "
                             "«Контейнер 20 футов» (проем 2286 x 2261 мм)"),
              std::string::npos)
        << doors.err;
    EXPECT_TRUE(doors.out.empty()) << doors.out;
    const Outcome side =
        Report({"600x400x215", "--max-height", "2300", "--truck", "20ft", "--side-loading"});
    EXPECT_EQ(side.status, 0) << side.err;
}

TEST(TruckOptions, ListTrucksNamesTheStandardVehiclesThenTheOwnOnes) {
    QTemporaryDir dir;
    const std::string settings = dir.filePath("stowly.ini").toStdString();
    std::ofstream(settings)
        << "[OVERHANG]\nL=0\nB=0\n[MYTRUCKS]\nCOUNT=1\nT1=7700;2480;2600;;Фургон\n";
    const Outcome r = Report({"--list-trucks", "--settings", settings});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "trailer — Полуприцеп 13,6 м — 13600 x 2480 x 2700 мм, 24000 кг, зазор 50 мм");
    for (const Vehicle& v : StandardVehicles())
        EXPECT_NE(r.out.find(v.Key + " — " + v.Name + " — "), std::string::npos) << v.Key;
    EXPECT_NE(r.out.find("\nФургон — 7700 x 2480 x 2600 мм\n"), std::string::npos) << r.out;
    // And the own vehicle is one --truck takes, at exactly its sizes.
    const QJsonObject t =
        Trucks(Report({"600x400x150", "--settings", settings, "--truck", "фургон", "--json"}));
    EXPECT_EQ(t["vehicle"].toObject()["clearanceMm"], 0);
    // 5 rows of 3 and 2 of 2 on 7600 of its 7700 mm.
    EXPECT_EQ(t["floorPallets"], 19);
}

TEST(TruckOptions, HelpNamesEveryStandardVehicle) {
    const Outcome r = Report({"--help"});
    for (const Vehicle& v : StandardVehicles())
        EXPECT_TRUE(std::regex_search(r.out, std::regex("[ (]" + v.Key + "[,)]"))) << v.Key;
}

// The rectangles of one class in an SVG plan, in document order: x, y, width, height.
std::vector<std::array<int, 4>> Rects(const std::string& svg, const std::string& kind) {
    const std::regex rect("<rect class=\"" + kind +
                          R"re(" x="(-?\d+)" y="(-?\d+)" width="(\d+)" height="(\d+)")re");
    std::vector<std::array<int, 4>> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
         ++it)
        found.push_back(
            {std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
    return found;
}

TEST(TruckOptions, ThePlanSvgHasEveryPalletInLoadingOrder) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("truck.svg").toStdString();
    const std::string png = dir.filePath("truck.png").toStdString();
    const Outcome r = Report({"600x400x150", "--pallet", "EUR2", "--truck", "20ft",
                              "--truck-plan-svg", svg, "--truck-plan-png", png});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream file(svg);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // A lane of four lengthwise along the left wall, a lane of five crosswise beside it, set
    // down from the front wall, the nearer first.
    const std::vector<std::array<int, 4>> found = Rects(text, "pallet");
    ASSERT_EQ(found.size(), 9u) << text;
    EXPECT_EQ(found[0], (std::array<int, 4>{0, 0, 1200, 1000}));
    EXPECT_EQ(found[1], (std::array<int, 4>{0, 1000, 1000, 1200}));
    EXPECT_EQ(found[7], (std::array<int, 4>{3600, 0, 1200, 1000}));
    EXPECT_EQ(found[8], (std::array<int, 4>{4000, 1000, 1000, 1200}));
    EXPECT_TRUE(Rects(text, "free-place").empty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(png)));
}

// An order of 7 pallets in a 20-foot box that holds 11: seven pallets in loading order, four
// places free.
TEST(TruckOptions, ThePlanSvgShowsOnlyTheLoadedPalletsAndTheFreePlaces) {
    QTemporaryDir dir;
    const std::string svg = dir.filePath("truck.svg").toStdString();
    const Outcome r =
        Report({"600x400x150", "--bundles", "300", "--truck", "20ft", "--truck-plan-svg", svg});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream file(svg);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    const std::vector<std::array<int, 4>> pallets = Rects(text, "pallet");
    ASSERT_EQ(pallets.size(), 7u) << text;
    EXPECT_EQ(pallets[0], (std::array<int, 4>{0, 0, 1200, 800}));
    EXPECT_EQ(pallets[1], (std::array<int, 4>{0, 800, 800, 1200}));
    EXPECT_EQ(pallets[6], (std::array<int, 4>{2400, 800, 800, 1200}));
    EXPECT_EQ(Rects(text, "free-place").size(), 4u);
    for (const char* number : {">7<", ">1<"})
        EXPECT_NE(text.find(number), std::string::npos) << number;
    EXPECT_EQ(text.find(">8<"), std::string::npos);
}

// The floor sheet carries the vehicle lines and the vehicle plan below the layer plan.
TEST(TruckOptions, TheFloorSheetHasTheTransportSectionAndThePlan) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    const Outcome r =
        Report({"600x400x150", "--bundles", "3706", "--truck", "trailer", "--pdf", pdf});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = PdfText(pdf);
    for (const char* line : {"Транспорт", "Машин: 3 (последняя: 12 поддонов)",
                             "План загрузки: Полуприцеп 13,6 м", "передняя стенка"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// On the floor sheet the vehicle plan's smallest words, its dimensions and the names of its walls,
// are at least 8 points high: poppler's box of a word is a little taller than the font.
TEST(TruckOptions, TheFloorSheetsVehiclePlanWritesItsDimensionsInEightPoints) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("report.pdf").toStdString();
    for (const char* truck : {"20ft", "trailer"}) {
        SCOPED_TRACE(truck);
        const Outcome r =
            Report({"600x400x150", "--bundles", "3706", "--truck", truck, "--pdf", pdf});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string boxes =
            ToolOutput("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
        const std::regex word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
        int checked = 0;
        for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
             it != std::sregex_iterator(); ++it) {
            const std::string text = (*it)[5];
            // The walls and the floor's sizes (the layer plan's own sizes are other figures).
            static const std::set<std::string> plan{"двери", "передняя", "5600", "5867",
                                                    "2330",  "2480",     "13600"};
            if (plan.count(text) == 0)
                continue;
            const double across = std::stod((*it)[3]) - std::stod((*it)[1]);
            const double down = std::stod((*it)[4]) - std::stod((*it)[2]);
            EXPECT_GE(std::min(across, down), 8.0) << text;
            ++checked;
        }
        EXPECT_GE(checked, 3);
    }
}

} // namespace
