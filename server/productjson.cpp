/*
 * Converts catalogue products to and from the API's JSON. On the way in, ProductFromJson bounds
 * the body's size and depth, parses it and hands it to ReadProduct. ReadProduct reads each object
 * through Members, which records every name it looks up so that Done can refuse any key nobody
 * asked for. Errors travel as BodyError exceptions and become 400 Problems only in
 * ProductFromJson. The Paths table ties each product member to its dotted JSON path and form
 * label: it drives ReadGroup and names the member in RefusedProduct's 422. On the way out,
 * ProductJson writes members in a fixed insertion order and ProductTag hashes that text.
 */
#include "server/productjson.h"

#include "numbers/numbertext.h"
#include "reportcore/optioncheck.h"
#include "reportcore/requestdocument.h"
#include "server/jsonnumber.h"
#include "shell/texts.h"
#include "shell/texts/server.h"

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;
namespace T = Texts::Server;

// Each member of a product by its path in the JSON and the label the window's form gives it.
struct MemberPath {
    // The member pointer lets one table both write into a Product and identify the member a fault
    // names; a dotted Path's part before the dot is the group object ReadGroup matches, and
    // undotted paths are read by ReadProduct by name.
    std::string Product::*Member;
    const char* Path;
    const char* Label;
};
// ReadGroup walks this table in order, so within one group members are read, and a bad one
// reported, in this order.
const MemberPath Paths[] = {
    {&Product::Code, "code", Texts::Products::Code},
    {&Product::Name, "name", Texts::Products::Name},
    {&Product::Customer, "customer", Texts::Products::Customer},
    {&Product::BundleLength, "bundle.lengthMm", Texts::BundleLength},
    {&Product::BundleWidth, "bundle.widthMm", Texts::BundleWidth},
    {&Product::BundleHeight, "bundle.heightMm", Texts::BundleHeight},
    {&Product::BoxLength, "box.lengthMm", Texts::BoxLength},
    {&Product::BoxWidth, "box.widthMm", Texts::BoxWidth},
    {&Product::BoxHeight, "box.heightMm", Texts::BoxHeight},
    {&Product::FluteProfile, "box.fluteProfile", Texts::FluteProfile},
    {&Product::BoxesPerBundle, "box.boxesPerBundle", Texts::BoxesPerBundle},
    {&Product::PalletName, "pallet.name", Texts::Products::PalletName},
    {&Product::PalletLength, "pallet.lengthMm", Texts::PalletLength},
    {&Product::PalletWidth, "pallet.widthMm", Texts::PalletWidth},
    {&Product::MaxHeight, "maxHeightMm", Texts::MaxStackHeight},
    {&Product::LengthOverhang, "maxOverhang.alongLengthMm", Texts::LengthOverhang},
    {&Product::WidthOverhang, "maxOverhang.alongWidthMm", Texts::WidthOverhang},
    {&Product::BoxGrams, "weights.boxG", Texts::Weights::BoxGrams},
    {&Product::BundleKg, "weights.bundleKg", Texts::Weights::BundleKg},
    {&Product::TareKg, "weights.palletKg", Texts::Weights::TareKg},
};

// Linear search; nullptr for a member the table does not hold, which RefusedProduct turns into an
// empty label and no field.
const MemberPath* PathOf(std::string Product::*member) {
    for (const MemberPath& path : Paths)
        if (path.Member == member)
            return &path;
    return nullptr;
}

// A member reads and writes as a JSON number when ProductNumberMembers lists it; BoxesPerBundle is
// counted here as well.
bool IsNumber(std::string Product::*member) {
    return std::find(std::begin(ProductNumberMembers), std::end(ProductNumberMembers), member) !=
               std::end(ProductNumberMembers) ||
           member == &Product::BoxesPerBundle;
}

// A kept number as JSON: the catalogue keeps texts, which read as numbers for every product it
// took; one that does not stays a text rather than being lost.
Json NumberOf(const std::string& text) {
    // For example, the kept text "12.5" is written as the number 12.5, while a text that does not
    // read as a number is written as a JSON string.
    if (const std::optional<double> value = ReadRealEitherMark(text, '.'))
        return JsonNumber(*value);
    return text;
}

std::string HexColour(Colour colour) {
    // Eight bytes hold '#', six hex digits and the terminator; snprintf truncates rather than
    // writing past the buffer.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(colour), GreenOf(colour),
                  BlueOf(colour));
    return text;
}

// A body that does not read as a product, at its member.
struct BodyError {
    // An empty Member means the body as a whole; Invalid then sends no field.
    std::string Member;
    std::string Detail;
};

