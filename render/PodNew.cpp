/*
 * Projects the boxes of the load picture into pixels and paints their visible faces. FitProjection
 * must run first: it sets the SceneState's Scale and offsets, which ProjectBox reads through
 * MapToScreen. ViewTransform turns a point three times (about axis 1, axis 2, then axis 1 again),
 * truncating to whole millimetres after each turn, and MapToScreen then scales and shifts it.
 * DrawBox takes a box's eight corners through both and hands up to three shaded faces to the
 * canvas as one polygon run.
 */
#include "render/PodNew.h"

#include "render/fperror.h"
#include "render/viewrotation.h"

#include <cmath>

namespace {

using namespace ViewRotation;

// The view fills 1 / 1.3 of the picture, leaving a margin for the pallet below the fitted box.
constexpr Extended FitMargin = STOWLY_EXTENDED_CONSTANT(1.3L, false, 0xA666666666666666ull, -63);

// factor x each channel value, rounded half to even, for every value a channel can hold.
// Worked out once: rounding an extended value costs more than the rest of a box face.
struct ShadeTable {
    std::uint8_t Of[256];
    // Half to even: with factor 0.5, value 3 gives 1.5 and becomes 2, and value 5 gives 2.5 and
    // also becomes 2.
    explicit ShadeTable(Extended factor) {
        for (int value = 0; value < 256; ++value)
            Of[value] = static_cast<std::uint8_t>(Ext::NearbyInt(factor * value));
    }
};

// Only the low three bytes are looked up, so any bits above 23 on the input colour are dropped.
Colour Shade(Colour colour, const ShadeTable& table) {
    return MakeColour(table.Of[RedOf(colour)], table.Of[GreenOf(colour)], table.Of[BlueOf(colour)]);
}

} // namespace

void RotatePoint(const ScenePoint& Centre, const ScenePoint& Source, ScenePoint& Target,
                 std::uint8_t Axis, double Angle) {
    // An axis other than 1 to 3 leaves Target as it was.
    switch (Axis) {
    case 1:
        return Rotate<1>(Centre, Source, Target, TurnOf(Angle));
    case 2:
        return Rotate<2>(Centre, Source, Target, TurnOf(Angle));
    case 3:
        return Rotate<3>(Centre, Source, Target, TurnOf(Angle));
    }
}

void ViewTransform(const SceneState& state, ScenePoint& point) {
    const ViewTurns& turns = TheViewTurns();
    Rotate<1>(state.RotationCentre, point, point, turns.First);
    Rotate<2>(state.RotationCentre, point, point, turns.Second);
    Rotate<1>(state.RotationCentre, point, point, turns.Third);
}

void MapToScreen(const SceneState& state, ScenePoint& point) {
    point.X = MapX(state, point.X);
    point.Y = MapY(state, point.Y);
}

void FitProjection(SceneState& state, std::int32_t AreaWidth, std::int32_t AreaHeight, double X1,
                   double Y1, double Z1, double X2, double Y2, double Z2) {
    const double xs[] = {X1, X2}, ys[] = {Y1, Y2}, zs[] = {Z1, Z2};
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (double x : xs)
        for (double y : ys)
            for (double z : zs) {
                ScenePoint corner{x, y, z};
                ViewTransform(state, corner);
                // The first corner seeds every bound, so the zero initial values never take part.
                if (first || corner.X < minX)
                    minX = corner.X;
                if (first || corner.X > maxX)
                    maxX = corner.X;
                if (first || corner.Y < minY)
                    minY = corner.Y;
                if (first || corner.Y > maxY)
                    maxY = corner.Y;
                first = false;
            }

    const Extended spanX = Extended(maxX) - minX;
    const Extended spanY = Extended(maxY) - minY;
    // The larger ratio wins, so the view fits both ways. For example, a span of 12000 by 6000 in
    // an 800 by 600 area gives ratios 15 and 10, so Scale is 15, and 19.5 after the margin. A zero
    // area size raises through Divide.
    const Extended ratioX = Fp::Divide(Ext::Fabs(spanX), AreaWidth);
    const Extended ratioY = Fp::Divide(Ext::Fabs(spanY), AreaHeight);
    state.Scale = Fp::Store(ratioY >= ratioX ? ratioY : ratioX);
    state.Scale = Fp::Store(FitMargin * state.Scale);
    const Extended scale = state.Scale;
    // This centres the span. Continuing the example, 12000 / 19.5 ≈ 615.4 and (800 − 615.4) / 2 ≈
    // 92.3, and subtracting minX / scale moves the smallest x onto that left edge.
    state.OffsetX = Fp::Store((AreaWidth - Fp::Divide(spanX, scale)) / 2 - Fp::Divide(minX, scale));
    state.OffsetY =
        Fp::Store((AreaHeight - Fp::Divide(spanY, scale)) / 2 - Fp::Divide(minY, scale));
}

BoxPixels ProjectBox(const SceneState& state, std::int32_t X1, std::int32_t Y1, std::int32_t Z1,
                     std::int32_t X2, std::int32_t Y2, std::int32_t Z2) {
    // Vertices 0 to 3 lie at Y1 and 4 to 7 at Y2; PaintBoxFaces picks each face by these indices.
    ScenePoint vertices[8] = {
        {double(X1), double(Y1), double(Z1)}, {double(X1), double(Y1), double(Z2)},
        {double(X2), double(Y1), double(Z2)}, {double(X2), double(Y1), double(Z1)},
        {double(X1), double(Y2), double(Z1)}, {double(X1), double(Y2), double(Z2)},
        {double(X2), double(Y2), double(Z2)}, {double(X2), double(Y2), double(Z1)},
    };
    BoxPixels p;
    for (int i = 0; i < 8; ++i) {
        ViewTransform(state, vertices[i]);
        MapToScreen(state, vertices[i]);
        // A corner outside the 32-bit range raises an overflow instead of wrapping.
        p[i] = {Fp::TruncToInt32(vertices[i].X), Fp::TruncToInt32(vertices[i].Y)};
    }
    return p;
}

void PaintBoxFaces(const BoxPixels& p, std::uint8_t faces, Canvas& canvas) {
    if ((faces & EveryBoxFace) == 0)
        return;
    // Both tables are built on the first call only.
    static const ShadeTable threeQuarters(0.75), half(0.5);
    const Colour boxColour = canvas.PenColour();
    FilledQuad run[3];
    int count = 0;
    if (faces & BoxFaceY2)
        run[count++] = {{p[4], p[5], p[6], p[7]}, Shade(boxColour, threeQuarters)};
    if (faces & BoxFaceX2)
        run[count++] = {{p[7], p[6], p[2], p[3]}, Shade(boxColour, half)};
    if (faces & BoxFaceZ1)
        run[count++] = {{p[0], p[4], p[7], p[3]}, boxColour & 0xFFFFFF};
    // Faces are outlined in black, then the box colour is put back as the pen for the next box.
    canvas.SetPenColour(clBlack);
    canvas.PolygonRun(run, count);
    canvas.SetPenColour(boxColour);
}

void DrawBox(const SceneState& state, std::int32_t X1, std::int32_t Y1, std::int32_t Z1,
             std::int32_t X2, std::int32_t Y2, std::int32_t Z2, Canvas& canvas) {
    // Every pixel is worked out before the canvas is touched, so a fault leaves the pen as it was.
    PaintBoxFaces(ProjectBox(state, X1, Y1, Z1, X2, Y2, Z2), EveryBoxFace, canvas);
}
