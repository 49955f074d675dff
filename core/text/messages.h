#pragma once

// Every text the program shows to the user, but the tooltip: the messages of the fields (one row
// per quantity, written once where the design and the verification say the same) and the
// messages of a run that stopped.

#include <string>
#include <string_view>
#include <vector>

#include "core/run/trace_status.h"
#include "core/run/transient_simulation.h"

namespace vantelio {

enum class MessageRow {
    Amplitude,         // E, in both blocks
    Frequency,         // f, in both blocks
    DesignDutyCycle,   // D of the design
    OnTimeShare,       // share of the on-time
    LevelPercent,      // level to reach, in percent of E
    DesignResistance,  // R of the design
    DutyCycle,         // D of the verification
    Resistance,        // R of the verification
    SourceResistance,  // Rs
    Capacitance,       // C
    SampleCount,       // N
    DisplayedPeriods,  // NP
    SimulatedPeriods,  // NI
    Threshold,         // p, the level of the measurements in the waveform window
};

struct FieldMessages {
    std::string_view empty;     // the field is empty
    std::string_view invalid;   // characters outside the number characters
    std::string_view rejected;  // the value failed its range check
    std::string_view tooLarge;  // the value, or its conversion, is beyond the largest double
    std::string_view tooLong;   // the text is longer than a field can hold
};

const FieldMessages& MessagesOf(MessageRow row);

// The designed capacitance is not a finite, positive, normal double.
inline constexpr std::string_view kUnrepresentableCapacitance =
    "Con questi dati la capacità C risulta troppo grande o troppo piccola per essere rappresentata: "
    "controlla i dati di progetto.";

// The N that a message about arrays beyond memory advises: the largest whose arrays fit the
// allowed bytes with room left for the program's own growth until the next run (below 1: none).
std::int64_t AdvisedSampleCount(std::uint64_t allowed);

// The message for a run that stopped in its simulation, or in the drawing of its traces
// (drawing is read only when the simulation completed), with numbers written with the given
// separator. Empty for a run that completed, and for one that the user cancelled.
std::string StopMessage(const SimulationOutcome& simulation, TraceStatus drawing,
                        std::string_view decimalSeparator);

// Every fixed text of the table, for tests that check that a message is one of the program's.
std::vector<std::string_view> AllFieldMessages();

}  // namespace vantelio
