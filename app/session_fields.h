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

// The questions of "Componenti e tolleranze", as typed: the series shown (E6 to E192), the
// tolerances of C, R and Rs in %, the distribution, the draws and the seed. Not undo steps.
struct PartsChoice {
    std::array<bool, 6> series{false, true, true, false, false, false};
    std::array<QString, 3> tolerances{QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("0")};
    bool normal = false;
    QString draws = QStringLiteral("100000");
    QString seed = QStringLiteral("1");
    bool operator==(const PartsChoice&) const = default;
};

}  // namespace vantelio
