/*
 * Turns a JSON request document into the command line's own arguments, then into calculation
 * inputs. RequestArguments first bounds the text's size and nesting and parses it. It then walks
 * each known group through a Members reader, which turns typed members into option strings and
 * raises RequestError with the member's path on a wrong type. Each reader's Done, called after its
 * reads, refuses members nobody asked for. ReadDocumentInputs feeds those arguments through
 * ParseArguments and the same checks and appliers the options use, laid over a copy of the start
 * inputs.
 */
#include "reportcore/requestdocument.h"

#include "numbers/numbertext.h"
#include "reportcore/optioncheck.h"
#include "reportcore/optioninputs.h"
#include "reportcore/options.h"
#include "reportcore/truckoptions.h"
#include "shell/calculation.h"
#include "shell/texts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace {

using Json = nlohmann::json;
namespace T = Texts::Report;

// One object of the document, read member by member; what it holds and nobody read is an error,
// so a misspelt member is told rather than silently left out.
class Members {
  public:
    // The reference binds to the caller's JSON, so a Members must not outlive the document it
    // reads; a non-object is refused at once, before any member is asked for.
    Members(const Json& object, std::string path) : object(object), path(std::move(path)) {
        if (!object.is_object())
            Fail(this->path, RequestFault::NotAnObject, T::RequestNeedsObject);
    }
    // Every member was read: one left is no member of a request.
    void Done() const {
        // Only names asked for through Get count as read, so a member present in the document but
        // never asked for, even one whose value is null, is refused with its full path.
        for (const auto& [name, value] : object.items())
            if (std::find(read.begin(), read.end(), name) == read.end())
                Fail(Path(name), RequestFault::UnknownMember, T::RequestUnknownMember);
    }

    // The member, or none when it is missing or null.
    const Json* Get(const std::string& name) {
        // The name is recorded before the lookup, so a member that is missing or null still counts
        // as read and Done never flags it.
        read.push_back(name);
        const auto found = object.find(name);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }
    std::optional<std::string> Number(const std::string& name) {
        const Json* value = Get(name);
        if (!value)
            return std::nullopt;
        // A string such as "1200" is refused here rather than converted; only JSON numbers pass.
        if (!value->is_number())
            Fail(Path(name), RequestFault::NotANumber, T::RequestNeedsNumber);
        // An integer keeps the digits JSON prints it with (1200 gives "1200"), so whole values
        // never pass through a double.
        if (value->is_number_integer())
            return value->dump();
        // Reals are formatted with a point as separator; infinities and NaN are refused under the
        // same fault as a non-number.
        const double real = value->get<double>();
        if (!std::isfinite(real))
            Fail(Path(name), RequestFault::NotANumber, T::RequestNeedsNumber);
        return FormatGeneral(real, '.');
    }
    std::optional<std::string> Text(const std::string& name) {
        const Json* value = Get(name);
        if (!value)
            return std::nullopt;
        if (!value->is_string())
            Fail(Path(name), RequestFault::NotAText, T::RequestNeedsText);
        return value->get<std::string>();
    }
    std::optional<bool> Flag(const std::string& name) {
        const Json* value = Get(name);
        if (!value)
            return std::nullopt;
        if (!value->is_boolean())
            Fail(Path(name), RequestFault::NotAFlag, T::RequestNeedsFlag);
        return value->get<bool>();
    }
    // Nested paths join with a dot: group "box" and member "lengthMm" give "box.lengthMm"; the top
    // object has an empty path, so its members are named bare.
    std::string Path(const std::string& name) const {
        return path.empty() ? name : path + "." + name;
    }
    // Static and noreturn: it always throws, carrying the member's path and the fault beside the
    // worded message for front ends that word faults themselves.
    [[noreturn]] static void Fail(const std::string& member, RequestFault fault,
                                  const char* problem) {
        throw RequestError(member, fault, T::RequestMemberProblem(member, problem));
    }

  private:
    const Json& object;
    std::string path;
    std::vector<std::string> read;
};

