#pragma once

// The drawing's extended arithmetic. The pixels depend on the last bit of every product of the
// view's turns, worked out with the 64-bit significand of the x87 80-bit format and rounded to
// nearest even after every operation. Where the compiler's long double is that format, Extended
// is long double itself; elsewhere (WebAssembly, whose long double carries 113 bits) it is
// SoftExtended, which rounds every operation to the same 64 bits. SoftExtended is compiled on
// every target, so the native tests run it against the processor on random operands.

#include <bit>
#include <cfloat>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#if LDBL_MANT_DIG == 64
#define STOWLY_NATIVE_EXTENDED 1
#else
#define STOWLY_NATIVE_EXTENDED 0
#endif

// A real number with a 64-bit significand and an exponent wide enough for any value the drawing
// meets: the value is Significand * 2^Exponent with the significand's top bit set. Infinities
// and NaNs exist only so that a fault travels on to the check that raises it, as on the
// processor; the drawing never computes with them.
class SoftExtended {
  public:
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    constexpr SoftExtended() = default;
    // From a double or a whole number: always exact.
    constexpr SoftExtended(double value) { *this = FromDouble(value); }
    // A long double would be narrowed to double on the way in: the drawing's constants are
    // written by their bits instead (STOWLY_EXTENDED_CONSTANT).
    SoftExtended(long double) = delete;
    template <std::integral T> constexpr SoftExtended(T value) {
        if (value == 0)
            return;
        bool negative = false;
        if constexpr (std::is_signed_v<T>)
            negative = value < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (negative)
            magnitude = ~magnitude + 1;
        *this = Rounded(negative, magnitude, 0, false);
    }

    // Significand * 2^exponent, both given exactly; a constant written by its bits.
    static constexpr SoftExtended Exact(bool negative, std::uint64_t significand,
                                        std::int32_t exponent) {
        return Rounded(negative, significand, exponent, false);
    }

    constexpr Kind Class() const { return kind_; }
    constexpr bool Negative() const { return negative_; }
    constexpr std::uint64_t Significand() const { return significand_; }
    constexpr std::int32_t Exponent() const { return exponent_; }

    // Rounded to double, to nearest even, in one step from the 64 bits (as the processor stores
    // an x87 register), subnormal doubles included; beyond double's range an infinity.
    explicit operator double() const { return ToDouble(); }
    // Truncated toward zero, for a value known to fit.
    template <std::integral T> explicit constexpr operator T() const {
        const SoftExtended whole = Trunc(*this);
        if (whole.kind_ != Kind::Finite)
            return 0;
        if (whole.exponent_ >= 64 || whole.exponent_ <= -64)
            return 0;
        const std::uint64_t magnitude = whole.exponent_ >= 0
                                            ? whole.significand_ << whole.exponent_
                                            : whole.significand_ >> -whole.exponent_;
        return static_cast<T>(whole.negative_ ? ~magnitude + 1 : magnitude);
    }

