#pragma once

// The notches of a tuning slider: values of one verification field around the run's, each the
// text of the field's own form ("2.171E-01"), so that the run of a notch is the run of a text a
// user could have typed. C, R and f go from a quarter to four times the centre on a logarithmic
// scale, the centre in the middle; Rs linearly from 0 to 4 R; D from 1 to 99 %.

#include <string>

#include "core/fields/field_ids.h"

namespace vantelio {

struct SliderScale {
    double from = 0;  // the first notch's value, in the field's unit
    double to = 0;    // the last's
    bool logarithmic = false;
    int notches = 0;  // the last notch's number; the first is 0
};

// Whether a field has a slider: C, R, Rs, f and D.
bool HasSlider(VerificationField field);

// The scale of a field's slider around centre (the run's value in the field's unit); rKilohm:
// the run's R, which Rs's scale spans four times.
SliderScale ScaleAround(VerificationField field, double centre, double rKilohm);

// A notch's value as the field's text, and its value read back (in the field's unit).
std::string NotchText(const SliderScale& scale, int notch);
double NotchValue(const SliderScale& scale, int notch);
// The notch nearest a value, within the scale.
int NearestNotch(const SliderScale& scale, double value);

}  // namespace vantelio
