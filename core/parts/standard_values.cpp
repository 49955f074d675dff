/*
 * Searches the standard series for the values nearest a given one, singly or as a sum of two. Both
 * searches take the value's decade from its logarithm, so it must be positive and finite, then
 * list the series over the decades around it and scan that list for the smallest distance. The
 * candidates are made from integer mantissas through decimal text, so a listed value equals the
 * double of the same number written in decimal.
 */
#include "core/parts/standard_values.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vantelio {
namespace {

// E192 in hundredths; E96 is every other of its values and E48 every fourth (IEC 60063).
constexpr std::array<std::int32_t, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123, 124, 126,
    127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152, 154, 156, 158, 160,
    162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203,
    205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
    261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312, 316, 320, 324, 328,
    332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417,
    422, 427, 432, 437, 442, 448, 453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530,
    536, 542, 549, 556, 562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
    681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};
// E24 and the coarser series need tables of their own, as they are not subsets of kE192: 270 is in
// E24, while kE192 goes from 267 to 271.
constexpr std::array<std::int32_t, 24> kE24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                            330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<std::int32_t, 12> kE12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<std::int32_t, 6> kE6{100, 150, 220, 330, 470, 680};

// kStep must divide 192 for the picks to span the whole decade; a step of 4 takes 100, 105, 110
// and so on.
template <std::size_t kStep>
constexpr std::array<std::int32_t, 192 / kStep> EveryOther() {
    std::array<std::int32_t, 192 / kStep> values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = kE192[k * kStep];
    }
    return values;
}
constexpr auto kE96 = EveryOther<2>();
constexpr auto kE48 = EveryOther<4>();

// Every value of the series in the decades around the value's.
std::vector<double> ValuesAround(double value, Series series, int decadesBelow) {
    // Floor, not truncation, keeps values below 1 in their own decade: 4.7e-9 has a logarithm of
    // about -8.33 and belongs to decade -9.
    const int decade = static_cast<int>(std::floor(std::log10(value)));
    std::vector<double> values;
    // The decade above supplies the upper neighbour past the last mantissa: for 9.5 in E12 that is
    // 10, after 8.2. Rising exponents over sorted mantissas leave the list in ascending order.
    for (int exponent = decade - decadesBelow; exponent <= decade + 1; ++exponent) {
        for (const std::int32_t hundredths : SeriesHundredths(series)) {
            values.push_back(SeriesValue(hundredths, exponent));
        }
    }
    return values;
}

}  // namespace

const char* SeriesName(Series series) {
    // Indexed by the enumerator, so the order must stay that of Series.
    static constexpr const char* kNames[] = {"E6", "E12", "E24", "E48", "E96", "E192"};
    return kNames[static_cast<std::size_t>(series)];
}

std::span<const std::int32_t> SeriesHundredths(Series series) {
    switch (series) {
        case Series::E6:
            return kE6;
        case Series::E12:
            return kE12;
        case Series::E24:
            return kE24;
        case Series::E48:
            return kE48;
        case Series::E96:
            return kE96;
        case Series::E192:
            break;
    }
    return kE192;
}

double SeriesValue(std::int32_t hundredths, int exponent) {
    // Mantissa 470 with exponent -9 becomes "470e-11", read as 4.7e-9 in a single rounding;
    // scaling by a power of ten could round more than once. The text has no decimal point, so the
    // locale's separator plays no part.
    char text[32];
    std::snprintf(text, sizeof text, "%de%d", hundredths, exponent - 2);
    return std::strtod(text, nullptr);
}

Neighbours NearestInSeries(double value, Series series) {
    // The infinities lose to the first candidate on their side. A candidate equal to the value
    // passes both tests below and becomes both neighbours.
    Neighbours near{-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    for (const double candidate : ValuesAround(value, series, 1)) {
        if (candidate <= value && candidate > near.below) {
            near.below = candidate;
        }
        if (candidate >= value && candidate < near.above) {
            near.above = candidate;
        }
    }
    return near;
}

ParallelPair NearestParallelPair(double value, Series series) {
    // Two decades below let a small second part trim the sum; E12 gives 48 values and 1176 pairs
    // to try.
    const std::vector<double> values = ValuesAround(value, series, 2);
    ParallelPair best;
    double off = std::numeric_limits<double>::infinity();
    for (std::size_t a = 0; a < values.size(); ++a) {
        // With the list ascending, b up to a visits each pair once, larger first, and allows two
        // equal parts.
        for (std::size_t b = 0; b <= a; ++b) {
            const double sum = values[a] + values[b];
            const double distance = std::fabs(sum - value);
            // For 500 in E12, 470 + 27 and 470 + 33 are both 3 away, and the lower sum, 497, is
            // kept.
            if (distance < off || (distance == off && sum < best.sum())) {
                off = distance;
                best = {values[a], values[b]};
            }
        }
    }
    return best;
}

}  // namespace vantelio
