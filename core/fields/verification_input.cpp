#include "core/fields/verification_input.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/fields/count_rounding.h"
#include "core/fields/field_reading.h"
#include "core/text/messages.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

std::size_t Index(VerificationField field) {
    return static_cast<std::size_t>(field);
}

constexpr std::array<MessageRow, kVerificationFieldCount> kRows = MessageRowsOf(kVerificationFields);

// The circuit's values in the order in which they are read; E and D turn black as soon as they
// are stored, the others only once accepted.
struct ValueStep {
    VerificationField field;
    bool blackWhenStored;
};
constexpr std::array<ValueStep, 6> kValueOrder{{
    {VerificationField::Amplitude, true},
    {VerificationField::DutyCycle, true},
    {VerificationField::Frequency, false},
    {VerificationField::Capacitance, false},
    {VerificationField::Resistance, false},
    {VerificationField::SourceResistance, false},
}};
constexpr std::array<VerificationField, 3> kCountOrder{
    VerificationField::SampleCount, VerificationField::DisplayedPeriods, VerificationField::SimulatedPeriods};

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

    // Each value is stored as soon as it is parsed, before its check, so that a refused value
    // stays.
    for (const ValueStep& step : kValueOrder) {
        const FieldRow& row = RowOf(step.field);
        const QuantityInfo& info = InfoOf(row.quantity);
        double& value = state.*info.value;
        value = ValueOfNumber(row.quantity, ParseNumber(texts[Index(step.field)]));
        if (step.blackWhenStored) {
            turnBlack(step.field);
        }
        if (const auto refused = RefusalStatus<VerificationStatus>(
                CheckValue(row.messages, value, info.limits.Accepts(value), showMessage))) {
            return Failure(*refused, step.field);
        }
        if (!step.blackWhenStored) {
            turnBlack(step.field);
        }
    }

    // The counts, rounded halves to even. A count that does not fit 32 bits is not stored; N
    // must leave room for the index N + 1, and NI below 1 would simulate nothing.
    for (const VerificationField field : kCountOrder) {
        const FieldRow& row = RowOf(field);
        const QuantityInfo& info = InfoOf(row.quantity);
        const std::optional<std::int32_t> rounded = RoundToCount(ParseNumber(texts[Index(field)]));
        if (rounded) {
            state.*info.count = *rounded;
        }
        if (!rounded || !info.limits.Accepts(static_cast<double>(*rounded))) {
            showMessage(MessagesOf(row.messages).rejected);
            return Failure(VerificationStatus::CountOutOfRange, field);
        }
    }
    return {};
}

}  // namespace vantelio