// The members of one object of the body, each read once; one nobody read is no member of a
// product.
class Members {
  public:
    // A group sent as a non-object, e.g. "box": 5, is refused here at path "box".
    Members(const Json& object, std::string path) : object(object), path(std::move(path)) {
        if (!object.is_object())
            throw BodyError{this->path, T::RequestMember(this->path, T::NeedsObject)};
    }
    const Json* Get(const std::string& name) {
        // The name counts as read even when it is absent or null, so Done accepts an explicit
        // null, which Get treats as not given.
        read.push_back(name);
        const auto found = object.find(name);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }
    // Into the product's text: a number written with a point, or a text as it is.
    void Into(const std::string& name, std::string& text, bool number) {
        const Json* value = Get(name);
        if (!value)
            return;
        // Integers are kept as dumped (12 becomes "12"); floats go through FormatGeneral with a
        // point; non-numbers and non-finite floats are refused at the member's full path.
        if (number) {
            if (!value->is_number() ||
                (value->is_number_float() && !std::isfinite(value->get<double>())))
                throw BodyError{Path(name), T::RequestMember(Path(name), T::NeedsNumber)};
            // The text is only overwritten when a value was sent, so an absent member keeps what
            // the product already held.
            text =
                value->is_number_float() ? FormatGeneral(value->get<double>(), '.') : value->dump();
        } else {
            if (!value->is_string())
                throw BodyError{Path(name), T::RequestMember(Path(name), T::NeedsText)};
            text = value->get<std::string>();
        }
    }
    // Must run after every Get of this object: any key not in `read` is reported as no product
    // member, at its full path.
    void Done() const {
        for (const auto& item : object.items())
            if (std::find(read.begin(), read.end(), item.key()) == read.end())
                throw BodyError{Path(item.key()),
                                T::RequestMember(Path(item.key()), T::NotProductMember)};
    }
    // The top object has an empty path, so names stay bare; inside "box" a name becomes
    // "box.lengthMm", the same string Paths holds.
    std::string Path(const std::string& name) const {
        return path.empty() ? name : path + "." + name;
    }

  private:
    const Json& object;
    std::string path;
    std::vector<std::string> read;
};

// A body error is a 400 carrying the member's path as its field, or no field when the error
// concerns the whole body.
Problem Invalid(const BodyError& error) {
    return Problem{400, "invalid-product", "Invalid product", error.Detail,
                   error.Member.empty() ? std::nullopt : std::optional(error.Member)};
}

// The members of a group of the product read into it: every one that has a path there.
void ReadGroup(Members& group, const std::string& prefix, Product& product) {
    for (const MemberPath& path : Paths) {
        const std::string full = path.Path;
        // Example: prefix "box" and path "box.lengthMm" pass (longer than "box.", starts with
        // "box", '.' at index 3), giving the name "lengthMm". A path such as "boxesX.y" fails on
        // the '.' check, and undotted paths fail one of these checks and are skipped.
        if (full.size() <= prefix.size() + 1 || full.compare(0, prefix.size(), prefix) != 0 ||
            full[prefix.size()] != '.')
            continue;
        group.Into(full.substr(prefix.size() + 1), product.*path.Member, IsNumber(path.Member));
    }
}

// Reads members in a fixed order and calls top.Done last, so a wrongly typed known member is
// reported before an unknown one.
Product ReadProduct(const Json& root, const std::string& code) {
    Members top(root, "");
    Product product;
    std::string given;
    top.Into("code", given, false);
    // The address's code always wins. An absent or empty code in the body is accepted, while "B2"
    // sent to /products/A1 is a 400 at "code".
    if (!given.empty() && given != code)
        throw BodyError{"code", T::CodeNotAddress};
    product.Code = code;
    top.Into("name", product.Name, false);
    top.Into("customer", product.Customer, false);
    for (const char* group : {"bundle", "box", "pallet", "maxOverhang", "weights"})
        if (const Json* value = top.Get(group)) {
            Members members(*value, group);
            ReadGroup(members, group, product);
            members.Done();
        }
    top.Into("maxHeightMm", product.MaxHeight, true);
    if (const Json* value = top.Get("heightIncludesPallet")) {
        if (!value->is_boolean())
            throw BodyError{"heightIncludesPallet",
                            T::RequestMember("heightIncludesPallet", T::NeedsFlag)};
        product.HeightIncludesPallet = value->get<bool>();
    }
    std::string colour;
    top.Into("colour", colour, false);
    // An empty or absent colour leaves DrawingColour at the Product's default; an unknown one is
    // reported at "colour".
    if (!colour.empty()) {
        try {
            product.DrawingColour = ColourFromOption(colour);
        } catch (const UsageError&) {
            throw BodyError{
                "colour",
                T::RequestMember("colour", *T::ReasonInRussian(Texts::Report::UnknownColour))};
        }
    }
    top.Done();
    return product;
}

} // namespace

