// Field validation and ParseNumber on arbitrary bytes, against an independent statement of the
// leading-number rule: a regular expression of the grammar, and strtod (C locale) on its match.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "core/fields/field_validation.h"
#include "core/text/number_text.h"

namespace {

// The length of the leading number by the same grammar as the regular expression below, scanned
// by hand so that it also serves texts too long for std::regex.
std::size_t LeadingNumberLength(std::string_view t) {
    auto digit = [&t](std::size_t i) { return i < t.size() && t[i] >= '0' && t[i] <= '9'; };
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    for (; digit(i); ++i) {
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        for (; digit(i); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) {
            ++j;
        }
        if (digit(j)) {
            for (; digit(j); ++j) {
            }
            i = j;
        }
    }
    return i;
}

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

    std::string shown;
    int messages = 0;
    const std::int16_t flag =
        vantelio::ValidateField(text, "empty", "invalid", "too long", [&](std::string_view m) {
            shown = m;
            ++messages;
        });
    std::size_t characters = 0;
    for (unsigned char c : text) {
        characters += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    const bool tooLong = characters > vantelio::kMaxFieldCharacters;
    const bool valid = !text.empty() && OnlyNumberCharacters(text) && !tooLong;
    if ((flag == 0) != valid || messages != (valid ? 0 : 1)) {
        std::abort();
    }
    if (!valid && shown != (text.empty() ? "empty" : tooLong ? "too long" : "invalid")) {
        std::abort();
    }

    // ParseNumber at every length up to and beyond the longest field, number characters only
    // (the validation's condition), against strtod on the leading number.
    if (!OnlyNumberCharacters(text)) {
        return 0;
    }
    const std::size_t length = LeadingNumberLength(text);
    const double expected = length == 0 ? 0.0 : std::strtod(text.substr(0, length).c_str(), nullptr);
    // The regular expression states the grammar independently, on texts it can match without
    // deep recursion.
    if (size <= 2000) {
        static const std::regex kLeadingNumber("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
        std::smatch match;
        const std::size_t matched = std::regex_search(text, match, kLeadingNumber) ? match.str(0).size() : 0;
        if (matched != length) {
            std::abort();
        }
    }
    const double got = vantelio::ParseNumber(text);
    const bool bothInfinite =
        std::isinf(got) && std::isinf(expected) && std::signbit(got) == std::signbit(expected);
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(expected) && !bothInfinite) {
        std::abort();
    }
    return 0;
}
