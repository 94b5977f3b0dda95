#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// Barcode symbols from libzint as plain geometry, so the label draws them with the same painter
// as its text: the dark bars in modules from the top left corner, the quiet zone the standard
// asks for included, so a symbol scaled into a box scans without a margin of its own.

struct BarcodeBar {
    double X = 0, Y = 0, Width = 0, Height = 0;
};

struct BarcodeSymbol {
    // Modules across and down, quiet zones included. A linear symbol has one row, which its
    // bars fill: it is drawn as high as the label wants it.
    int Columns = 0, Rows = 0;
    std::vector<BarcodeBar> Bars;
};

// Data the encoder refuses (too long, a character the symbology lacks), with its reason.
class BarcodeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Code 128 of printable ASCII text.
BarcodeSymbol Code128Symbol(const std::string& text);

// GS1-128 of an SSCC's 18 digits: FNC1, application identifier 00, the digits.
BarcodeSymbol SsccSymbol(const std::string& sscc);

// A QR code of UTF-8 text, marked as UTF-8 (ECI 26) so a reader shows Cyrillic as written, at
// error correction level M, which survives a scuffed label.
BarcodeSymbol QrSymbol(const std::string& utf8);