// Code, heightIncludesPallet and colour are always written; other texts only when non-empty, and
// groups only when they hold something. The ordered_json keeps insertion order, which ProductTag
// depends on. Invalid UTF-8 is replaced rather than making dump throw.
std::string ProductJson(const Product& product) {
    Json json;
    json["code"] = product.Code;
    const auto add = [](Json& object, const char* name, const std::string& text, bool number) {
        if (!text.empty())
            object[name] = number ? NumberOf(text) : Json(text);
    };
    add(json, "name", product.Name, false);
    add(json, "customer", product.Customer, false);
    Json bundle = Json::object(), box = Json::object(), pallet = Json::object(),
         overhang = Json::object(), weights = Json::object();
    add(bundle, "lengthMm", product.BundleLength, true);
    add(bundle, "widthMm", product.BundleWidth, true);
    add(bundle, "heightMm", product.BundleHeight, true);
    add(box, "lengthMm", product.BoxLength, true);
    add(box, "widthMm", product.BoxWidth, true);
    add(box, "heightMm", product.BoxHeight, true);
    add(box, "fluteProfile", product.FluteProfile, false);
    add(box, "boxesPerBundle", product.BoxesPerBundle, true);
    add(pallet, "name", product.PalletName, false);
    add(pallet, "lengthMm", product.PalletLength, true);
    add(pallet, "widthMm", product.PalletWidth, true);
    add(overhang, "alongLengthMm", product.LengthOverhang, true);
    add(overhang, "alongWidthMm", product.WidthOverhang, true);
    add(weights, "boxG", product.BoxGrams, true);
    add(weights, "bundleKg", product.BundleKg, true);
    add(weights, "palletKg", product.TareKg, true);
    // Bundle, box and pallet come before maxHeightMm, while overhangs and weights come after
    // heightIncludesPallet; this order is part of the canonical text.
    for (auto& [name, group] :
         {std::pair{"bundle", &bundle}, std::pair{"box", &box}, std::pair{"pallet", &pallet}})
        if (!group->empty())
            json[name] = std::move(*group);
    add(json, "maxHeightMm", product.MaxHeight, true);
    json["heightIncludesPallet"] = product.HeightIncludesPallet;
    if (!overhang.empty())
        json["maxOverhang"] = std::move(overhang);
    if (!weights.empty())
        json["weights"] = std::move(weights);
    json["colour"] = HexColour(product.DrawingColour);
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The hex SHA-256 is 64 characters, so the tag is 66 characters with its quotes. Any change in the
// JSON text, including a number's formatting, changes it.
std::string ProductTag(const Product& product) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray::fromStdString(ProductJson(product)),
                                 QCryptographicHash::Sha256)
            .toHex();
    std::string tag(1, '"');
    tag.append(hash.constData(), static_cast<std::size_t>(hash.size()));
    tag.push_back('"');
    return tag;
}

std::variant<Product, Problem> ProductFromJson(const std::string& body, const std::string& code) {
    // Size and depth are checked on the raw text, so an oversized or deeply nested body never
    // reaches the parser.
    if (body.size() > MostProductBytes)
        return Invalid({"", T::RequestTooLarge(MostProductBytes)});
    if (JsonDepth(body) > MostRequestDepth)
        return Invalid({"", T::RequestTooDeep});
    Json root;
    try {
        root = Json::parse(body);
    } catch (const Json::parse_error& error) {
        // A parse error reports the byte offset where it stopped; any other parser exception is
        // reported as a number too large.
        return Invalid({"", T::RequestNotJson(error.byte)});
    } catch (const Json::exception&) {
        return Invalid({"", T::NumberTooLarge});
    }
    Product product;
    try {
        product = ReadProduct(root, code);
    } catch (const BodyError& error) {
        return Invalid(error);
    }
    // A body that reads as a product can still be refused as one that would not calculate: 422
    // rather than 400.
    if (std::optional<Problem> refused = RefusedProduct(product))
        return *refused;
    return product;
}

std::optional<Problem> RefusedProduct(const Product& product) {
    // Kept numbers use a point, the mark ReadProduct and NumberOf write, so the check reads them
    // with '.'.
    const std::optional<ProductFault> fault = ProductProblem(product, '.');
    if (!fault)
        return std::nullopt;
    const MemberPath* path = fault->Member ? PathOf(fault->Member) : nullptr;
    return Problem{422, "refused-product", "Product refused",
                   Texts::ErrorReport(Texts::Products::FieldProblem(path ? path->Label : "",
                                                                    fault->Text, fault->What)),
                   path ? std::optional<std::string>(path->Path) : std::nullopt};
}
