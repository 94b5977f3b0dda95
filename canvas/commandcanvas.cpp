/*
 * Records each drawing call as a code followed by its int32 operands, keeps texts in a separate
 * list and refers to them by index, and plays the list back onto another canvas. Every drawing
 * method first calls Begin. Begin compares the canvas's current pen and brush with the last values
 * written and lists a change only when they differ, starting from the defaults every canvas has.
 * ReplayOn walks the list, reads each code with its fixed number of operands, and calls the
 * matching Canvas method in the original order.
 */
#include "canvas/commandcanvas.h"

#include <stdexcept>

namespace {

// A colour is stored as its own int32 value, and ColourOf turns it back.
std::int32_t Word(Colour colour) {
    return static_cast<std::int32_t>(colour);
}

Colour ColourOf(std::int32_t word) {
    return static_cast<Colour>(word);
}

} // namespace

// The pen is listed only for operations that stroke and the brush only for those that fill. A Line
// passes brush = false, so a brush change made before it is listed later, when a fill first needs
// it. Only drawing codes add to operations_.
void CommandCanvas::Begin(Code code, bool pen, bool brush) {
    if (pen && PenColour() != listedPen_) {
        listedPen_ = PenColour();
        Push(Code::PenColour);
        commands_.push_back(Word(listedPen_));
    }
    if (pen && PenWidth() != listedPenWidth_) {
        listedPenWidth_ = PenWidth();
        Push(Code::PenWidth);
        commands_.push_back(listedPenWidth_);
    }
    if (brush && BrushColour() != listedBrush_) {
        listedBrush_ = BrushColour();
        Push(Code::BrushColour);
        commands_.push_back(Word(listedBrush_));
    }
    Push(code);
    ++operations_;
}

void CommandCanvas::FillRect(int left, int top, int right, int bottom) {
    // An empty rectangle paints nothing and is no element of a picture.
    if (left >= right || top >= bottom)
        return;
    Begin(Code::FillRect, false, true);
    commands_.insert(commands_.end(), {left, top, right, bottom});
}

void CommandCanvas::Polygon(const Quad& points) {
    Begin(Code::Polygon, true, true);
    for (const PixelPoint& point : points)
        commands_.insert(commands_.end(), {point.X, point.Y});
}

void CommandCanvas::TextOut(int x, int y, const std::string& text) {
    Begin(Code::TextOut, false, true);
    // The text operand is the index the string gets once it is pushed just below, which is the
    // list's size before the push.
    commands_.insert(commands_.end(), {x, y, static_cast<std::int32_t>(strings_.size())});
    strings_.push_back(text);
}

void CommandCanvas::Rectangle(int left, int top, int right, int bottom, ShapeKind kind) {
    Begin(Code::Rectangle, true, true);
    commands_.insert(commands_.end(), {left, top, right, bottom, static_cast<std::int32_t>(kind)});
}

void CommandCanvas::Line(PixelPoint from, PixelPoint to, bool dashed) {
    Begin(Code::Line, true, false);
    commands_.insert(commands_.end(), {from.X, from.Y, to.X, to.Y, dashed ? 1 : 0});
}

void CommandCanvas::Label(int x, int y, const std::string& text, const LabelStyle& style) {
    // The brush is listed only for an opaque label, the only kind that paints a background.
    Begin(Code::Label, false, style.Opaque);
    commands_.insert(commands_.end(), {x, y, static_cast<std::int32_t>(strings_.size()),
                                       style.Height, static_cast<std::int32_t>(style.Anchor),
                                       style.Turned ? 1 : 0, style.Opaque ? 1 : 0});
    strings_.push_back(text);
}

void CommandCanvas::ReplayOn(Canvas& target) const {
    const std::int32_t* at = commands_.data();
    const std::int32_t* end = at + commands_.size();
    // The operands of the command at `at`, which must all be in the list.
    const auto take = [&](std::size_t count) {
        if (static_cast<std::size_t>(end - at) < count + 1)
            throw std::logic_error("command list cut short");
        const std::int32_t* operands = at + 1;
        at += count + 1;
        return operands;
    };
    const auto text = [&](std::int32_t index) -> const std::string& {
        // at() throws std::out_of_range for an index outside the strings.
        return strings_.at(static_cast<std::size_t>(index));
    };
    while (at != end) {
        switch (static_cast<Code>(*at)) {
        case Code::PenColour:
            target.SetPenColour(ColourOf(take(1)[0]));
            break;
        case Code::PenWidth:
            target.SetPenWidth(take(1)[0]);
            break;
        case Code::BrushColour:
            target.SetBrushColour(ColourOf(take(1)[0]));
            break;
        case Code::FillRect: {
            const std::int32_t* o = take(4);
            target.FillRect(o[0], o[1], o[2], o[3]);
            break;
        }
        case Code::Polygon: {
            const std::int32_t* o = take(8);
            target.Polygon({PixelPoint{o[0], o[1]}, PixelPoint{o[2], o[3]}, PixelPoint{o[4], o[5]},
                            PixelPoint{o[6], o[7]}});
            break;
        }
        case Code::TextOut: {
            const std::int32_t* o = take(3);
            target.TextOut(o[0], o[1], text(o[2]));
            break;
        }
        case Code::Rectangle: {
            const std::int32_t* o = take(5);
            target.Rectangle(o[0], o[1], o[2], o[3], static_cast<ShapeKind>(o[4]));
            break;
        }
        case Code::Line: {
            const std::int32_t* o = take(5);
            target.Line(PixelPoint{o[0], o[1]}, PixelPoint{o[2], o[3]}, o[4] != 0);
            break;
        }
        case Code::Label: {
            const std::int32_t* o = take(7);
            target.Label(o[0], o[1], text(o[2]),
                         LabelStyle{o[3], static_cast<TextAnchor>(o[4]), o[5] != 0, o[6] != 0});
            break;
        }
        // Any word that is not a known code throws, including an operand read as a code after a
        // miscount.
        default:
            throw std::logic_error("unknown drawing command");
        }
    }
}
