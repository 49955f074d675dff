#pragma once

// The steps that "Calcola C" and "Grafici" share in reading their fields, each driven by the
// operation's table of message rows: every field validated before anything is parsed, then
// each parsed value checked against its range with the row's messages.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/text/messages.h"
#include "core/text/show_message.h"

namespace vantelio {

// The index of the first text that ValidateField refuses (its message shown), or nothing
// when all pass.
template <std::size_t Count>
std::optional<std::size_t> FirstInvalidField(const std::array<std::string_view, Count>& texts,
                                             const std::array<MessageRow, Count>& rows,
                                             const ShowMessageFn& showMessage);

enum class ValueCheck {
    Accepted,
    BeyondDoubleRange,  // the value, or its conversion, left the range of doubles
    OutOfRange,         // refused by its range
};

// A stored value against its range, with the row's message for a refusal. Every range of the
// fields excludes negative values: a value beyond the most negative double gets the range
// message, one beyond the largest (or undefined) the too-large message.
ValueCheck CheckValue(MessageRow row, double value, bool accepted, const ShowMessageFn& showMessage);

// A refused check as the operation's own status (an enum with OutOfRange and
// BeyondDoubleRange); nothing for an accepted one.
template <class Status>
std::optional<Status> RefusalStatus(ValueCheck check) {
    switch (check) {
        case ValueCheck::Accepted:
            return std::nullopt;
        case ValueCheck::BeyondDoubleRange:
            return Status::BeyondDoubleRange;
        case ValueCheck::OutOfRange:
            break;
    }
    return Status::OutOfRange;
}

}  // namespace vantelio

#include "core/fields/field_validation.h"

namespace vantelio {

template <std::size_t Count>
std::optional<std::size_t> FirstInvalidField(const std::array<std::string_view, Count>& texts,
                                             const std::array<MessageRow, Count>& rows,
                                             const ShowMessageFn& showMessage) {
    for (std::size_t k = 0; k < Count; ++k) {
        const FieldMessages& m = MessagesOf(rows[k]);
        if (ValidateField(texts[k], m.empty, m.invalid, m.tooLong, showMessage) == 1) {
            return k;
        }
    }
    return std::nullopt;
}

}  // namespace vantelio
