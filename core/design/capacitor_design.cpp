#include "core/design/capacitor_design.h"

#include <cmath>
#include <optional>

#include "core/fields/field_reading.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

constexpr std::array<MessageRow, kDesignFieldCount> kRows = MessageRowsOf(kDesignFields);

DesignOutcome Failure(DesignStatus status, DesignField field) {
    DesignOutcome outcome;
    outcome.status = status;
    outcome.field = field;
    return outcome;
}

}  // namespace

DesignOutcome DesignCapacitor(CircuitState& state,
                              const std::array<std::string_view, kDesignFieldCount>& texts,
                              std::string_view decimalSeparator, const ShowMessageFn& showMessage) {
    // Every field is validated before anything is parsed.
    if (const auto invalid = FirstInvalidField(texts, kRows, showMessage)) {
        return Failure(DesignStatus::InvalidField, static_cast<DesignField>(*invalid));
    }

    // In DesignField order, each value stored (E, D, f and R in the state) before it is checked,
    // so that a refused value stays.
    std::array<double, kDesignFieldCount> values{};
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        const FieldRow& row = kDesignFields[k];
        const QuantityInfo& info = InfoOf(row.quantity);
        values[k] = ValueOfNumber(row.quantity, ParseNumber(texts[k]));
        if (info.value != nullptr) {
            state.*info.value = values[k];
        }
        if (const auto refused = RefusalStatus<DesignStatus>(
                CheckValue(row.messages, values[k], info.limits.Accepts(values[k]), showMessage))) {
            return Failure(*refused, static_cast<DesignField>(k));
        }
    }
    const double onTimeShare = values[static_cast<std::size_t>(DesignField::OnTimeShare)];
    const double levelPercent = values[static_cast<std::size_t>(DesignField::LevelPercent)];

    // The pulse falls from E to levelPercent % of E in R*C*ln(100/levelPercent); that time is set
    // equal to the share onTimeShare of the on-time D/f.
    const double ton = state.D / state.f;
    const double levelRatio = 100 / levelPercent;
    const double logLevelRatio = std::log(levelRatio);
    const double capacitanceNf = ((ton * onTimeShare) * 1e9) / (state.R * logLevelRatio);
    if (!std::isnormal(capacitanceNf) || capacitanceNf <= 0) {
        showMessage(kUnrepresentableCapacitance);
        return Failure(DesignStatus::Unrepresentable, DesignField::Resistance);
    }

    DesignOutcome outcome;
    outcome.texts.capacitanceResult =
        FormatNumber(capacitanceNf, NumberPattern::Scientific2, decimalSeparator);
    outcome.texts.amplitude = FormatForField(state.E);
    outcome.texts.frequency = FormatForField(InFieldUnit(Quantity::Frequency, state.f));
    // The copy's own conversions of D and R, a product each, as the copy has always made them.
    outcome.texts.dutyCycle = FormatForField(state.D * 100);
    outcome.texts.capacitance = FormatForField(capacitanceNf);
    outcome.texts.resistance = FormatForField(state.R * 0.001);
    return outcome;
}

}  // namespace vantelio
