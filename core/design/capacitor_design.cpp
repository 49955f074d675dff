#include "core/design/capacitor_design.h"

#include <cmath>
#include <optional>

#include "core/fields/field_reading.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// Indexed by DesignField.
constexpr std::array<MessageRow, kDesignFieldCount> kRows = {
    MessageRow::Amplitude,   MessageRow::DesignDutyCycle, MessageRow::Frequency,
    MessageRow::OnTimeShare, MessageRow::LevelPercent,    MessageRow::DesignResistance,
};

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
    auto text = [&texts](DesignField field) { return texts[static_cast<std::size_t>(field)]; };

    // Each value is stored before it is checked, so that a rejected value stays.
    auto check = [&](DesignField field, double value, bool accepted) -> std::optional<DesignOutcome> {
        const MessageRow row = kRows[static_cast<std::size_t>(field)];
        if (const auto refused = RefusalStatus<DesignStatus>(CheckValue(row, value, accepted, showMessage))) {
            return Failure(*refused, field);
        }
        return std::nullopt;
    };

    state.E = ParseNumber(text(DesignField::Amplitude));
    if (auto failed = check(DesignField::Amplitude, state.E, state.E > 0)) {
        return *failed;
    }
    state.D = ParseNumber(text(DesignField::DutyCycle)) * 0.01;
    if (auto failed = check(DesignField::DutyCycle, state.D, state.D > 0 && state.D < 1)) {
        return *failed;
    }
    state.f = ParseNumber(text(DesignField::Frequency)) * 1000;
    if (auto failed = check(DesignField::Frequency, state.f, state.f > 0)) {
        return *failed;
    }
    const double onTimeShare = ParseNumber(text(DesignField::OnTimeShare)) * 0.01;
    if (auto failed = check(DesignField::OnTimeShare, onTimeShare, onTimeShare > 0)) {
        return *failed;
    }
    const double levelPercent = ParseNumber(text(DesignField::LevelPercent));
    if (auto failed =
            check(DesignField::LevelPercent, levelPercent, levelPercent > 0 && levelPercent < 100)) {
        return *failed;
    }
    state.R = ParseNumber(text(DesignField::Resistance)) * 1000;
    if (auto failed = check(DesignField::Resistance, state.R, state.R > 0)) {
        return *failed;
    }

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
    outcome.texts.frequency = FormatForField(state.f / 1000);
    outcome.texts.dutyCycle = FormatForField(state.D * 100);
    outcome.texts.capacitance = FormatForField(capacitanceNf);
    outcome.texts.resistance = FormatForField(state.R * 0.001);
    return outcome;
}

}  // namespace vantelio