    friend constexpr SoftExtended operator-(SoftExtended value) {
        if (value.kind_ != Kind::NaN)
            value.negative_ = !value.negative_;
        return value;
    }
    friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
        return Add(a, b, b.negative_);
    }
    friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
        return Add(a, b, !b.negative_);
    }
    friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
            return NotANumber();
        if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
            if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
                return NotANumber();
            return Infinity(negative);
        }
        if (a.kind_ == Kind::Zero || b.kind_ == Kind::Zero)
            return Zero(negative);
        const unsigned __int128 product =
            static_cast<unsigned __int128>(a.significand_) * b.significand_;
        return Rounded(negative, product, a.exponent_ + b.exponent_, false);
    }
    friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
        const bool negative = a.negative_ != b.negative_;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
            return NotANumber();
        if (a.kind_ == Kind::Infinite)
            return b.kind_ == Kind::Infinite ? NotANumber() : Infinity(negative);
        if (b.kind_ == Kind::Infinite)
            return Zero(negative);
        if (b.kind_ == Kind::Zero)
            return a.kind_ == Kind::Zero ? NotANumber() : Infinity(negative);
        if (a.kind_ == Kind::Zero)
            return Zero(negative);
        // The quotient of two 64-bit significands, shifted so it has 64 or 65 bits; one more
        // bit when it has 64, and the remainder decides the rest exactly.
        const unsigned __int128 numerator = static_cast<unsigned __int128>(a.significand_) << 64;
        unsigned __int128 quotient = numerator / b.significand_;
        unsigned __int128 remainder = numerator % b.significand_;
        std::int32_t exponent = a.exponent_ - b.exponent_ - 64;
        if ((quotient >> 64) == 0) {
            remainder <<= 1;
            quotient <<= 1;
            if (remainder >= b.significand_) {
                remainder -= b.significand_;
                quotient |= 1;
            }
            --exponent;
        }
        return Rounded(negative, quotient, exponent, remainder != 0);
    }
    constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

    // Ordered as real numbers; a NaN is unordered with everything, and +0 equals -0.
    friend constexpr std::partial_ordering operator<=>(const SoftExtended& a,
                                                       const SoftExtended& b) {
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
            return std::partial_ordering::unordered;
        const int sa = a.Sign(), sb = b.Sign();
        if (sa != sb)
            return sa <=> sb;
        if (sa == 0)
            return std::partial_ordering::equivalent;
        const std::partial_ordering magnitude = MagnitudeOrder(a, b);
        return sa > 0 ? magnitude : 0 <=> magnitude;
    }
    friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) {
        return (a <=> b) == 0;
    }

    // Toward zero to a whole number.
    static constexpr SoftExtended Trunc(SoftExtended value) {
        if (value.kind_ != Kind::Finite || value.exponent_ >= 0)
            return value;
        if (value.exponent_ <= -64)
            return Zero(value.negative_);
        value.significand_ &= ~((std::uint64_t{1} << -value.exponent_) - 1);
        return value.significand_ == 0 ? Zero(value.negative_) : value;
    }
    // To the nearest whole number, halves to even.
    static constexpr SoftExtended NearbyInt(SoftExtended value) {
        if (value.kind_ != Kind::Finite || value.exponent_ >= 0)
            return value;
        if (value.exponent_ < -64)
            return Zero(value.negative_);
        // Rounding to a whole number is rounding the significand at the unit's bit: the bits
        // below it go, and the rounding rule of every operation decides.
        const unsigned __int128 whole = RoundedBits(value.significand_, -value.exponent_, false);
        if (whole == 0)
            return Zero(value.negative_);
        return Rounded(value.negative_, whole, 0, false);
    }
    static constexpr SoftExtended Floor(const SoftExtended& value) {
        const SoftExtended whole = Trunc(value);
        return value.negative_ && whole != value ? whole - 1 : whole;
    }
    static constexpr SoftExtended Ceil(const SoftExtended& value) {
        const SoftExtended whole = Trunc(value);
        return !value.negative_ && whole != value ? whole + 1 : whole;
    }
    static constexpr SoftExtended Fabs(SoftExtended value) {
        value.negative_ = false;
        return value;
    }
    // The exponent of the leading bit, as std::ilogb gives it for a finite value other than 0.
    static constexpr int Ilogb(const SoftExtended& value) { return value.exponent_ + 63; }
    static constexpr SoftExtended Ldexp(SoftExtended value, int exponent) {
        if (value.kind_ == Kind::Finite)
            value.exponent_ += exponent;
        return value;
    }
    static constexpr SoftExtended NotANumber() {
        SoftExtended value;
        value.kind_ = Kind::NaN;
        return value;
    }
    static constexpr SoftExtended Infinity(bool negative) {
        SoftExtended value;
        value.kind_ = Kind::Infinite;
        value.negative_ = negative;
        return value;
    }

  private:
    static constexpr SoftExtended Zero(bool negative) {
        SoftExtended value;
        value.negative_ = negative;
        return value;
    }

    constexpr int Sign() const { return kind_ == Kind::Zero ? 0 : negative_ ? -1 : 1; }

    static constexpr std::partial_ordering MagnitudeOrder(const SoftExtended& a,
                                                          const SoftExtended& b) {
        if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite)
            return (a.kind_ == Kind::Infinite) <=> (b.kind_ == Kind::Infinite);
        if (a.exponent_ != b.exponent_)
            return a.exponent_ <=> b.exponent_;
        return a.significand_ <=> b.significand_;
    }

    // `bits` rounded away from the right of `magnitude`, to nearest even; `sticky` says the
    // exact value lies a little above `magnitude` (below its last bit).
    static constexpr unsigned __int128 RoundedBits(unsigned __int128 magnitude, int bits,
                                                   bool sticky) {
        if (bits <= 0)
            return magnitude;
        if (bits > 127)
            return 0;
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (bits - 1);
        const unsigned __int128 rest = magnitude & ((half << 1) - 1);
        unsigned __int128 kept = magnitude >> bits;
        if (rest > half || (rest == half && (sticky || (kept & 1))))
            ++kept;
        return kept;
    }

    // magnitude * 2^exponent (plus a little when sticky) rounded to 64 bits.
    static constexpr SoftExtended Rounded(bool negative, unsigned __int128 magnitude,
                                          std::int32_t exponent, bool sticky) {
        if (magnitude == 0)
            return Zero(negative);
        const int width = 128 - CountLeadingZeros(magnitude);
        if (width > 64) {
            const int drop = width - 64;
            magnitude = RoundedBits(magnitude, drop, sticky);
            exponent += drop;
            if ((magnitude >> 64) != 0) { // rounded up to the next power of two
                magnitude >>= 1;
                ++exponent;
            }
        } else {
            magnitude <<= 64 - width;
            exponent -= 64 - width;
        }
        SoftExtended value;
        value.kind_ = Kind::Finite;
        value.negative_ = negative;
        value.significand_ = static_cast<std::uint64_t>(magnitude);
        value.exponent_ = exponent;
        return value;
    }

    static constexpr int CountLeadingZeros(unsigned __int128 value) {
        const std::uint64_t high = static_cast<std::uint64_t>(value >> 64);
        return high != 0 ? std::countl_zero(high)
                         : 64 + std::countl_zero(static_cast<std::uint64_t>(value));
    }

    // a + b with b's sign taken as `bNegative`.
    static constexpr SoftExtended Add(const SoftExtended& a, SoftExtended b, bool bNegative) {
        b.negative_ = bNegative;
        if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN)
            return NotANumber();
        if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
            if (a.kind_ == Kind::Infinite && b.kind_ == Kind::Infinite &&
                a.negative_ != b.negative_)
                return NotANumber();
            return a.kind_ == Kind::Infinite ? a : b;
        }
        if (b.kind_ == Kind::Zero)
            return a.kind_ == Kind::Zero ? Zero(a.negative_ && b.negative_) : a;
        if (a.kind_ == Kind::Zero)
            return b;
        const bool aLarger = MagnitudeOrder(a, b) >= 0;
        const SoftExtended& large = aLarger ? a : b;
        const SoftExtended& small = aLarger ? b : a;
        // 62 bits of room below both significands: the smaller one shifted right keeps two
        // guard bits and more, and any bit it loses is jammed into the lowest, which is far
        // enough below the rounding point to decide a tie as the exact value would.
        const unsigned __int128 big = static_cast<unsigned __int128>(large.significand_) << 62;
        unsigned __int128 little = static_cast<unsigned __int128>(small.significand_) << 62;
        const std::int64_t shift = std::int64_t{large.exponent_} - small.exponent_;
        if (shift >= 126) {
            little = 1;
        } else if (shift > 0) {
            const bool lost = (little & ((static_cast<unsigned __int128>(1) << shift) - 1)) != 0;
            little = (little >> shift) | (lost ? 1 : 0);
        }
        if (large.negative_ == small.negative_)
            return Rounded(large.negative_, big + little, large.exponent_ - 62, false);
        const unsigned __int128 difference = big - little;
        // An exact cancellation is +0 when rounding to nearest.
        if (difference == 0)
            return Zero(false);
        return Rounded(large.negative_, difference, large.exponent_ - 62, false);
    }

    static constexpr SoftExtended FromDouble(double value) {
        const std::uint64_t bits = __builtin_bit_cast(std::uint64_t, value);
        const bool negative = (bits >> 63) != 0;
        const int biased = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (biased == 0x7FF)
            return fraction != 0 ? NotANumber() : Infinity(negative);
        if (biased == 0)
            return fraction == 0 ? Zero(negative) : Rounded(negative, fraction, -1074, false);
        return Rounded(negative, fraction | (std::uint64_t{1} << 52), biased - 1075, false);
    }

    double ToDouble() const {
        switch (kind_) {
        case Kind::Zero:
            return negative_ ? -0.0 : 0.0;
        case Kind::NaN:
            return std::numeric_limits<double>::quiet_NaN();
        case Kind::Infinite:
            return negative_ ? -HUGE_VAL : HUGE_VAL;
        case Kind::Finite:
            break;
        }
        // 53 bits, fewer where the value falls among the subnormal doubles, whose last bit is
        // 2^-1074.
        const int leading = exponent_ + 63;
        int drop = 11;
        if (leading < -1022)
            drop += -1022 - leading;
        std::uint64_t kept =
            drop > 64 ? 0 : static_cast<std::uint64_t>(RoundedBits(significand_, drop, false));
        const double magnitude = std::ldexp(static_cast<double>(kept), exponent_ + drop);
        return negative_ ? -magnitude : magnitude;
    }

    Kind kind_ = Kind::Zero;
    bool negative_ = false;
    std::uint64_t significand_ = 0;
    std::int32_t exponent_ = 0;
};

