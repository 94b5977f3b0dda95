/*
 * Declares the English messages of the headless report. The help text carries brace marks that
 * Usage fills from UsageDefaults. The many short phrases are the problems that OptionError and
 * RequestMemberProblem put after an option, its value or a request member ("--bundles 0: must be
 * at least 1"). Some constants instead read as whole sentences, such as NoBundleSize, BothSizes,
 * LabelsNeedOrder and the request size and depth texts. Every mark the struct fills must stay in
 * UsageTemplate, since Usage substitutes each one exactly once.
 */
#pragma once

#include "shell/texts/window.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The headless report's own messages.
namespace Texts::Report {

// The help of the report; the defaults in braces are filled in by Usage.
inline constexpr const char* UsageTemplate = R"(Usage: stowly-cli [OPTIONS] BUNDLE...
Counts the bundles a pallet holds in the two-block arrangement, as the window's "Расчет" does.

  BUNDLE                     the bundle size: one argument such as 600x400x300 (any run of
                             non-digits separates the three numbers) or three arguments 600 400 300;
                             mm unless a unit follows a number (60cmx40cmx30cm, "24 in", 0.6m:
                             mm, cm, dm, m, in or ", rounded to whole mm)
  --pallet LxW               pallet length and width, mm            (default {pallet})
  --max-height MM            maximum stacking height, mm            (default {max-height})
  --height-without-pallet    the maximum height does not include the pallet (default: it does)
  --overhang LxW             maximum overhang along the length and along the width, mm (default 0x0)
  --bundles N                bundles in the order
  --box LxWxH                derive the bundle from a box size, as "Расчет пачки" does
                             (BUNDLE is then not given)
  --profile TEXT             flute profile, ending in the board thickness, or the flutes alone
                             (B, C, E, BC, BE) for the listed profile  (default "{profile}")
  --per-bundle N             boxes per bundle
  --boxes N                  boxes in the order (with --per-bundle, gives the bundles in the order)
  --settings FILE            take the pallet, overhang, colour, profile, count and text-option
                             inputs from a settings file of the window's format; options given on
                             the command line win
  --request FILE             take the inputs from a JSON request document (docs/request.schema.json;
                             the "inputs" of any --json report is one); options given beside it win
  --color COLOUR             colour of pallet and bundles: a name such as silver, red or clRed,
                             #RRGGBB, "$" and eight hex digits (00BBGGRR), or a decimal number
                             (default {colour})
  --png FILE                 write the picture as PNG
  --svg FILE                 write the picture as SVG
  --size WxH                 picture size in pixels (default {size}, the window's picture); the
                             scene is fitted to W x (H - {band})
  --no-text                  leave the text block off the picture
  --json                     print the results as one JSON object instead of text, as described
                             by docs/report.schema.json
  --advice                   add the layer advisor's lines after the result lines (with --json:
                             "bestLayer" with its placements [x, y, along x, along y], listed
                             when there are at most 262144 ("placementsListed"), "timedOut" and
                             "searchSkipped" when the search stopped short or was left out, and
                             "overhangAdvice", "incomplete" when a search behind it stopped short;
                             the JSON always has "twoBlockLayer", its placements in the same form
                             from the footprint's corner, listed up to 100000)
  --best-png FILE            write the picture of the load with the advisor's best layer as PNG
  --best-svg FILE            the same as SVG
  --svg-visible-only         the SVG gets only the polygons that can be seen (the same picture,
                             fewer polygons) instead of every polygon of every bundle
  --pdf FILE                 write the one-page A4 report: inputs, results, picture, layer plans
  --plan-svg FILE            write the plan of one layer (top view, millimetres) as SVG
  --plan-png FILE            the same as PNG (1200 x 1200 pixels at most, or --size)
  --best-plan-svg FILE       the plan of the advisor's best layer as SVG
  --best-plan-png FILE       the same as PNG
  --alternate                the plans show the mirrored layer for alternating layers beside it;
                             the pattern mirrors its even layers
  --pallet NAME              a standard or own pallet by name instead of LxW, without spaces and in
                             any case (EUR, EUR2, ind1200); its tare counts unless
                             --pallet-weight is given
  --list-pallets             list the pallets --pallet knows (with --settings, the own ones too)
  --box-weight G             weight of one box, g (with --per-bundle, gives the bundle's)
  --bundle-weight KG         weight of one bundle, kg
  --pallet-weight KG         tare of the empty pallet, kg              (default 25)
  --max-gross KG             maximum weight of a loaded pallet, kg: fewer layers when a full
                             stack would weigh more
  --pattern-csv FILE         write the palletiser's pattern: every bundle of every layer of a
                             full pallet in placing order, one CSV row each (columns in the guide)
  --pattern-json FILE        the same as JSON, as described by docs/pattern.schema.json
  --pattern-origin ORIGIN    the pattern's x and y at each bundle's corner or centre
                             (default corner)
  --pattern-layer LAYER      two-block, or best: the advisor's best layer where it holds more
                             than two blocks (default two-block)
  --labels FILE              write a PDF of pallet labels, one per pallet of the order (needs
                             --bundles, or --boxes with --box)
  --label-size SIZE          the page of one label: A6, A5 or 100x150 mm   (default A6)
  --order TEXT               the order's number on the labels, as typed, in any script; the
                             pallet code spells it in Latin letters (Cyrillic transliterated)
  --gs1-prefix DIGITS        the company's GS1 prefix (6 to 12 digits): each pallet gets an SSCC
                             as GS1-128, its serial never repeated for that prefix (kept in the
                             catalogue); without it the barcode is the pallet code in Code 128
  --customer TEXT            the customer on the labels, or of the product --save-product stores
  --product-code TEXT        the product's code on the labels
  --product-name TEXT        the product's name on the labels
  --truck NAME               plan the vehicles the order takes: a vehicle by name or key, without
                             spaces and in any case (trailer, mega, swap, 20ft, 40ft, 40hc, or an
                             own one); the lines follow the weights, "trucks" in the JSON
  --truck LxWxH              a vehicle by its inner length, width and height in mm, taken at
                             exactly those sizes, with an optional payload in kg after a colon
                             (13600x2480x2700:24000)
  --stack N                  1 or 2: whether loaded pallets may stand two high (default 1); a
                             second tier stands only where two fit under the inner height
  --side-loading             the vehicle is loaded from the side: any arrangement of the pallets
                             on its floor, not only rows through the doors
  --list-trucks              list the vehicles --truck knows (with --settings, the own ones too)
  --truck-plan-svg FILE      write the vehicle plan (top view, millimetres) as SVG
  --truck-plan-png FILE      the same as PNG (1200 x 1200 pixels at most, or --size)
  --catalogue DB             the product catalogue: an SQLite file (sqlite:PATH or the path), or
                             a plant's PostgreSQL database (postgresql://USER@HOST:PORT/DB, or
                             "host=SOCKET-FOLDER dbname=DB")
                             (default $XDG_DATA_HOME/stowly/catalogue.sqlite)
  --product CODE             take the inputs from the catalogue's product; the options given beside
                             it replace what it holds
  --save-product CODE        store the inputs given as the product CODE (replacing one of that
                             code), then report as usual
  --name TEXT                the name of the product --save-product stores
  --list-products            list the catalogue's products, one a line: code, name, customer, sizes
  --import-products FILE     add the products of a CSV file (columns in the guide), all or none
  --export-products FILE     write the catalogue's products as a CSV file
  --orders FILE              calculate every order of an order list, CSV or XLSX (columns in the
                             guide): a line per order and a summary, or with --json one object as
                             described by docs/orders.schema.json; the options apply to every
                             row, and --pdf writes a floor sheet per order, then a summary page;
                             with --truck each order's vehicles, with --labels every order's
                             pallet labels in one PDF; exit status 2 when any row was refused
  --consolidate              with --orders, put the last pallets of each customer's orders for one
                             date (on the same pallet) together on the fewest pallets that stack
                             (each layer on a larger one, a part layer only on top, within the
                             height and weight limits); exact for groups of up to 12
  --csv FILE                 with --orders, write the results table as CSV
  --xlsx FILE                with --orders, write the results table as XLSX
  -h, --help                 show this help
  --version                  show the version

Exit status: 0 done, 1 no bundle size to calculate, 2 an input or usage error.
)";

// The defaults the help names, as the calculation and the picture have them.
struct UsageDefaults {
    // Kept as the help prints them. PalletLength and PalletWidth are joined as "LxW" into
    // {pallet}, MaxHeight fills {max-height}, FluteProfile goes between the quotes of {profile},
    // and Colour fills {colour}.
    std::string PalletLength, PalletWidth, MaxHeight, FluteProfile, Colour;
    // Converted with std::to_string. PictureWidth and PictureHeight form {size} as "WxH", and
    // TextBand fills the {band} that the --size line subtracts from H. Left unset they print as 0,
    // giving "0x0" and "H - 0".
    int PictureWidth = 0, PictureHeight = 0, TextBand = 0;
};

// The help of the report with its defaults.
std::string Usage(const UsageDefaults& defaults);

// A whole message rather than a problem phrase; the help lists exit status 1 for having no bundle
// size to calculate.
inline constexpr const char* NoBundleSize = "no bundle size: give a length, width and height "
                                            "other than 0 (see --help)";

// An option's mistake: the option and its value (an empty one as ''), then what is wrong with
// it. Every option error reads "stowly-cli: --option value: problem".
std::string OptionError(const std::string& option, const std::string& value,
                        const std::string& problem);
// A mistake of the option itself: "--option: problem".
std::string OptionError(const std::string& option, const std::string& problem);

// A request document's mistakes (--request, the server's reports): the member at fault by its
// path ("box.lengthMm"), then what is wrong with it.
std::string RequestMemberProblem(const std::string& member, const std::string& problem);
// Reads after an option and its value, as "--request FILE: no such file".
inline constexpr const char* NoSuchFile = "no such file";
// Follows a request member through RequestMemberProblem, for a member that names a file where the
// request is not being read by stowly-cli.
inline constexpr const char* RequestNotHere = "reads a file, which only stowly-cli can";
// The "needs" phrases read after the member, or after "the request" when the member is empty.
inline constexpr const char* RequestNeedsObject = "needs an object { ... }";
inline constexpr const char* RequestUnknownMember =
    "is no member of a request (see docs/request.schema.json)";
inline constexpr const char* RequestNeedsNumber = "needs a number";
inline constexpr const char* RequestNeedsText = "needs a text in quotes";
inline constexpr const char* RequestNeedsFlag = "needs true or false";
// Whole sentence with the caller's byte limit; it does not go through RequestMemberProblem.
std::string RequestTooLarge(std::size_t mostBytes);
// Whole sentence, since no single member is at fault when the nesting is too deep.
inline constexpr const char* RequestTooDeep =
    "the request nests objects deeper than a request does";
// Whole sentence carrying the byte position the caller reports for where the JSON broke off or
// went wrong.
std::string RequestNotJson(std::size_t byte);
// Whole sentence, given without a member.
inline constexpr const char* RequestNumberTooLarge =
    "the request holds a number too large for any size or count";
// Reads after an option and its value, as "--bundles -3: must not be negative".
inline constexpr const char* Negative = "must not be negative";
// Refuses 0 as well as negatives, as in "--per-bundle 0: must be at least 1".
inline constexpr const char* NotAtLeastOne = "must be at least 1";
// Reads as a full instruction for the "LxW" options the help lists, where only one size or none
// was given.
inline constexpr const char* BothSizes = "give both sizes, length x width, such as 1200x800";
// Names both options, so it fits either OptionError form.
inline constexpr const char* BoxesAndBundles = "give either --boxes or --bundles, not both";
// Reads after an option that counts boxes, as in "--per-bundle: counts boxes, so it needs --box
// instead of a bundle size".
inline constexpr const char* OnlyWithBox = "counts boxes, so it needs --box instead of a bundle "
                                           "size";
// Lists the same colour forms as the help's --color line.
inline constexpr const char* UnknownColour =
    "unknown colour: give a name such as silver or clRed, #RRGGBB, $00BBGGRR or a number";
// The example ends in the thickness after a dash, the form the help's --profile line asks for.
inline constexpr const char* NoThickness =
    "the profile has no thickness: end it with the board thickness in mm, such as \"C - 3.7\"";
// The advice implies that a sign written directly against the number is taken as a minus; with a
// space after the dash, the thickness reads as positive.
inline constexpr const char* NegativeThickness =
    "the profile's thickness is negative: put a space after the sign, such as \"B - 3.1\"";
// Whole instruction: with --box, the bundle height needs boxes per bundle.
inline constexpr const char* NoBundleHeight =
    "the bundle height is not set: give --per-bundle with --box";
// Fits the single-argument OptionError form, since both sources of the bundle size are named.
inline constexpr const char* BundleAndBox = "give either a bundle size or --box, not both";
// Reads after the option alone, as "--png: needs a value".
inline constexpr const char* MissingValue = "needs a value";
inline constexpr const char* UnknownOption = "unknown option (see --help)";
// Given when more size arguments come than the one "LxWxH" form or the three numbers the help
// allows.
inline constexpr const char* TooManySizes = "too many bundle size arguments";
// The limits 1 and 20000 appear only in this text, so a change to the accepted range must be
// mirrored here.
inline constexpr const char* BadPictureSize = "the picture size must be W x H, at least 1 x 1 "
                                              "and at most 20000 x 20000";
// Same words as NoSuchFile, kept as its own constant.
inline constexpr const char* NoSettingsFile = "no such file";
// Ends with a space so that the file name can be appended: "cannot write out.png".
inline constexpr const char* CannotWrite = "cannot write ";
// Accepts 0, unlike NotAWeightLimit below, which requires a number above 0; a zero limit would
// allow no load.
inline constexpr const char* NotAWeight = "must be a weight, a number of at least 0";
inline constexpr const char* NotAWeightLimit = "must be a weight limit, a number above 0";
// Names both options, as BoxesAndBundles does for counts.
inline constexpr const char* BoxAndBundleWeight =
    "give either --box-weight or --bundle-weight, not both";
// Points to --list-pallets, which the help says also lists own pallets when --settings is given.
inline constexpr const char* UnknownPallet = "no such pallet (see --list-pallets)";
// Offers the sizes form as the way out, since --truck takes either a name or "LxWxH".
inline constexpr const char* UnknownTruck =
    "no such vehicle (see --list-trucks); or give its inner sizes, such as 13600x2480x2700";
// The example and the optional ":24000" payload match the help's --truck LxWxH line.
inline constexpr const char* TruckSizes =
    "give the inner length x width x height in mm, such as 13600x2480x2700, and optionally "
    "the payload in kg after a colon (:24000)";
// Each of the three inner sizes must satisfy 0 < size ≤ 200000 mm.
inline constexpr const char* TruckSizeRange = "each size must be above 0 and at most 200000 mm";
// Applies only to the part after the colon; the sizes before it fall under TruckSizeRange.
inline constexpr const char* TruckPayload = "the payload after the colon must be a weight above 0";
// The only tier counts are the 1 and 2 the help names for --stack.
inline constexpr const char* StackTiers = "give 1 or 2 tiers";
// Reads after an option that only matters once a vehicle is planned.
inline constexpr const char* NeedsTruck = "needs --truck";
inline constexpr const char* StandardOutput = "standard output";
// The words match the --pattern-origin values the help names, "corner" and "centre", in that
// spelling.
inline constexpr const char* UnknownOrigin = "the origin is corner or centre";
// Lists the two --pattern-layer values the help names.
inline constexpr const char* UnknownLayer = "the layer is two-block or best";
// Lists the three label pages the help's --label-size line names.
inline constexpr const char* UnknownLabelSize = "the label size is A6, A5 or 100x150";
// The "OnlyWith" phrases read after the option and name the option it depends on, as in
// "--pattern-origin: shapes the pattern, so it needs …".
inline constexpr const char* OnlyWithPattern =
    "shapes the pattern, so it needs --pattern-csv or --pattern-json";
inline constexpr const char* OnlyWithLabels = "goes on the labels, so it needs --labels";
// For options that serve both the labels and a saved product, such as --customer in the help.
inline constexpr const char* OnlyWithLabelsOrProduct =
    "goes on the labels or with a product saved, so it needs --labels or --save-product";
// Reads after --name, which the help ties to --save-product.
inline constexpr const char* OnlyWithSaveProduct = "names the product saved, so it needs "
                                                   "--save-product";
// The 6 to 12 digit range of the next message matches the help's --gs1-prefix line.
inline constexpr const char* PrefixNotDigits = "a GS1 company prefix is digits only";
inline constexpr const char* PrefixLength = "a GS1 company prefix has 6 to 12 digits";
// Whole sentence naming both ways of giving the order's size that the help's --labels line
// accepts.
inline constexpr const char* LabelsNeedOrder =
    "a label per pallet of the order needs the order: give --bundles, or --boxes with --box";

} // namespace Texts::Report
