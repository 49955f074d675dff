#pragma once

// The design curve, without the toolkit: one value of a circuit (C, R, Rs, f, D or N) swept over
// a range, in the unit of its verification field, and at each point the run that "Grafici"
// would make with that value in the field (the same conversion, the same simulation, the same
// bits), measured at a level: the fall time in % of ton and the rise time in % of toff, with
// the closed form's times beside them (core/exact/exact_solution.h). The runs are measured as
// they step (core/run/measured_run.h) and keep no arrays: a point's memory does not grow with N.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fields/circuit_state.h"
#include "core/fields/field_table.h"
#include "core/fields/verification_input.h"
#include "core/run/transient_simulation.h"
#include "core/text/show_message.h"

namespace vantelio {

enum class SweptValue { C, R, Rs, f, D, N };

// A swept value: its verification field, and from the field table its name and unit ("nF",
// "kohm", "kHz", "%", ""), where a circuit holds it (N, a count, has no such place) and the factor
// a verification run multiplies the field's number by.
struct SweptValueInfo {
    SweptValue value;
    const char* name;
    const char* unit;
    VerificationField field;
    double CircuitState::*member;
    double factor;
};
constexpr SweptValueInfo SweptInfo(SweptValue value, VerificationField field) {
    const QuantityInfo& info = InfoOf(field);
    return {value, info.name, info.unit, field, info.value, info.factor};
}
inline constexpr std::array<SweptValueInfo, 6> kSweptValues{{
    SweptInfo(SweptValue::C, VerificationField::Capacitance),
    SweptInfo(SweptValue::R, VerificationField::Resistance),
    SweptInfo(SweptValue::Rs, VerificationField::SourceResistance),
    SweptInfo(SweptValue::f, VerificationField::Frequency),
    SweptInfo(SweptValue::D, VerificationField::DutyCycle),
    SweptInfo(SweptValue::N, VerificationField::SampleCount),
}};
const SweptValueInfo& InfoOf(SweptValue value);

// The value of a circuit in its field's unit, and the circuit with a field value converted as a
// verification run converts its field's text (N rounded to the nearest count, halves to even).
double FieldValueOf(const CircuitState& circuit, SweptValue value);
CircuitState WithFieldValue(CircuitState circuit, SweptValue value, double fieldValue);

enum class SweepScale { Linear, Logarithmic };

struct SweepRange {
    SweptValue value = SweptValue::C;
    double from = 0;  // field units
    double to = 0;
    std::int32_t points = 0;  // 2 to kMaxSweepPoints
    SweepScale scale = SweepScale::Linear;
};
inline constexpr std::int32_t kMaxSweepPoints = 1000;

// The value of point k (0 to points - 1): the ends are from and to exactly, the points between
// evenly spaced, or evenly in their logarithm.
double PointValue(const SweepRange& range, std::int32_t k);

// The texts of "Da", "A" and "Punti", checked like every field (a dot as decimal separator): each
// value within what a verification run accepts for it, 2 to 1000 points, "Da" different from
// "A", and both above zero on a logarithmic scale. A refused text gets one message naming its
// field, and gives nothing.
struct SweepTexts {
    std::string_view from;
    std::string_view to;
    std::string_view points;
};
std::optional<SweepRange> ReadSweepFields(SweptValue value, SweepScale scale, const SweepTexts& texts,
                                          const ShowMessageFn& showMessage);

// A point of the curve: its value, how its run ended, and its figures (fall and rise in seconds
// and as a fraction of ton and toff, NaN where not reached; the closed form's likewise).
struct SweepPoint {
    double value = 0;
    SimulationStatus status = SimulationStatus::Completed;
    std::string stop;  // the run's stop message, for a point whose run did not complete
    double fallSeconds = 0;
    double fallShare = 0;
    double riseSeconds = 0;
    double riseShare = 0;
    double maxVo = 0;
    double minVo = 0;
    double exactFallShare = 0;
    double exactRiseShare = 0;
    bool completed() const { return status == SimulationStatus::Completed; }
};

// The stop text of a point whose run was stopped by "Annulla", or never started.
inline constexpr std::string_view kNotRunText = "calcolo annullato";

// The points of a range before their runs: each its value, stopped with kNotRunText.
std::vector<SweepPoint> PointsNotRun(const SweepRange& range);

// The run of point k of a sweep of the circuit, measured at percent of E, with no arrays. options
// are the single run's (a stop request stops it as it stops that), its memory limit aside.
SweepPoint RunSweepPoint(const CircuitState& circuit, const SweepRange& range, std::int32_t k, double percent,
                         const SimulationOptions& options, std::string_view decimalSeparator);

// Where the measured fall first crosses the target share (a fraction of ton) between two
// neighbouring completed points: the value interpolated between them, linearly on the sweep's
// scale. Nothing where it does not cross.
std::optional<double> TargetCrossing(const std::vector<SweepPoint>& points, double targetShare,
                                     SweepScale scale);

// Where the fall first crosses the target share: on the measured curve, refined by single runs
// between the bracketing points (bisected on the sweep's scale) until the value's shown digits
// no longer change; on the exact curve, the closed form's root between its bracketing points, to
// neighbouring doubles. Each is missing where its curve does not cross.
struct Crossings {
    std::optional<double> measured;
    std::optional<double> exact;
};

// The exact fall at a value, as a fraction of ton; NaN where the level is not reached in ton.
double ExactFallShareAt(const CircuitState& circuit, SweptValue value, double fieldValue, double percent);

// Both crossings of a sweep whose points are done. options: the points' own (a stop request ends
// the refining, with the bracket's interpolation).
Crossings FindCrossings(const CircuitState& circuit, const SweepRange& range,
                        const std::vector<SweepPoint>& points, double targetShare, double percent,
                        const SimulationOptions& options, std::string_view decimalSeparator);

// A design curve as it is drawn: its range, its points (in the range's order) and which of them
// are done so far, and the goal and level it was measured at.
struct CurveData {
    SweepRange range;
    std::vector<SweepPoint> points;     // in the range's order
    std::vector<bool> present;          // the points done so far
    std::optional<double> targetShare;  // the design's share of ton, as a fraction
    double percent = 10;                // the level measured, in % of E
    Crossings crossings;                // once the sweep has ended
};

// "C = 2,19E-01 nF", "N = 4952": a value as the curve names it.
std::string ValueText(SweptValue value, double fieldValue, std::string_view decimalSeparator);

// "obiettivo raggiunto per C = 2,19E-01 nF", or "non raggiunto nell'intervallo".
std::string CrossingText(SweptValue value, std::optional<double> crossing, std::string_view decimalSeparator);

// Both answers, each saying which question it answers: "obiettivo raggiunto per C = 2,17E-01 nF
// (misurato; soluzione esatta: C = 2,17E-01 nF)".
std::string CrossingsText(SweptValue value, const Crossings& crossings, std::string_view decimalSeparator);

// The text a verification field gets for point k of a range, in the field's own form
// ("2.165E-01", as "Calcola C" writes it; N as its whole count), with more decimals only where
// the neighbouring points would read the same. The run of the field is that text's run.
std::string PointFieldText(const SweepRange& range, std::int32_t k);

}  // namespace vantelio
