#pragma once

#include "reportcore/options.h"
#include "shell/calculationinputs.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A load asked for as a JSON document rather than options: the members of a report's "inputs"
// (docs/request.schema.json), so that the inputs of any report, sent back, give the same report.
// stowly-cli --request and the plant server read the same documents.
//
// The document becomes the report's own options, which then go through the one reading and
// checking every option goes through: a value the options refuse is refused with the same words.
// The bundle of a document with a box is the box's ("Расчет пачки" derives it), as are its
// bundles in the order when the box gives its boxes in the order.

// What is wrong with a document, kept beside its message so that a front end with words of its
// own (the plant server's Russian) words it its own way.
enum class RequestFault {
    NotAnObject,
    UnknownMember,
    NotANumber,
    NotAText,
    NotAFlag,
    TooLarge, // Figure: the most bytes a document may have
    TooDeep,
    NotJson, // Figure: the byte where it breaks off or goes wrong
    NumberTooLarge,
};

// A document refused for one of its members, named by its path ("box.lengthMm"); empty for the
// document as a whole.
class RequestError : public UsageError {
  public:
    RequestError(std::string member, RequestFault fault, const std::string& message,
                 std::size_t figure = 0)
        : UsageError(message), Member(std::move(member)), Fault(fault), Figure(figure) {}
    std::string Member;
    RequestFault Fault;
    std::size_t Figure;
};

// Larger documents are refused before they are parsed: a request is a few hundred bytes.
inline constexpr std::size_t MostRequestBytes = 1 << 20;

// Deeper than any request: refused before the parser builds (and later tears down) the tree.
inline constexpr int MostRequestDepth = 16;
// How deep a JSON text nests its objects and arrays, counted without parsing it.
int JsonDepth(std::string_view text);

// The options the document asks for, in the command line's form ("--max-height", "1800", ...).
// Raises UsageError naming the member at fault: malformed JSON, a member of the wrong type, or a
// member the document has no place for.
std::vector<std::string> RequestArguments(std::string_view document);

// A document as the window's fields would hold it: its options laid over `start` as stowly-cli
// lays them over its inputs, a box's bundle derived from it as "Расчет пачки" derives it. What
// the document leaves out stays as `start` has it, so a front end starts from the defaults with
// the user's own pallets, which a document may name. Raises RequestError for a document that
// does not read and UsageError for an option the report would refuse, in its words.
struct DocumentInputs {
    Options Given;
    CalculationInputs Inputs;
};
DocumentInputs ReadDocumentInputs(std::string_view document, const CalculationInputs& start,
                                  char decimalSeparator);
