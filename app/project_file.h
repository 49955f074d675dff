#pragma once

// A design as a project file keeps it: JSON, one object with its format's name and version. It
// holds what the user typed and what the program wrote, as texts, so that opening gives the same
// runs bit for bit: the fields of both blocks (a verification field's colour too), the result and
// goal of the last "Calcola C", and, where a waveform window showed a run, the field texts that
// run was made from, the threshold, the part of the time axis shown, the cursors' times, the
// references (as the field texts of their runs, not their arrays), and the design curve's
// parameter, range, points and scale, and what "Componenti e tolleranze" asks. The runs are made again on
// opening; the curve is computed again only on "Calcola".
//
// Reading refuses, with one Italian sentence saying what is wrong, anything but such a file:
// not JSON, another program's JSON, a newer version, a value of the wrong type, a text longer than
// any field takes, more references than the window keeps, a file of more than kMaxProjectBytes.

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

#include "app/session_fields.h"
#include "core/curve/design_sweep.h"
#include "core/design/design_target.h"
#include "core/fields/field_table.h"
#include "plot/plot_drawing.h"
#include "plot/time_view.h"

namespace vantelio {

// 2: the questions of "Componenti e tolleranze". A file of version 1 opens with their defaults.
inline constexpr int kProjectVersion = 2;
inline constexpr qsizetype kMaxProjectBytes = 1 << 20;
// The longest text a file may give a field.
inline constexpr qsizetype kMaxProjectTextLength = 1000;

using VerificationTexts = std::array<QString, kVerificationFieldCount>;

// What the waveform window showed.
struct ProjectWaveforms {
    VerificationTexts run;                         // the field texts of the run shown
    double threshold = 10;                         // "Soglia", in % of E
    TimeView view;                                 // the part of the time axis shown
    std::array<std::optional<double>, 2> cursors;  // A and B, in seconds from the start
    std::vector<VerificationTexts> references;     // the oldest first
    bool exactCurve = false;                       // "Soluzione esatta" drawn
};

// The design curve's question: its parameter, its range's texts and its scale.
struct ProjectCurve {
    SweptValue value = SweptValue::C;
    QString from;
    QString to;
    QString points;
    SweepScale scale = SweepScale::Linear;
};

struct Project {
    SessionFields fields;
    std::optional<ProjectWaveforms> waveforms;  // none where no run was shown
    std::optional<ProjectCurve> curve;
    PartsChoice parts;
};

QByteArray ProjectJson(const Project& project);

// The project a file's bytes hold, or the sentence that says what is wrong with them.
std::variant<Project, QString> ReadProject(const QByteArray& bytes);

}  // namespace vantelio
