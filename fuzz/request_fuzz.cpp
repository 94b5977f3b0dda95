// The request document reader: any bytes give the options of the command line or a refusal
// (UsageError) naming what is wrong, never a crash, undefined behaviour, a deep recursion or
// another exception; and the options a document gives are options the command line reads.
#include "fuzz/fuzzcheck.h"
#include "reportcore/options.h"
#include "reportcore/requestdocument.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments;
    try {
        arguments = RequestArguments(document);
    } catch (const UsageError& refused) {
        FuzzCheck(refused.what()[0] != '\0', "a refusal says why");
        return 0;
    }
    try {
        ParseArguments(arguments);
    } catch (const UsageError&) {
        // Too many sizes, say: the options' own refusal.
    }
    return 0;
}
