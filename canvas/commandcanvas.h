#pragma once

#include "render/canvas.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The picture as the list of its drawing operations, for a surface elsewhere to paint: the
// browser page paints a picture of hundreds of thousands of polygons from this list on a 2D
// canvas off its own thread, where the same picture as SVG would hold its thread for seconds.
// Replayed on any Canvas the list gives it the very operations drawn here, in their order, so
// an SVG document made from the list and a bitmap painted from it tell one picture.
//
// The list is 32-bit words, each command a code and its operands. Pen and brush changes come only
// where a drawing operation needs them; texts are numbers into Strings().
class CommandCanvas : public StatefulCanvas {
  public:
    enum class Code : std::int32_t {
        PenColour = 1,   // colour
        PenWidth = 2,    // width
        BrushColour = 3, // colour
        FillRect = 4,    // left, top, right, bottom
        Polygon = 5,     // x1, y1, x2, y2, x3, y3, x4, y4
        TextOut = 6,     // x, y, text
        Rectangle = 7,   // left, top, right, bottom, ShapeKind
        Line = 8,        // x1, y1, x2, y2, dashed
        Label = 9,       // x, y, text, height, TextAnchor, turned, opaque
    };

    // `keepsEveryPolygon` as the surface the list is meant for: an SVG picture that gets only
    // the polygons that can be seen is drawn with the same list.
    explicit CommandCanvas(bool keepsEveryPolygon = false)
        : keepsEveryPolygon_(keepsEveryPolygon) {}

    bool KeepsEveryPolygon() const override { return keepsEveryPolygon_; }

    void FillRect(int left, int top, int right, int bottom) override;
    void Polygon(const Quad& points) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Rectangle(int left, int top, int right, int bottom, ShapeKind kind) override;
    void Line(PixelPoint from, PixelPoint to, bool dashed) override;
    void Label(int x, int y, const std::string& text, const LabelStyle& style) override;

    const std::vector<std::int32_t>& Commands() const { return commands_; }
    const std::vector<std::string>& Strings() const { return strings_; }
    // The drawing operations in the list, pen and brush changes not counted: as many as the
    // elements of an SVG picture drawn from it.
    std::size_t Operations() const { return operations_; }

    // Draws the list on `target`, a canvas with the 1-pixel black pen and white brush every
    // canvas starts with.
    void ReplayOn(Canvas& target) const;

  private:
    // Starts a drawing command: the pen and brush it is painted with, when they changed, then
    // its code.
    void Begin(Code code, bool pen, bool brush);
    void Push(Code code) { commands_.push_back(static_cast<std::int32_t>(code)); }

    bool keepsEveryPolygon_;
    std::vector<std::int32_t> commands_;
    std::vector<std::string> strings_;
    std::size_t operations_ = 0;
    // The state the list has set, as a canvas starts.
    Colour listedPen_ = clBlack;
    int listedPenWidth_ = 1;
    Colour listedBrush_ = clWhite;
};
