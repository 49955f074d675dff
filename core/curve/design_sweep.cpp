/*
 * Turns the typed ends and point count of a sweep into a range, simulates the circuit at its
 * points, and finds where the fall time meets a goal. ReadSweepFields gives the SweepRange,
 * PointValue places its points in field units, and WithFieldValue converts each into the circuit
 * that RunSweepPoint simulates and sets beside the closed form. FindCrossings needs the finished
 * points: it brackets the goal between two neighbours, then narrows the bracket with further runs
 * or exact solutions. Nothing is kept between calls; the range and its points carry everything
 * from step to step.
 */
#include "core/curve/design_sweep.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/exact/exact_solution.h"
#include "core/fields/count_rounding.h"
#include "core/fields/field_validation.h"
#include "core/measure/edge_measurement.h"
#include "core/run/measured_run.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// NaN makes an unreached time fail the std::isfinite tests in Bracket and TargetCrossing, so it
// cannot pass for a fast edge as a zero or negative number would.
constexpr double kNotReached = std::numeric_limits<double>::quiet_NaN();

// The exact fall of a circuit's last period, as a fraction of ton; NaN where it is not reached
// in ton.
double ExactFallShareOf(const CircuitState& circuit, double percent) {
    const ExactSolution exact(circuit, circuit.NI);
    const double fall = exact.fallTime(percent);
    return fall >= 0 ? fall / exact.ton() : kNotReached;
}

// The value as a circuit holds it: SI units, N as a count.
double CircuitValue(const CircuitState& circuit, SweptValue value) {
    const SweptValueInfo& info = InfoOf(value);
    return info.member != nullptr ? circuit.*info.member : static_cast<double>(circuit.N);
}

// "C in nF", "N": the value and its unit, as the messages name them.
std::string ValueName(SweptValue value) {
    const SweptValueInfo& info = InfoOf(value);
    return std::string(info.name) + (*info.unit != '\0' ? std::string(" in ") + info.unit : std::string());
}

// Gives back the number as typed, in the field's unit; the conversion inside serves the limit
// check alone. A sweep is spaced in field numbers, and each is converted on its own later.
std::optional<double> ReadEnd(SweptValue value, std::string_view field, std::string_view text,
                              const ShowMessageFn& showMessage) {
    // Appended in turn rather than "\"" + text: GCC 12 at -O3 warns falsely (-Wrestrict) of the
    // memcpy that inserting before a string inlines.
    std::string name = "\"";
    name.append(field).append("\" (").append(ValueName(value)).append(")");
    const std::string empty = "Hai dimenticato di scrivere il valore di " + name;
    const std::string invalid = "Errore di inserimento dati per il valore di " + name +
                                ". Puoi scrivere soltanto numeri razionali con il punto come separatore "
                                "decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3";
    const std::string tooLong = "Il valore di " + name + " è troppo lungo.";
    if (ValidateField(text, empty, invalid, tooLong, showMessage) == 1) {
        return std::nullopt;
    }
    const double v = ParseNumber(text);
    const std::optional<std::int32_t> count = RoundToCount(v);
    // The limits apply to the value as the circuit holds it, so they are tested after conversion.
    // N is tested through count instead, because WithFieldValue turns a number without a count
    // into 0 and would hide the failure.
    const double converted = CircuitValue(WithFieldValue(CircuitState{}, value, v), value);
    const Limits& limits = InfoOf(InfoOf(value).field).limits;
    // A count is a whole number: 1.5 is not one, whatever it rounds to.
    const bool valid = value == SweptValue::N
                           ? count && std::floor(v) == v && limits.Accepts(static_cast<double>(*count))
                           : std::isfinite(converted) && limits.Accepts(converted);
    if (!valid) {
        showMessage("Il valore di " + name + " non è accettato: " + ValueName(value) + " " +
                    InfoOf(InfoOf(value).field).limitsText + ".");
        return std::nullopt;
    }
    return v;
}

}  // namespace

const SweptValueInfo& InfoOf(SweptValue value) {
    // The enumerator is the index, so kSweptValues must list its rows in the order of SweptValue.
    return kSweptValues[static_cast<std::size_t>(value)];
}

double FieldValueOf(const CircuitState& circuit, SweptValue value) {
    const SweptValueInfo& info = InfoOf(value);
    return info.member != nullptr ? circuit.*info.member / info.factor : static_cast<double>(circuit.N);
}

