/*
 * Converts between slider notches and field values. A notch becomes a raw value, then the field's
 * text, and NotchValue reads that text back, so text and value agree after rounding. NearestNotch
 * goes the other way.
 */
#include "core/tuning/slider_scale.h"

#include <algorithm>
#include <cmath>

#include "core/text/number_text.h"

namespace vantelio {
namespace {

// About 1 % from notch to notch on the logarithmic scales (16 = 4 x 4 over 280 notches), 2 %
// of 4 R on Rs's, 1 % of D on D's.
constexpr int kLogNotches = 280;
constexpr int kSourceNotches = 200;

// Needs scale.notches above 0, as it divides by it. With a centre of 100 the scale runs from 25 to
// 400, and notch 140 of 280 gives 25 * 16^0.5 = 100.
double Raw(const SliderScale& scale, int notch) {
    const double t = static_cast<double>(std::clamp(notch, 0, scale.notches)) / scale.notches;
    return scale.logarithmic ? scale.from * std::pow(scale.to / scale.from, t)
                             : scale.from + (scale.to - scale.from) * t;
}

}  // namespace

bool HasSlider(VerificationField field) {
    switch (field) {
        case VerificationField::Capacitance:
        case VerificationField::Resistance:
        case VerificationField::SourceResistance:
        case VerificationField::Frequency:
        case VerificationField::DutyCycle:
            return true;
        default:
            return false;
    }
}

SliderScale ScaleAround(VerificationField field, double centre, double rKilohm) {
    switch (field) {
        case VerificationField::SourceResistance:
            return {0, 4 * rKilohm, false, kSourceNotches};
        case VerificationField::DutyCycle:
            return {1, 99, false, 98};
        default:
            return {centre / 4, centre * 4, true, kLogNotches};
    }
}

std::string NotchText(const SliderScale& scale, int notch) {
    return FormatForField(Raw(scale, notch));
}

double NotchValue(const SliderScale& scale, int notch) {
    return ParseNumber(NotchText(scale, notch));
}

int NearestNotch(const SliderScale& scale, double value) {
    // An Rs scale made with R = 0 has both ends at 0 and ends here.
    if (scale.notches <= 0 || !(scale.to > scale.from)) {
        return 0;
    }
    double t = 0;
    if (scale.logarithmic) {
        t = value > 0 ? std::log(value / scale.from) / std::log(scale.to / scale.from) : 0;
    } else {
        t = (value - scale.from) / (scale.to - scale.from);
    }
    if (!std::isfinite(t)) {
        return 0;
    }
    // Clamping before rounding keeps the result within 0 to notches: D = 50 gives 49 / 98 = 0.5,
    // hence notch 49.
    return static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * scale.notches));
}

}  // namespace vantelio
