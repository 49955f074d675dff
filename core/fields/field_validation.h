#pragma once

#include <cstdint>
#include <string_view>

#include "core/text/show_message.h"

namespace vantelio {

// Longest text that is scanned; a longer one is refused with the too-long message.
inline constexpr std::size_t kMaxFieldCharacters = 32766;

// Checks that a field's text (UTF-8) is non-empty, at most kMaxFieldCharacters long and holds
// only the number characters 0-9 e . E - +. Shows the matching message and returns 1 when it
// does not, 0 otherwise.
std::int16_t ValidateField(std::string_view text, std::string_view emptyMessage,
                           std::string_view invalidMessage, std::string_view tooLongMessage,
                           const ShowMessageFn& showMessage);

}  // namespace vantelio