CircuitState WithFieldValue(CircuitState circuit, SweptValue value, double fieldValue) {
    // The conversions of the verification fields: a multiplication by the field's factor, the
    // count rounded as a count.
    const SweptValueInfo& info = InfoOf(value);
    if (info.member != nullptr) {
        circuit.*info.member = fieldValue * info.factor;
    } else {
        circuit.N = RoundToCount(fieldValue).value_or(0);
    }
    return circuit;
}

double PointValue(const SweepRange& range, std::int32_t k) {
    // The ends are returned as they are, since exp(log(to)) or from + (to - from) can miss them by
    // a rounding. A k outside the range gets the nearer end.
    if (k <= 0) {
        return range.from;
    }
    const std::int32_t last = range.points - 1;
    if (k >= last) {
        return range.to;
    }
    // Here 0 < k < last, so last is at least 2 and the division is defined. From 1 to 100 in 3
    // points, k = 1 has step 0.5: 50.5 on the linear scale, 10 on the logarithmic one.
    const double step = static_cast<double>(k) / static_cast<double>(last);
    if (range.scale == SweepScale::Logarithmic) {
        return std::exp(std::log(range.from) + (std::log(range.to) - std::log(range.from)) * step);
    }
    return range.from + (range.to - range.from) * step;
}

std::optional<SweepRange> ReadSweepFields(SweptValue value, SweepScale scale, const SweepTexts& texts,
                                          const ShowMessageFn& showMessage) {
    const std::optional<double> from = ReadEnd(value, "Da", texts.from, showMessage);
    if (!from) {
        return std::nullopt;
    }
    const std::optional<double> to = ReadEnd(value, "A", texts.to, showMessage);
    if (!to) {
        return std::nullopt;
    }
    const std::string pointsRange = "Il numero dei punti \"Punti\" deve essere un numero intero da 2 a " +
                                    std::to_string(kMaxSweepPoints) + ".";
    if (ValidateField(texts.points, "Hai dimenticato di scrivere il numero dei punti \"Punti\"",
                      "Errore di inserimento dati per il numero dei punti \"Punti\". Puoi scrivere soltanto "
                      "numeri interi, come 21",
                      pointsRange, showMessage) == 1) {
        return std::nullopt;
    }
    const double pointsValue = ParseNumber(texts.points);
    const std::optional<std::int32_t> points = RoundToCount(pointsValue);
    // The floor test catches what rounding would hide: 2.5 has a count, yet is not whole. Fewer
    // than 2 points would leave no pair of neighbours for a crossing.
    if (!points || std::floor(pointsValue) != pointsValue || *points < 2 || *points > kMaxSweepPoints) {
        showMessage(pointsRange);
        return std::nullopt;
    }
    // Only equality is refused: "Da" may be above "A", and the sweep then descends, as 5, 3, 1 for
    // 3 points from 5 to 1.
    if (*from == *to) {
        showMessage("\"Da\" e \"A\" sono uguali: scrivi due valori diversi di " + ValueName(value) +
                    " per tracciare la curva.");
        return std::nullopt;
    }
    // The logarithm of zero is minus infinity and that of a negative number NaN, which would spoil
    // the points between the ends.
    if (scale == SweepScale::Logarithmic && (*from <= 0 || *to <= 0)) {
        showMessage("Con la scala logaritmica \"Da\" e \"A\" devono essere maggiori di zero.");
        return std::nullopt;
    }
    return SweepRange{value, *from, *to, *points, scale};
}

std::vector<SweepPoint> PointsNotRun(const SweepRange& range) {
    std::vector<SweepPoint> points(static_cast<std::size_t>(std::max(0, range.points)));
    for (std::size_t k = 0; k < points.size(); ++k) {
        points[k].value = PointValue(range, static_cast<std::int32_t>(k));
        // A new SweepPoint reads as Completed, so without this an unrun point would enter the
        // crossings with a fall of 0.
        points[k].status = SimulationStatus::Cancelled;
        points[k].stop = kNotRunText;
    }
    return points;
}

SweepPoint RunSweepPoint(const CircuitState& circuit, const SweepRange& range, std::int32_t k, double percent,
                         const SimulationOptions& options, std::string_view separator) {
    SweepPoint point;
    point.value = PointValue(range, k);
    const CircuitState run = WithFieldValue(circuit, range.value, point.value);
    const MeasuredRun measured = SimulateMeasured(run, percent, options);
    point.status = measured.outcome.status;
    // On this path the figures keep their initial zeros, not NaN, so a reader must ask completed()
    // before using them.
    if (!point.completed()) {
        point.stop = StopMessage(measured.outcome, TraceStatus::Completed, separator);
        if (point.stop.empty()) {
            point.stop = kNotRunText;  // stopped on request
        }
        return point;
    }
    const EdgeTimes& times = measured.edges;
    point.fallSeconds = times.fall.reached ? times.fall.seconds : kNotReached;
    point.fallShare = times.fall.reached ? times.fall.share : kNotReached;
    point.riseSeconds = times.rise.reached ? times.rise.seconds : kNotReached;
    point.riseShare = times.rise.reached ? times.rise.share : kNotReached;
    point.maxVo = measured.maxVo;
    point.minVo = measured.minVo;
    point.exactFallShare = ExactFallShareOf(run, percent);
    const ExactSolution exact(run, run.NI);
    const double rise = exact.riseTime(percent);
    point.exactRiseShare = rise >= 0 ? rise / exact.toff() : kNotReached;
    return point;
}

