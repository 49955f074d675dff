// Field validation and ParseNumber on arbitrary bytes, against an independent statement of the
// leading-number rule: a regular expression of the grammar, and strtod (C locale) on its match.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "core/field_validation.h"
#include "core/number_text.h"

namespace {

bool OnlyNumberCharacters(std::string_view text) {
    for (unsigned char c : text) {
        if (std::strchr("0123456789eE.+-", c) == nullptr || c == '\0') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    int shown = 0;
    const std::int16_t flag =
        vantelio::ValidateField(text, "empty", "invalid", "too long", [&](std::string_view) { ++shown; });
    std::size_t characters = 0;
    for (unsigned char c : text) {
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    const bool valid =
        !text.empty() && OnlyNumberCharacters(text) && characters <= vantelio::kMaxFieldCharacters;
    if ((flag == 0) != valid || shown != (valid ? 0 : 1)) {
        std::abort();
    }

    // ParseNumber is given only texts that passed validation; the regular expression is kept to
    // texts it can match without deep recursion.
    if (!valid || size > 2000) {
        return 0;
    }
    static const std::regex kLeadingNumber("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    std::smatch match;
    double expected = 0.0;
    if (std::regex_search(text, match, kLeadingNumber)) {
        expected = std::strtod(match.str(0).c_str(), nullptr);
    }
    const double got = vantelio::ParseNumber(text);
    const bool bothInfinite =
        std::isinf(got) && std::isinf(expected) && std::signbit(got) == std::signbit(expected);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) && !bothInfinite) {
        std::abort();
    }
    return 0;
}
