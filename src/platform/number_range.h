#pragma once

#include <limits>
#include <string>

namespace kq {

// The numbers a value of content may take, both ends included. Every number content gives has one, checked at
// load, so that what passes is what the game survives: data/README.md lists them all.
struct NumberRange {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();

    bool holds(double v) const { return v >= least && v <= most; }
    // "a number from 0 to 100", "a whole number of at least 1", ...
    std::string describe(bool whole = false) const;
};

// The ranges of the engine's own values, in reference units where they are lengths. Each is generous for real
// content (the shipped scene stays far inside) and tight enough that its worst value still draws a frame quickly.
namespace ranges {
inline constexpr NumberRange kReferenceSide{100, 10'000};
inline constexpr NumberRange kAnchor{-10, 10};            // anchors and pivots: fractions of a rectangle
inline constexpr NumberRange kPosition{-100'000, 100'000};
inline constexpr NumberRange kSize{-100'000, 100'000};    // a negative size mirrors
inline constexpr NumberRange kScale{-100, 100};
inline constexpr NumberRange kAlpha{0, 1};
inline constexpr NumberRange kClipDuration{0, 3600};
inline constexpr NumberRange kMaterialDuration{0.001, 600};
inline constexpr NumberRange kNoiseScale{1, 1000};
inline constexpr NumberRange kFontSize{1, 1000};
inline constexpr NumberRange kMinFontSize{0, 1000};     // 0: the text never shrinks
inline constexpr NumberRange kLineSpacing{0, 10};
inline constexpr NumberRange kOutlineWidth{0, 100};
inline constexpr NumberRange kCornerRadius{0, 100'000};
inline constexpr NumberRange kBorderWidth{0, 100'000};
inline constexpr NumberRange kPressedScale{0, 10};
inline constexpr NumberRange kVolume{0, 1};

// Whole numbers a component keeps while it runs, which content may give a first value. The plain 32-bit range
// would let a score start one right answer short of overflowing.
inline constexpr NumberRange kCount{0, 1'000'000};  // a score, a best, coins: far more than any bank's questions
inline constexpr NumberRange kRecordIndex{0, 199'999};  // one of the records a load may hold (ContentLimits)
inline constexpr NumberRange kFlag{0, 1};  // a flag, or a choice of two (a language, the sound on or off)
}  // namespace ranges

}  // namespace kq