std::optional<double> TargetCrossing(const std::vector<SweepPoint>& points, double targetShare,
                                     SweepScale scale) {
    const auto axis = [scale](double v) { return scale == SweepScale::Logarithmic ? std::log(v) : v; };
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const SweepPoint& a = points[k];
        const SweepPoint& b = points[k + 1];
        // A pair with a missing end is skipped and not bridged: the crossing could lie anywhere in
        // the gap.
        if (!a.completed() || !b.completed() || !std::isfinite(a.fallShare) || !std::isfinite(b.fallShare)) {
            continue;
        }
        const double da = a.fallShare - targetShare;
        const double db = b.fallShare - targetShare;
        if (da == 0) {
            return a.value;
        }
        // da is not 0 here and db is 0 or of the other sign, so da - db cannot be 0. For a target
        // of 0.10 and shares 0.08 and 0.12, da = -0.02, db = 0.02 and t = 0.5, halfway on the
        // sweep's scale. If db is 0, t is 1 and the result is b's value.
        if ((da < 0) != (db < 0) || db == 0) {
            const double t = da / (da - db);
            const double x = axis(a.value) + (axis(b.value) - axis(a.value)) * t;
            return scale == SweepScale::Logarithmic ? std::exp(x) : x;
        }
    }
    return std::nullopt;
}

double ExactFallShareAt(const CircuitState& circuit, SweptValue value, double fieldValue, double percent) {
    return ExactFallShareOf(WithFieldValue(circuit, value, fieldValue), percent);
}

