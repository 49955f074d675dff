// FormatNumber and FormatForField on arbitrary doubles: the shape of every text, and
// ParseNumber(FormatForField(v)) equal to v rounded to four significant digits.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "core/text/number_text.h"

namespace {

// Aborts instead of using assert, so a check still holds in a build with NDEBUG and a failure ends
// the process, which a fuzzer records as a crash.
void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool Matches(const std::string& text, const std::regex& pattern) {
    return std::regex_match(text, pattern);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, 8);
    const double v = std::bit_cast<double>(bits);
    const std::string separator = size > 8 && (data[8] & 1) ? "," : ".";

    const std::string sci2 = vantelio::FormatNumber(v, vantelio::NumberPattern::Scientific2, separator);
    const std::string sci3 = vantelio::FormatNumber(v, vantelio::NumberPattern::Scientific3, separator);
    const std::string fixed = vantelio::FormatNumber(v, vantelio::NumberPattern::Fixed2, separator);
    const std::string field = vantelio::FormatForField(v);
    if (!std::isfinite(v)) {
        // Appended, not "-" + text: GCC 12 at -O3 warns falsely (-Wrestrict) of inserting before a string.
        std::string expected = std::isnan(v) ? "" : (v < 0 ? "-" : "");
        expected += std::isnan(v) ? vantelio::kUndefinedText : vantelio::kInfiniteText;
        Require(sci2 == expected && sci3 == expected && fixed == expected && field == expected);
        return 0;
    }
    const std::string s = separator == "," ? "," : "\\.";
    static const std::regex kSci2Dot("^-?[0-9]\\.[0-9]{2}E[+-][0-9]{2,3}$");
    static const std::regex kSci2Comma("^-?[0-9],[0-9]{2}E[+-][0-9]{2,3}$");
    static const std::regex kSci3Dot("^-?[0-9]\\.[0-9]{3}E[+-][0-9]{2,3}$");
    static const std::regex kSci3Comma("^-?[0-9],[0-9]{3}E[+-][0-9]{2,3}$");
    static const std::regex kFixedDot("^-?[0-9]+\\.[0-9]{2}$");
    static const std::regex kFixedComma("^-?[0-9]+,[0-9]{2}$");
    const bool comma = separator == ",";
    Require(Matches(sci2, comma ? kSci2Comma : kSci2Dot));
    Require(Matches(sci3, comma ? kSci3Comma : kSci3Dot));
    Require(Matches(fixed, comma ? kFixedComma : kFixedDot));
    Require(Matches(field, kSci3Dot));
    // The mantissa lies in [1, 10) unless the value is zero.
    Require((v == 0) == (sci3[sci3[0] == '-' ? 1 : 0] == '0'));

    // Four significant digits, as printf rounds them, read back by strtod.
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.3e", v);
    const double expected = std::strtod(reference, nullptr);
    const double got = vantelio::ParseNumber(field);
    if (v == 0) {
        Require(got == 0);  // the sign of a zero is not written
    } else {
        Require(std::bit_cast<std::uint64_t>(got) == std::bit_cast<std::uint64_t>(expected));
    }
    return 0;
}
