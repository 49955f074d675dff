#pragma once

// The fields of both blocks, by what they hold.

#include <cstddef>

namespace vantelio {

// The nine verification fields, in the order in which they are validated.
enum class VerificationField {
    Amplitude,
    DutyCycle,
    Frequency,
    Resistance,
    SourceResistance,
    Capacitance,
    SampleCount,
    DisplayedPeriods,
    SimulatedPeriods,
};
inline constexpr std::size_t kVerificationFieldCount = 9;

// The six design fields, in the order in which they are read.
enum class DesignField { Amplitude, DutyCycle, Frequency, OnTimeShare, LevelPercent, Resistance };
inline constexpr std::size_t kDesignFieldCount = 6;

}  // namespace vantelio
