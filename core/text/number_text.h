#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantelio {

// The three display patterns in use.
enum class NumberPattern {
    Scientific2,  // "0.00E+00"
    Scientific3,  // "0.000E+00"
    Fixed2,       // "0.00"
};

// Value of the leading number of a text, read with a dot as decimal separator whatever the
// locale: an optional sign, digits with at most one dot (at least one digit), then an optional
// exponent. 0 when the text does not begin with a number. A number beyond the range of doubles
// gives +/-infinity; one too small for doubles gives a zero of its sign.
double ParseNumber(std::string_view text);

// Text of a value in one of the display patterns, with the given decimal separator. A value
// shown as all zeros carries no minus sign. Infinities and NaN give kInfiniteText,
// "-" + kInfiniteText and kUndefinedText.
std::string FormatNumber(double value, NumberPattern pattern, std::string_view decimalSeparator);

// A value with the given number of decimals (Fixed) or of significant digits in the shorter of
// fixed and scientific notation (Significant), as std::to_chars writes them, with the given
// decimal separator. Nothing more: a negative zero keeps its sign, non-finite values read
// "inf" and "nan".
enum class Digits { Fixed, Significant };
std::string FormatDigits(double value, Digits digits, int count, std::string_view decimalSeparator);

// FormatNumber(value, Scientific3) with a dot as decimal separator: the form d.dddE+xx that
// ParseNumber reads back in every locale.
std::string FormatForField(double value);
// The same form with more (or fewer) decimals: "2.16450E-01".
std::string FormatForField(double value, int decimals);

// Two decimals ("2,17"), or Scientific2 ("2,17E+302") where two decimals would write hundreds of
// digits or none: for times in microseconds beside their unit.
std::string FormatTwoDecimalsOrScientific(double value, std::string_view decimalSeparator);

// Decimal text of a small whole number: digits, "-" in front of a negative value.
std::string FormatInteger(std::int16_t value);

inline constexpr std::string_view kInfiniteText = "Infinito";
inline constexpr std::string_view kUndefinedText = "Indefinito";

}  // namespace vantelio
