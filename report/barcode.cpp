#include "report/barcode.h"

#include <zint.h>

#include <memory>

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Quiet zones in modules: ten beside a Code 128, four around a QR code.
constexpr int Code128Quiet = 10, QrQuiet = 4;
// zint's error correction option for QR: 1 L, 2 M, 3 Q, 4 H.
constexpr int QrLevelM = 2;
constexpr int Utf8Eci = 26;

Symbol NewSymbol(int symbology) {
    Symbol symbol(ZBarcode_Create());
    if (!symbol)
        throw BarcodeError("out of memory");
    symbol->symbology = symbology;
    symbol->show_hrt = 0; // the label prints the text itself, in its own font
    return symbol;
}

// Encodes and reads the vector output back in modules.
BarcodeSymbol Encode(zint_symbol& symbol, const std::string& data, int quietAcross, int quietDown) {
    symbol.whitespace_width = quietAcross;
    symbol.whitespace_height = quietDown;
    // Any warning (an ECI put in, a symbol off the standard) is a symbol we do not want.
    symbol.warn_level = WARN_FAIL_ALL;
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        &symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()),
        0);
    if (status != 0 || symbol.vector == nullptr)
        throw BarcodeError(symbol.errtxt);
    BarcodeSymbol out;
    out.Columns = symbol.width + 2 * quietAcross;
    out.Rows = quietDown > 0 ? symbol.rows + 2 * quietDown : 1;
    const double across = symbol.vector->width / out.Columns;
    const double down = symbol.vector->height / out.Rows;
    for (const zint_vector_rect* r = symbol.vector->rectangles; r != nullptr; r = r->next)
        if (r->colour == -1)
            out.Bars.push_back({r->x / across, r->y / down, r->width / across, r->height / down});
    return out;
}

} // namespace

BarcodeSymbol Code128Symbol(const std::string& text) {
    Symbol symbol = NewSymbol(BARCODE_CODE128);
    symbol->input_mode = DATA_MODE;
    return Encode(*symbol, text, Code128Quiet, 0);
}

BarcodeSymbol SsccSymbol(const std::string& sscc) {
    Symbol symbol = NewSymbol(BARCODE_GS1_128);
    symbol->input_mode = GS1_MODE;
    return Encode(*symbol, "[00]" + sscc, Code128Quiet, 0);
}

BarcodeSymbol QrSymbol(const std::string& utf8) {
    Symbol symbol = NewSymbol(BARCODE_QRCODE);
    symbol->input_mode = UNICODE_MODE;
    symbol->eci = Utf8Eci;
    symbol->option_1 = QrLevelM;
    return Encode(*symbol, utf8, QrQuiet, QrQuiet);
}