// "LxW" or "LxWxH" of the sizes given; a missing one leaves the pair to the options' own check.
std::string Joined(std::initializer_list<std::optional<std::string>> sizes) {
    // Sizes join in the order given with 'x' between them and an empty text for a missing one:
    // "400", none, "300" gives "400xx300", left for the options' own check to judge.
    std::string joined;
    bool first = true;
    for (const std::optional<std::string>& size : sizes) {
        if (!first)
            joined += 'x';
        joined += size.value_or("");
        first = false;
    }
    return joined;
}

} // namespace

// Counts brackets only outside strings, keeping the deepest level reached: {"a":[1,{"b":2}]}
// reaches 3. A backslash inside a string skips the next character, so an escaped quote does not
// end the string and brackets inside text are never counted.
int JsonDepth(std::string_view text) {
    int depth = 0, most = 0;
    bool inString = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (inString) {
            if (c == '\\')
                ++k;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            most = std::max(most, ++depth);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return most;
}

std::vector<std::string> RequestArguments(std::string_view document) {
    // The size test comes first so that neither the depth scan nor the parser runs over an
    // oversized text; the depth test then runs before the parser builds any tree.
    if (document.size() > MostRequestBytes)
        throw RequestError("", RequestFault::TooLarge, T::RequestTooLarge(MostRequestBytes),
                           MostRequestBytes);
    if (JsonDepth(document) > MostRequestDepth)
        throw RequestError("", RequestFault::TooDeep, T::RequestTooDeep);
    Json root;
    try {
        // A parse error carries the byte where reading stopped, passed on as the figure; any other
        // library exception from parsing is reported as a number too large.
        root = Json::parse(document);
    } catch (const Json::parse_error& error) {
        throw RequestError("", RequestFault::NotJson, T::RequestNotJson(error.byte), error.byte);
    } catch (const Json::exception&) {
        // A number past what a double holds ("1e400").
        throw RequestError("", RequestFault::NumberTooLarge, T::RequestNumberTooLarge);
    }
    std::vector<std::string> arguments;
    // Options are appended only when their value is present, so whatever the document leaves out
    // stays as the start inputs have it.
    const auto add = [&arguments](const char* option, const std::optional<std::string>& value) {
        if (value) {
            arguments.push_back(option);
            arguments.push_back(*value);
        }
    };
    const auto flag = [&arguments](const char* option, bool on) {
        if (on)
            arguments.push_back(option);
    };
    // The top object is read with an empty path; each group is read by its own Members and closed
    // with Done, and top.Done runs last, after every top-level name has been asked for.
    Members top(root, "");
    std::optional<std::string> boxesInOrder;
    bool box = false;
    // With a box, its sizes become --box LxWxH, while the bundle group's sizes and the weights'
    // boxesPerBundle are read but dropped, so --per-bundle comes from the box alone.
    if (const Json* value = top.Get("box")) {
        Members group(*value, "box");
        box = true;
        arguments.push_back("--box");
        arguments.push_back(
            Joined({group.Number("lengthMm"), group.Number("widthMm"), group.Number("heightMm")}));
        add("--per-bundle", group.Number("boxesPerBundle"));
        // Remembered so that bundlesInOrder, read further down, is passed only when the box does
        // not give the boxes in the order.
        boxesInOrder = group.Number("boxesInOrder");
        add("--boxes", boxesInOrder);
        add("--profile", group.Text("fluteProfile"));
        // Follows from the profile; read only so that a report's inputs read back.
        group.Number("boardThicknessMm");
        group.Done();
    }
    if (const Json* value = top.Get("bundle")) {
        Members bundle(*value, "bundle");
        const std::optional<std::string> length = bundle.Number("lengthMm"),
                                         width = bundle.Number("widthMm"),
                                         height = bundle.Number("heightMm");
        // Without a box, the bundle's three sizes go in as plain arguments with no option name,
        // with an empty text for a missing size.
        if (!box)
            for (const std::optional<std::string>& size : {length, width, height})
                arguments.push_back(size.value_or(""));
        bundle.Done();
    }
    if (const Json* value = top.Get("pallet")) {
        Members pallet(*value, "pallet");
        const std::optional<std::string> name = pallet.Text("name");
        const std::optional<std::string> length = pallet.Number("lengthMm"),
                                         width = pallet.Number("widthMm");
        // A named pallet wins over sizes given beside it; the sizes are still read so that Done
        // accepts them.
        if (name)
            add("--pallet", name);
        else
            add("--pallet", Joined({length, width}));
        pallet.Done();
    }
    add("--max-height", top.Number("maxHeightMm"));
    // Only a member that is present adds anything: false gives --height-without-pallet, and true
    // adds no flag.
    if (const std::optional<bool> includes = top.Flag("heightIncludesPallet"))
        flag("--height-without-pallet", !*includes);
    if (const Json* value = top.Get("maxOverhang")) {
        Members overhang(*value, "maxOverhang");
        add("--overhang",
            Joined({overhang.Number("alongLengthMm"), overhang.Number("alongWidthMm")}));
        overhang.Done();
    }
    // Read every time so that Done accepts it, even when the box's count leaves it unused.
    const std::optional<std::string> bundles = top.Number("bundlesInOrder");
    // With the boxes in the order the bundles follow from them.
    if (!boxesInOrder)
        add("--bundles", bundles);
    add("--color", top.Text("colour"));
    // False gives --no-text; true or a missing member adds nothing.
    if (const std::optional<bool> text = top.Flag("textOnPicture"))
        flag("--no-text", !*text);
    if (const Json* value = top.Get("weights")) {
        Members weights(*value, "weights");
        add("--box-weight", weights.Number("boxG"));
        const std::optional<std::string> perBundle = weights.Number("boxesPerBundle");
        if (!box)
            add("--per-bundle", perBundle);
        add("--bundle-weight", weights.Number("bundleKg"));
        add("--pallet-weight", weights.Number("palletKg"));
        add("--max-gross", weights.Number("maxGrossKg"));
        weights.Done();
    }
    if (const Json* value = top.Get("vehicle")) {
        Members vehicle(*value, "vehicle");
        const std::optional<std::string> key = vehicle.Text("key");
        const std::optional<std::string> name = vehicle.Text("name");
        const std::optional<std::string> length = vehicle.Number("lengthMm"),
                                         width = vehicle.Number("widthMm"),
                                         height = vehicle.Number("heightMm"),
                                         payload = vehicle.Number("payloadKg");
        // A vehicle the program knows by its key keeps its own rules; any other is taken at the
        // sizes given.
        if (key)
            add("--truck", key);
        else if (length || width || height) {
            // Sizes with a payload take the form LxWxH:payload, so 13600, 2450, 2700 and 20000
            // give "13600x2450x2700:20000".
            std::string sizes = Joined({length, width, height});
            if (payload)
                sizes += ':' + *payload;
            add("--truck", sizes);
        } else
            add("--truck", name);
        // When the vehicle has no key, sizes or name, no --truck was added, so tiers or a true
        // sideLoading here is refused later by CheckTruckOptions as needing a truck.
        add("--stack", vehicle.Number("tiers"));
        flag("--side-loading", vehicle.Flag("sideLoading").value_or(false));
        vehicle.Done();
    }
    flag("--advice", top.Flag("advice").value_or(false));
    top.Done();
    return arguments;
}

DocumentInputs ReadDocumentInputs(std::string_view document, const CalculationInputs& start,
                                  char separator) {
    // Inputs starts as a copy of start, and the arguments go through ParseArguments and both
    // checkers before any option is applied to it.
    DocumentInputs read{ParseArguments(RequestArguments(document)), start};
    CheckOptions(read.Given, separator);
    CheckTruckOptions(read.Given);
    ApplyOptions(read.Given, read.Inputs);
    ApplySizeOptions(read.Given, read.Inputs, separator);
    // The bundle is derived after the size options are applied, so it works from the box sizes the
    // document gave.
    if (read.Given.box)
        DeriveBundleFromBox(read.Inputs, separator);
    return read;
}
