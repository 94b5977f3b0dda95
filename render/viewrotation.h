#pragma once

// The rotation arithmetic behind ViewTransform, shared by the projection of single points and
// the projection of whole grids of box corners, so that both compute every corner with the very
// same operations. Not for use outside render/.

#include "render/PodNew.h"
#include "numbers/extended.h"
#include "render/fperror.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

// The whole-millimetre snapping after every rotation makes the pixels depend on the last bit of
// each product: the view is computed with the 64-bit significand of the x87 extended format
// (Extended) and every kept value is rounded to double before it is truncated.

namespace ViewRotation {

// Pi rounded to 64 bits. It lies above the true value, so a quarter turn has a cosine of about
// -2.5e-20, and whole numbers turn exactly.
inline constexpr Extended Pi =
    STOWLY_EXTENDED_CONSTANT(3.14159265358979323851L, false, 0xC90FDAA22168C235ull, -62);

struct Turn {
    Extended Cos;
    Extended Sin;
};

// The three turns of the view as the x87 works them out from Pi above (its cosine and sine are
// exact to the last bit there), written by their bits so that every target turns alike.
inline constexpr Turn QuarterTurn = {
    STOWLY_EXTENDED_CONSTANT(-2.508278806334166011725879e-20L, true, 0xECE675D1FC8F8CBBull, -129),
    STOWLY_EXTENDED_CONSTANT(1.0L, false, 0x8000000000000000ull, -63)};
inline constexpr Turn EighthTurn = {
    STOWLY_EXTENDED_CONSTANT(0.707106781186547524381894L, false, 0xB504F333F9DE6484ull, -64),
    STOWLY_EXTENDED_CONSTANT(0.7071067811865475244361041L, false, 0xB504F333F9DE6485ull, -64)};
inline constexpr Turn TwelfthTurnBack = {
    STOWLY_EXTENDED_CONSTANT(0.8660254037844386467326525L, false, 0xDDB3D742C265539Dull, -64),
    STOWLY_EXTENDED_CONSTANT(-0.5000000000000000000542101L, true, 0x8000000000000001ull, -64)};

// Any other angle, for RotatePoint: the drawing itself turns only by the three above. Where
// long double is wider than the x87 format the cosine is rounded to it once, which is the
// processor's result unless that lies within a hair of a tie.
inline Turn TurnOf(double angle) {
#if STOWLY_NATIVE_EXTENDED
    const long double theta = static_cast<long double>(angle) / 180.0L * Pi;
    return {std::cos(theta), std::sin(theta)};
#else
    if (angle == 90)
        return QuarterTurn;
    if (angle == 45)
        return EighthTurn;
    if (angle == -30)
        return TwelfthTurnBack;
    const Extended theta = Extended(angle) / 180 * Pi;
    const long double wide =
        std::ldexp(static_cast<long double>(theta.Significand()), theta.Exponent()) *
        (theta.Negative() ? -1 : 1);
    const auto narrow = [](long double value) {
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(value), &exponent);
        if (fraction == 0)
            return Extended();
        const long double whole = std::nearbyint(std::ldexp(fraction, 64));
        if (whole == std::ldexp(1.0L, 64))
            return SoftExtended::Exact(value < 0, std::uint64_t{1} << 63, exponent - 63);
        return SoftExtended::Exact(value < 0, static_cast<std::uint64_t>(whole), exponent - 64);
    };
    return {narrow(std::cos(wide)), narrow(std::sin(wide))};
#endif
}

// The coordinates a turn about each axis mixes, and the one it keeps.
template <std::uint8_t Axis> struct AxisOf;
template <> struct AxisOf<1> {
    static constexpr double ScenePoint::*A = &ScenePoint::Y;
    static constexpr double ScenePoint::*B = &ScenePoint::Z;
    static constexpr double ScenePoint::*Kept = &ScenePoint::X;
};
template <> struct AxisOf<2> {
    static constexpr double ScenePoint::*A = &ScenePoint::X;
    static constexpr double ScenePoint::*B = &ScenePoint::Z;
    static constexpr double ScenePoint::*Kept = &ScenePoint::Y;
};
template <> struct AxisOf<3> {
    static constexpr double ScenePoint::*A = &ScenePoint::X;
    static constexpr double ScenePoint::*B = &ScenePoint::Y;
    static constexpr double ScenePoint::*Kept = &ScenePoint::Z;
};

template <std::uint8_t Axis>
void Rotate(const ScenePoint& Centre, const ScenePoint& Source, ScenePoint& Target,
            const Turn& turn) {
    using Coordinates = AxisOf<Axis>;
    // Read in full first: Target is usually Source itself.
    const Extended ca = Centre.*Coordinates::A, cb = Centre.*Coordinates::B;
    const Extended sa = Source.*Coordinates::A, sb = Source.*Coordinates::B;
    const double kept = Fp::Store(Source.*Coordinates::Kept);
    const double newA = Fp::Store((ca + turn.Cos * (sa - ca)) + turn.Sin * (sb - cb));
    const double newB = Fp::Store((cb + turn.Cos * (sb - cb)) - turn.Sin * (sa - ca));
    Target.*Coordinates::A = std::trunc(newA);
    Target.*Coordinates::B = std::trunc(newB);
    Target.*Coordinates::Kept = std::trunc(kept);
}

// The three turns of the view, worked out once: every box corner of every picture goes through
// them, and the sine and cosine are the costly part.
struct ViewTurns {
    Turn First = QuarterTurn;
    Turn Second = EighthTurn;
    Turn Third = TwelfthTurnBack;
};

inline const ViewTurns& TheViewTurns() {
    static const ViewTurns turns;
    return turns;
}

// The two halves of MapToScreen, for callers that need only one coordinate of a corner.
inline double MapX(const SceneState& state, double viewX) {
    return Fp::Store(state.OffsetX + Fp::Divide(viewX, state.Scale));
}
inline double MapY(const SceneState& state, double viewY) {
    return Fp::Store((Fp::Divide(viewY, state.Scale) + state.OffsetY) + SceneTopBand);
}

} // namespace ViewRotation