namespace {

// The middle of two values on the sweep's scale; for N, a whole count between them.
double Middle(SweptValue value, SweepScale scale, double a, double b) {
    // Two square roots, because a * b could overflow or underflow; halving the difference likewise
    // avoids the overflow of a + b for ends of one sign.
    const double middle = scale == SweepScale::Logarithmic ? std::sqrt(a) * std::sqrt(b) : a + (b - a) / 2;
    // Between 4 and 5 the linear middle 4.5 rounds to 5, one of the ends, which tells the callers
    // that no count is left between them.
    return value == SweptValue::N ? std::round(middle) : middle;
}

// The first pair of neighbouring points whose share, as get gives it, lies on both sides of the
// target: their indexes.
template <class Share>
std::optional<std::size_t> Bracket(const std::vector<SweepPoint>& points, double target, Share share) {
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const double a = share(points[k]);
        const double b = share(points[k + 1]);
        // A share on the target counts as not below it. With a target of 0.10, shares of 0.12 and
        // 0.08 give this k.
        if (std::isfinite(a) && std::isfinite(b) && (a - target < 0) != (b - target < 0)) {
            return k;
        }
        if (std::isfinite(a) && a == target) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace

Crossings FindCrossings(const CircuitState& circuit, const SweepRange& range,
                        const std::vector<SweepPoint>& points, double targetShare, double percent,
                        const SimulationOptions& options, std::string_view separator) {
    Crossings crossings;
    // The exact curve: bisection on the closed form, to neighbouring doubles.
    const auto exactShare = [](const SweepPoint& p) {
        return p.completed() ? p.exactFallShare : kNotReached;
    };
    if (const std::optional<std::size_t> k = Bracket(points, targetShare, exactShare)) {
        // a keeps the side of the earlier point and b the other, whichever value is larger: in a
        // descending sweep a starts above b.
        double a = points[*k].value;
        double b = points[*k + 1].value;
        const bool rising = exactShare(points[*k]) < targetShare;
        // The steps end when the middle falls on an end, with no double, or for N no count, left
        // between; 200 only bounds the loop.
        for (int step = 0; step < 200; ++step) {
            const double m = Middle(range.value, range.scale, a, b);
            if (!(m != a && m != b)) {
                break;
            }
            // m replaces the end on its own side of the target: on a rising curve with target
            // 0.10, a share of 0.09 moves a. A share that is not finite moves b, so a stays where
            // the share is known.
            const double s = ExactFallShareAt(circuit, range.value, m, percent);
            ((std::isfinite(s) && (s < targetShare) == rising) ? a : b) = m;
        }
        crossings.exact = a;
    }
    // The measured curve: single runs between the bracketing points, until the value's text no
    // longer changes from one end of the bracket to the other.
    const auto measuredShare = [](const SweepPoint& p) { return p.completed() ? p.fallShare : kNotReached; };
    if (const std::optional<std::size_t> k = Bracket(points, targetShare, measuredShare)) {
        SweepPoint a = points[*k];
        SweepPoint b = points[*k + 1];
        const bool rising = a.fallShare < targetShare;
        // Each step costs a full simulation, so at most 60 are made.
        for (int step = 0; step < 60; ++step) {
            // Ends such as 2.171E-01 and 2.174E-01 both read 2.17E-01, and further runs between
            // them could not change the text shown.
            if (ValueText(range.value, a.value, separator) == ValueText(range.value, b.value, separator)) {
                break;
            }
            const double m = Middle(range.value, range.scale, a.value, b.value);
            if (!(m != a.value && m != b.value)) {
                break;
            }
            // RunSweepPoint takes its value from a range, and for k = 0 PointValue returns from
            // untouched, so the run is made at m itself.
            const SweepRange one{range.value, m, m, 2, range.scale};
            SweepPoint middle = RunSweepPoint(circuit, one, 0, percent, options, separator);
            if (!middle.completed() || !std::isfinite(middle.fallShare)) {
                break;  // stopped, or no fall there: the bracket so far
            }
            ((middle.fallShare < targetShare) == rising ? a : b) = middle;
        }
        crossings.measured = TargetCrossing({a, b}, targetShare, range.scale);
    }
    return crossings;
}

namespace {

// What a crossing is: the value the goal is met for, or for Rs the most the goal allows (a
// larger Rs only slows the fall).
std::string CrossingLead(SweptValue value) {
    return value == SweptValue::Rs ? "obiettivo rispettato fino a " : "obiettivo raggiunto per ";
}

}  // namespace

std::string CrossingsText(SweptValue value, const Crossings& crossings, std::string_view separator) {
    const std::string exact =
        "soluzione esatta: " +
        (crossings.exact ? ValueText(value, *crossings.exact, separator) : std::string("non raggiunto"));
    if (!crossings.measured) {
        return "misurato: non raggiunto nell'intervallo; " + exact;
    }
    return CrossingLead(value) + ValueText(value, *crossings.measured, separator) + " (misurato; " + exact +
           ")";
}

// FindCrossings compares these texts to decide when to stop, so more digits here mean more
// simulations there.
std::string ValueText(SweptValue value, double fieldValue, std::string_view separator) {
    const SweptValueInfo& info = InfoOf(value);
    const std::string number = value == SweptValue::N
                                   ? std::to_string(static_cast<std::int64_t>(std::llround(fieldValue)))
                                   : FormatNumber(fieldValue, NumberPattern::Scientific2, separator);
    // Not " " + text before the unit: as above.
    return std::string(info.name) + " = " + number +
           (*info.unit != '\0' ? std::string(" ").append(info.unit) : std::string());
}

std::string CrossingText(SweptValue value, std::optional<double> crossing, std::string_view separator) {
    return crossing ? CrossingLead(value) + ValueText(value, *crossing, separator)
                    : std::string("non raggiunto nell'intervallo");
}

std::string PointFieldText(const SweepRange& range, std::int32_t k) {
    const double value = PointValue(range, k);
    if (range.value == SweptValue::N) {
        // Rounded by WithFieldValue, so the field shows the count that the point's run used.
        return std::to_string(WithFieldValue(CircuitState{}, range.value, value).N);
    }
    constexpr int kFieldDecimals = 3;
    constexpr int kMostDecimals = 16;
    // Decimals are added until the text differs from both neighbours': 1.0001 and 1.0004 both read
    // 1.000E+00 with three, and part at four. The last resort of 16 is not compared, since 17
    // significant digits already tell two different doubles apart.
    for (int decimals = kFieldDecimals; decimals < kMostDecimals; ++decimals) {
        const std::string text = FormatForField(value, decimals);
        bool apart = true;
        for (const std::int32_t neighbour : {k - 1, k + 1}) {
            if (neighbour >= 0 && neighbour < range.points &&
                FormatForField(PointValue(range, neighbour), decimals) == text) {
                apart = false;
            }
        }
        if (apart) {
            return text;
        }
    }
    return FormatForField(value, kMostDecimals);
}

}  // namespace vantelio
