#include "core/fields/verification_input.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/fields/count_limits.h"
#include "core/fields/count_rounding.h"
#include "core/fields/field_reading.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// Indexed by VerificationField.
constexpr std::array<MessageRow, kVerificationFieldCount> kRows = {
    MessageRow::Amplitude,   MessageRow::DutyCycle,        MessageRow::Frequency,
    MessageRow::Resistance,  MessageRow::SourceResistance, MessageRow::Capacitance,
    MessageRow::SampleCount, MessageRow::DisplayedPeriods, MessageRow::SimulatedPeriods,
};

const FieldMessages& Messages(VerificationField field) {
    return MessagesOf(kRows[static_cast<std::size_t>(field)]);
}

std::size_t Index(VerificationField field) {
    return static_cast<std::size_t>(field);
}

VerificationOutcome Failure(VerificationStatus status, VerificationField field) {
    return {status, field};
}

}  // namespace

VerificationOutcome ReadVerificationFields(CircuitState& state,
                                           const std::array<std::string_view, kVerificationFieldCount>& texts,
                                           const ShowMessageFn& showMessage, const TurnBlackFn& turnBlack) {
    // All nine fields are validated before anything is parsed.
    if (const auto invalid = FirstInvalidField(texts, kRows, showMessage)) {
        return Failure(VerificationStatus::InvalidField, static_cast<VerificationField>(*invalid));
    }
    auto text = [&](VerificationField field) { return texts[Index(field)]; };

    // The values, in the order E, D, f, C, R, Rs. E and D turn black as soon as they are stored,
    // the others only once accepted.
    auto check = [&](VerificationField field, double value,
                     bool accepted) -> std::optional<VerificationOutcome> {
        if (const auto refused = RefusalStatus<VerificationStatus>(
                CheckValue(kRows[Index(field)], value, accepted, showMessage))) {
            return Failure(*refused, field);
        }
        return std::nullopt;
    };

    state.E = ParseNumber(text(VerificationField::Amplitude));
    turnBlack(VerificationField::Amplitude);
    if (auto failed = check(VerificationField::Amplitude, state.E, state.E > 0)) {
        return *failed;
    }
    state.D = ParseNumber(text(VerificationField::DutyCycle)) * 0.01;
    turnBlack(VerificationField::DutyCycle);
    if (auto failed = check(VerificationField::DutyCycle, state.D, state.D > 0 && state.D < 1)) {
        return *failed;
    }
    state.f = ParseNumber(text(VerificationField::Frequency)) * 1000;
    if (auto failed = check(VerificationField::Frequency, state.f, state.f > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Frequency);
    state.C = ParseNumber(text(VerificationField::Capacitance)) * 1e-9;
    if (auto failed = check(VerificationField::Capacitance, state.C, state.C > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Capacitance);
    state.R = ParseNumber(text(VerificationField::Resistance)) * 1000;
    if (auto failed = check(VerificationField::Resistance, state.R, state.R > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Resistance);
    state.Rs = ParseNumber(text(VerificationField::SourceResistance)) * 1000;
    if (auto failed = check(VerificationField::SourceResistance, state.Rs, state.Rs >= 0)) {
        return *failed;
    }
    turnBlack(VerificationField::SourceResistance);

    // The counts. A count that does not fit 32 bits is not stored; N must leave room
    // for the index N + 1, and NI below 1 would simulate nothing.
    auto count = [&](VerificationField field, std::int32_t& target, std::int32_t low,
                     std::int32_t high) -> std::optional<VerificationOutcome> {
        const std::optional<std::int32_t> rounded = RoundToCount(ParseNumber(text(field)));
        if (rounded) {
            target = *rounded;
        }
        if (!rounded || *rounded < low || *rounded > high) {
            showMessage(Messages(field).rejected);
            return Failure(VerificationStatus::CountOutOfRange, field);
        }
        return std::nullopt;
    };
    if (auto failed = count(VerificationField::SampleCount, state.N, kMinSampleCount, kMaxSampleCount)) {
        return *failed;
    }
    if (auto failed = count(VerificationField::DisplayedPeriods, state.NP, kMinDisplayedPeriods,
                            kMaxDisplayedPeriods)) {
        return *failed;
    }
    if (auto failed = count(VerificationField::SimulatedPeriods, state.NI, kMinSimulatedPeriods,
                            kMaxSimulatedPeriods)) {
        return *failed;
    }
    return {};
}

}  // namespace vantelio