#if STOWLY_NATIVE_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// The functions of <cmath> the drawing uses, for either type: a call on long double must never
// fall to the double overload, so the drawing calls these rather than the bare names.
namespace Ext {

#if STOWLY_NATIVE_EXTENDED
inline Extended Trunc(Extended value) {
    return std::trunc(value);
}
inline Extended NearbyInt(Extended value) {
    return std::nearbyint(value);
}
inline Extended Ceil(Extended value) {
    return std::ceil(value);
}
inline Extended Fabs(Extended value) {
    return std::fabs(value);
}
inline int Ilogb(Extended value) {
    return std::ilogb(value);
}
inline Extended Ldexp(Extended value, int exponent) {
    return std::ldexp(value, exponent);
}
inline bool IsNaN(Extended value) {
    return std::isnan(value);
}
inline double ToDouble(Extended value) {
    return static_cast<double>(value);
}
#else
inline Extended Trunc(Extended value) {
    return SoftExtended::Trunc(value);
}
inline Extended NearbyInt(Extended value) {
    return SoftExtended::NearbyInt(value);
}
inline Extended Ceil(Extended value) {
    return SoftExtended::Ceil(value);
}
inline Extended Fabs(Extended value) {
    return SoftExtended::Fabs(value);
}
inline int Ilogb(Extended value) {
    return SoftExtended::Ilogb(value);
}
inline Extended Ldexp(Extended value, int exponent) {
    return SoftExtended::Ldexp(value, exponent);
}
inline bool IsNaN(Extended value) {
    return value.Class() == SoftExtended::Kind::NaN;
}
inline double ToDouble(Extended value) {
    return static_cast<double>(value);
}
#endif

} // namespace Ext

// The constants of the drawing, each the 64-bit value the x87 literal rounds to: as a literal
// where Extended is long double, by its bits elsewhere. The tests hold the two forms equal.
#if STOWLY_NATIVE_EXTENDED
#define STOWLY_EXTENDED_CONSTANT(literal, negative, significand, exponent) literal
#else
#define STOWLY_EXTENDED_CONSTANT(literal, negative, significand, exponent)                         \
    SoftExtended::Exact(negative, significand, exponent)
#endif
