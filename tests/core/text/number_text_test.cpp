/*
 * Runs the number parser and the formatters over tables of inputs and compares each result with a
 * fixed expectation. Parsed values are mostly compared by bits, so 0.0 and -0.0 count as different
 * results, while formatted ones are compared as text. The display formatters take the decimal
 * separator from the caller; the field form takes none and writes a dot, which is what lets
 * ParseNumber read it back. The tests are independent of each other except for the process locale,
 * which one of them switches.
 */
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>

#include "circuits.h"

namespace vantelio {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

using testing::SameBits;

TEST(ParseNumber, ReadsTheLeadingNumber) {
    // The number is the longest prefix that makes sense, and the rest is ignored: "1e" has no
    // exponent digits, so the exponent is dropped and 1 remains. In "0.000000000001e-320" the
    // value is 1e-332, below the smallest subnormal, so it becomes 0, whereas 4e-320 is still
    // representable. A zero mantissa stays zero however large the exponent is.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.23", 1.23},
        {"1E-5", 0.00001},
        {"5E3", 5000},
        {".5", 0.5},
        {"5.", 5},
        {"-.5", -0.5},
        {"+2", 2},
        {"007", 7},
        {"1.e5", 100000},
        {"0.1", 0.1},
        // stops early
        {"1.2.3", 1.2},
        {"5-3", 5},
        {"1e5e3", 100000},
        {"1E3.5", 1000},
        {"1e", 1},
        {"1E+", 1},
        {"2e-", 2},
        {"3e+-4", 3},
        {"1+", 1},
        // no number
        {"e", 0},
        {".", 0},
        {"-", 0},
        {"+", 0},
        {"--5", 0},
        {"+-5", 0},
        {"e5", 0},
        {".e5", 0},
        {"", 0},
        // signs of zero
        {"-0", -0.0},
        {"-.", 0.0},
        // beyond the range of doubles, and too small for it
        {"1e999", kInf},
        {"-1e999", -kInf},
        {"1e-999", 0.0},
        {"-1e-999", -0.0},
        {"1.8e308", kInf},
        {"0.000000000001e-320", 0.0},
        {"4e-320", 4e-320},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"1e99999999999999999999999", kInf},
        {"0e99999999999", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double got = ParseNumber(c.text);
        // An ordinary comparison would accept -0.0 for 0.0. Here "-0" must keep its sign, while
        // "-." holds no digit and must give plain 0.0.
        EXPECT_TRUE(SameBits(got, c.value)) << got << " != " << c.value;
    }
}

TEST(ParseNumber, IgnoresTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A copy is needed because later setlocale calls may overwrite the string that the pointer
    // refers to.
    const std::string saved = old ? old : "C";
    // The second name is tried only when the first fails. A failed call leaves the locale as it
    // was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Without a decimal comma really in force, the two checks below would prove nothing about the
    // locale.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    EXPECT_EQ(ParseNumber("2,5"), 2.0);
    // The locale belongs to the whole process, so tests that run later would inherit the comma.
    std::setlocale(LC_ALL, saved.c_str());
}

struct FormatCase {
    double value;
    NumberPattern pattern;
    const char* comma;  // with "," as separator
    const char* dot;    // with "."
};

// Rounding can carry into the exponent: 9.9996 to three decimals is 10.000, written 1.000E+01. The
// sign depends on the rounded text: -0.001 becomes 0.00 and loses it, while the double nearest
// -0.005 lies slightly beyond the tie, rounds to -0.01 and keeps it.
TEST(FormatNumber, WritesThePatterns) {
    const FormatCase cases[] = {
        {0.2171472409516259, NumberPattern::Scientific2, "2,17E-01", "2.17E-01"},
        {-4.5234, NumberPattern::Scientific3, "-4,523E+00", "-4.523E+00"},
        {987.654, NumberPattern::Scientific3, "9,877E+02", "9.877E+02"},
        {0, NumberPattern::Scientific3, "0,000E+00", "0.000E+00"},
        {1e-100, NumberPattern::Scientific3, "1,000E-100", "1.000E-100"},
        {9.9996, NumberPattern::Scientific3, "1,000E+01", "1.000E+01"},
        {10, NumberPattern::Scientific3, "1,000E+01", "1.000E+01"},
        {-10, NumberPattern::Scientific3, "-1,000E+01", "-1.000E+01"},
        {123456, NumberPattern::Scientific2, "1,23E+05", "1.23E+05"},
        {5e-12, NumberPattern::Scientific2, "5,00E-12", "5.00E-12"},
        {4.9406564584124654e-324, NumberPattern::Scientific2, "4,94E-324", "4.94E-324"},
        {1.7976931348623157e308, NumberPattern::Scientific3, "1,798E+308", "1.798E+308"},
        // exact ties round to even
        {1.125, NumberPattern::Scientific2, "1,12E+00", "1.12E+00"},
        {1.375, NumberPattern::Scientific2, "1,38E+00", "1.38E+00"},
        {0.125, NumberPattern::Fixed2, "0,12", "0.12"},
        {0.375, NumberPattern::Fixed2, "0,38", "0.38"},
        // fixed
        {123.456, NumberPattern::Fixed2, "123,46", "123.46"},
        {0.5, NumberPattern::Fixed2, "0,50", "0.50"},
        {250, NumberPattern::Fixed2, "250,00", "250.00"},
        {1234567.891, NumberPattern::Fixed2, "1234567,89", "1234567.89"},
        {-3.14159, NumberPattern::Fixed2, "-3,14", "-3.14"},
        {0, NumberPattern::Fixed2, "0,00", "0.00"},
        // a value shown as zero carries no sign
        {-0.0, NumberPattern::Scientific3, "0,000E+00", "0.000E+00"},
        {-0.001, NumberPattern::Fixed2, "0,00", "0.00"},
        {-0.005, NumberPattern::Fixed2, "-0,01", "-0.01"},
        // values that are not finite
        {kInf, NumberPattern::Scientific3, "Infinito", "Infinito"},
        {-kInf, NumberPattern::Fixed2, "-Infinito", "-Infinito"},
        {std::numeric_limits<double>::quiet_NaN(), NumberPattern::Scientific2, "Indefinito", "Indefinito"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.dot);
        EXPECT_EQ(FormatNumber(c.value, c.pattern, ","), c.comma);
        EXPECT_EQ(FormatNumber(c.value, c.pattern, "."), c.dot);
    }
}

