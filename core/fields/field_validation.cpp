#include "core/fields/field_validation.h"

namespace vantelio {
namespace {

bool IsNumberCharacter(unsigned char c) {
    return (c >= '0' && c <= '9') || c == 'e' || c == '.' || c == 'E' || c == '-' || c == '+';
}

// Characters, not bytes: every byte that does not continue a UTF-8 sequence starts one.
std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::int16_t ValidateField(std::string_view text, std::string_view emptyMessage,
                           std::string_view invalidMessage, std::string_view tooLongMessage,
                           const ShowMessageFn& showMessage) {
    if (text.empty()) {
        showMessage(emptyMessage);
        return 1;
    }
    // The scan position cannot count beyond kMaxFieldCharacters, so a longer text is refused
    // as a whole.
    if (CountCharacters(text) > kMaxFieldCharacters) {
        showMessage(tooLongMessage);
        return 1;
    }
    for (unsigned char c : text) {
        if (!IsNumberCharacter(c)) {
            showMessage(invalidMessage);
            return 1;
        }
    }
    return 0;
}

}  // namespace vantelio
