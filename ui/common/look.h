#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <algorithm>
#include <array>

#include "plot/plot_drawing.h"
#include "plot/trace_bands.h"

namespace vantelio {

// Fonts of the windows, by what they set: the bold window font of texts, captions and
// fields; the larger bold font of symbols, units and headings; the title; plain text.
enum class FontRole { Text, Symbol, Title, Plain };

// The windows ask for MS Sans Serif; where it is missing, Liberation Sans stands in (it has the
// same metrics as Arial, a face no wider than MS Sans Serif at these sizes).
QFont WindowFont(FontRole role);

// The alarm clock of both windows, 32 x 32 and 16 x 16.
QIcon WindowIcon();

namespace colours {
inline const QColor kDesign{192, 192, 255};
inline const QColor kVerification{255, 192, 192};
inline const QColor kContact{192, 255, 255};
inline const QColor kBlueText{0, 0, 255};
inline const QColor kBlackText{0, 0, 0};
inline const QColor kPlotBackground{255, 255, 192};
inline const QColor kValueBox{255, 255, 255};
// The cursors' lines and names: a dark magenta that stands out from both traces.
inline const QColor kCursor{150, 0, 150};
}  // namespace colours

inline QColor ColourOf(const TraceBand& band) {
    return {band.colour.red, band.colour.green, band.colour.blue};
}

// The colour of reference k's trace: the trace's hue, lighter the older the reference.
inline QColor ReferenceColour(Trace trace, int k) {
    constexpr std::array<double, kMaxReferences + 1> kLighter{0.45, 0.58, 0.69, 0.78, 0.86};
    const QColor hue = ColourOf(BandOf(trace));
    const double w = kLighter.at(static_cast<std::size_t>(std::clamp(k, 0, kMaxReferences)));
    const auto mix = [w](int c) { return static_cast<int>(c + (255 - c) * w + 0.5); };
    return {mix(hue.red()), mix(hue.green()), mix(hue.blue())};
}

// The colour of a plot ink: a trace's, a reference's, or the given default drawing colour.
inline QColor ColourOf(Ink ink, const QColor& defaultColour) {
    if (const int k = ReferenceOf(ink); k >= 0) {
        const bool vo = (static_cast<int>(ink) - static_cast<int>(Ink::FirstReference)) % 2 == 1;
        return ReferenceColour(vo ? Trace::Vo : Trace::Vi, k);
    }
    switch (ink) {
        case Ink::Vi:
            return ColourOf(BandOf(Trace::Vi));
        case Ink::Vo:
            return ColourOf(BandOf(Trace::Vo));
        case Ink::Exact:
            return {0, 150, 0};
        case Ink::Level:
            return {110, 110, 110};
        case Ink::Default:
        case Ink::FirstReference:  // one of the references, above
            break;
    }
    return defaultColour;
}

}  // namespace vantelio
