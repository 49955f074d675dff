#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace vantelio {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest beginning of text that forms a number, 0 when there is none.
std::size_t LeadingNumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    bool dot = false;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            ++digits;
        } else if (text[i] == '.' && !dot) {
            dot = true;
        } else {
            break;
        }
        ++i;
    }
    if (digits == 0) {
        return 0;
    }
    // The exponent belongs to the number only when a digit follows the marker and its sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            ++k;
        }
        if (k < text.size() && IsDigit(text[k])) {
            while (k < text.size() && IsDigit(text[k])) {
                ++k;
            }
            i = k;
        }
    }
    return i;
}

// For a number that from_chars found out of range: true when its magnitude is too large,
// false when it is too small. The decimal order of magnitude decides, and out-of-range numbers
// lie far from 1 on one side or the other (beyond 1e308 or below 1e-323).
bool IsTooLarge(std::string_view number) {
    std::size_t i = 0;
    if (number[i] == '+' || number[i] == '-') {
        ++i;
    }
    bool seenNonZero = false;
    bool afterDot = false;
    long long integerDigits = 0;
    long long fractionZeros = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        char c = number[i];
        if (c == '.') {
            afterDot = true;
            continue;
        }
        if (!seenNonZero && c != '0') {
            seenNonZero = true;
        }
        if (!afterDot) {
            if (seenNonZero) {
                ++integerDigits;
            }
        } else if (!seenNonZero) {
            ++fractionZeros;
        }
    }
    // Decimal exponent of the first non-zero digit, plus one.
    const long long leadingPosition = integerDigits > 0 ? integerDigits : -fractionZeros;
    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (number[i] == '+' || number[i] == '-') {
            negative = number[i] == '-';
            ++i;
        }
        constexpr long long kCap = 1'000'000'000LL;
        for (; i < number.size(); ++i) {
            exponent = exponent * 10 + (number[i] - '0');
            if (exponent > kCap) {
                exponent = kCap;
            }
        }
        if (negative) {
            exponent = -exponent;
        }
    }
    return leadingPosition + exponent > 0;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return std::string(kUndefinedText);
    }
    // Appended rather than "-" + text: GCC 12 at -O3 warns falsely (-Wrestrict) of the memcpy that
    // inserting before a string inlines.
    std::string text = value < 0 ? "-" : "";
    text += kInfiniteText;
    return text;
}

bool AllZeroDigits(std::string_view digits) {
    for (char c : digits) {
        if (IsDigit(c) && c != '0') {
            return false;
        }
    }
    return true;
}

std::string FormatScientific(double value, int decimals, std::string_view separator) {
    // to_chars rounds the exact binary value correctly (an exact tie to even) and picks the
    // exponent after rounding, so 9.9996 becomes 1.000e+01.
    char buffer[64];
    const double magnitude = std::fabs(value);
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, decimals);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // digits: d[.ddd]e(+|-)xx[x]
    const std::size_t e = digits.find('e');
    std::string text;
    if (std::signbit(value) && !AllZeroDigits(digits.substr(0, e))) {
        text.push_back('-');
    }
    text.push_back(digits[0]);
    if (decimals > 0) {
        text.append(separator);
        text.append(digits.substr(2, static_cast<std::size_t>(decimals)));
    }
    text.push_back('E');
    text.append(digits.substr(e + 1));
    return text;
}

std::string FormatFixed(double value, std::string_view separator) {
    // Up to 309 integer digits for the largest doubles.
    char buffer[400];
    const double magnitude = std::fabs(value);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 2);
    std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t dot = digits.find('.');
    std::string text;
    if (std::signbit(value) && !AllZeroDigits(digits)) {
        text.push_back('-');
    }
    text.append(digits.substr(0, dot));
    text.append(separator);
    text.append(digits.substr(dot + 1));
    return text;
}

}  // namespace

double ParseNumber(std::string_view text) {
    const std::size_t length = LeadingNumberLength(text);
    if (length == 0) {
        return 0.0;
    }
    std::string_view number = text.substr(0, length);
    const bool negative = number[0] == '-';
    // from_chars takes no leading "+".
    std::string_view unsigned_number = (number[0] == '+' || number[0] == '-') ? number.substr(1) : number;
    double value = 0.0;
    auto result = std::from_chars(unsigned_number.data(), unsigned_number.data() + unsigned_number.size(),
                                  value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        value = IsTooLarge(unsigned_number) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::string FormatNumber(double value, NumberPattern pattern, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    switch (pattern) {
        case NumberPattern::Scientific2:
            return FormatScientific(value, 2, decimalSeparator);
        case NumberPattern::Scientific3:
            return FormatScientific(value, 3, decimalSeparator);
        case NumberPattern::Fixed2:
            return FormatFixed(value, decimalSeparator);
    }
    return NonFiniteText(std::numeric_limits<double>::quiet_NaN());
}

std::string FormatDigits(double value, Digits digits, int count, std::string_view decimalSeparator) {
    char buffer[400];  // the longest fixed text of a double with a few decimals
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value,
                      digits == Digits::Fixed ? std::chars_format::fixed : std::chars_format::general, count);
    std::string text(buffer, result.ptr);
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        text.replace(dot, 1, decimalSeparator);
    }
    return text;
}

std::string FormatForField(double value) {
    return FormatNumber(value, NumberPattern::Scientific3, ".");
}

std::string FormatForField(double value, int decimals) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return FormatScientific(value, std::clamp(decimals, 0, 17), ".");
}

std::string FormatTwoDecimalsOrScientific(double value, std::string_view decimalSeparator) {
    const double size = std::fabs(value);
    const bool fixed = size == 0 || (size >= 0.01 && size < 1e6);
    return FormatNumber(value, fixed ? NumberPattern::Fixed2 : NumberPattern::Scientific2, decimalSeparator);
}

std::string FormatInteger(std::int16_t value) {
    return std::to_string(value);
}

}  // namespace vantelio
