#pragma once

// The fields of a design as the session holds them and a project file keeps them, with the
// result and goal of the last "Calcola C".

#include <QString>
#include <array>
#include <optional>

#include "core/design/design_target.h"
#include "core/fields/field_ids.h"

namespace vantelio {

struct VerificationEntry {
    QString text;
    bool blue = false;  // written by the program, not yet taken by a run
};

// Everything an undo step takes back.
struct SessionFields {
    std::array<QString, kDesignFieldCount> design;
    std::array<VerificationEntry, kVerificationFieldCount> verification;
    QString designResult;              // the C of the last "Calcola C", as its label shows it
    std::optional<DesignTarget> goal;  // set by "Calcola C"
    bool goalStale = false;            // its share of ton or level was edited since
    int goalNumber = 0;                // numbers the "Calcola C"s
};

}  // namespace vantelio