TEST(FormatNumber, WritesTheLargestFixedValue) {
    const std::string text = FormatNumber(1.7976931348623157e308, NumberPattern::Fixed2, ",");
    // The largest double has 309 digits before the separator; the separator and two decimals add
    // 3, so the text is 312 characters long.
    EXPECT_EQ(text.size(), 309u + 3u);
    EXPECT_EQ(text.substr(0, 4), "1797");
    EXPECT_EQ(text.substr(text.size() - 3), ",00");
}

TEST(FormatForField, WritesADotInEveryLocale) {
    const struct {
        double value;
        const char* text;
        // The field form keeps four significant digits, so this is the rounded value and not the
        // original: 0.2171472409516259 is written 2.171E-01 and comes back as 0.2171.
        double readBack;
    } cases[] = {
        {10, "1.000E+01", 10},       {0.2171472409516259, "2.171E-01", 0.2171},
        {4700, "4.700E+03", 4700},   {99.9996, "1.000E+02", 100},
        {99.99, "9.999E+01", 99.99}, {-2.5, "-2.500E+00", -2.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatForField(c.value), c.text);
        EXPECT_EQ(ParseNumber(FormatForField(c.value)), c.readBack);
    }
}

TEST(FormatInteger, WritesDigitsWithoutBlank) {
    EXPECT_EQ(FormatInteger(10), "10");
    EXPECT_EQ(FormatInteger(50), "50");
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-32768), "-32768");
    EXPECT_EQ(FormatInteger(32767), "32767");
}

// The count means decimals for Fixed and significant digits for Significant. The latter pads no
// zeros, and turns to an exponent for small values: 1e-9 with 6 digits is 1e-09.
TEST(FormatDigits, DecimalsOrSignificantDigitsWithTheSeparator) {
    EXPECT_EQ(FormatDigits(149.9, Digits::Fixed, 2, ","), "149,90");
    EXPECT_EQ(FormatDigits(0.046, Digits::Significant, 2, ","), "0,046");
    EXPECT_EQ(FormatDigits(0.21711999999999998, Digits::Significant, 5, ","), "0,21712");
    EXPECT_EQ(FormatDigits(1e-9, Digits::Significant, 6, "."), "1e-09");
    // Zero keeps its sign here, unlike in FormatNumber, which writes -0.0 without one.
    EXPECT_EQ(FormatDigits(-0.0, Digits::Fixed, 0, ","), "-0");
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// Two decimals within 0,01 to a million, scientific beyond, where two decimals would say nothing
// or hundreds of digits.
TEST(FormatTwoDecimalsOrScientific, FixedWhereItReads) {
    // The cases sit on both sides of each limit: 0.01 is fixed and 0.009 scientific, 999999.99 is
    // fixed and 1e6 scientific. Zero is below the lower limit yet stays fixed, and -3.5 shows that
    // the magnitude decides.
    const std::pair<double, const char*> cases[] = {
        {2.1708, "2,17"},         {0, "0,00"},       {0.01, "0,01"},  {0.009, "9,00E-03"},
        {999999.99, "999999,99"}, {1e6, "1,00E+06"}, {-3.5, "-3,50"}, {1e302, "1,00E+302"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatTwoDecimalsOrScientific(value, ","), text) << value;
    }
}

}  // namespace
}  // namespace vantelio
