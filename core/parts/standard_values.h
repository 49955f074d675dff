#pragma once

// The standard values of parts, IEC 60063: the series E6 to E192, each a set of mantissas per
// decade, and the values of a series nearest a given one, below and above; and the pair of
// capacitors of a series in parallel whose sum is nearest it.

#include <array>
#include <cstdint>
#include <span>

namespace vantelio {

enum class Series { E6, E12, E24, E48, E96, E192 };
inline constexpr std::array<Series, 6> kSeries{Series::E6,  Series::E12, Series::E24,
                                               Series::E48, Series::E96, Series::E192};

// "E24".
const char* SeriesName(Series series);
// The series' mantissas in hundredths, from 100 (1.00) up to the last below 1000, in order.
std::span<const std::int32_t> SeriesHundredths(Series series);
// The series' value of a mantissa (in hundredths) times 10^exponent, as the double nearest the
// decimal number, as a text of it would read.
double SeriesValue(std::int32_t hundredths, int exponent);

// The values of the series nearest a positive, finite value: the largest at or below it and the
// smallest at or above it (both the value itself where it is one of the series).
struct Neighbours {
    double below = 0;
    double above = 0;
};
Neighbours NearestInSeries(double value, Series series);

// The two values of the series, the larger first, whose sum is nearest the value; the nearest
// from below on a tie.
struct ParallelPair {
    double larger = 0;
    double smaller = 0;
    double sum() const { return larger + smaller; }
};
ParallelPair NearestParallelPair(double value, Series series);

}  // namespace vantelio
