/*
 * Follows a sweep from its typed fields to its file: the texts become a range, the range gives
 * each point's value, each point is simulated and measured, and the points give the value at which
 * the fall time meets its target share of ton. Expected figures come from elsewhere where they
 * can: single simulations, the reading of the verification fields, and the exact solver for C.
 * Swept values stay in the units of their fields (C in nF, R in kohm, D in percent), while
 * CircuitState is in SI units, so many checks convert between the two.
 */
#include "core/curve/design_sweep.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>

#include "circuits.h"
#include "core/exact/target_capacitance.h"
#include "core/fields/verification_input.h"
#include "core/measure/edge_measurement.h"
#include "core/text/number_text.h"
#include "core/text/sweep_csv.h"

namespace vantelio {
namespace {

using testing::SameBits;

// The ends are compared exactly because a user expects the very numbers typed; inner points carry
// rounding and get a tolerance. On the logarithmic scale the middle of 0.1 and 10 is their
// geometric mean, sqrt(0.1 * 10) = 1, not 5.05.
TEST(DesignSweep, PointsSpanTheRangeEndsIncluded) {
    const SweepRange linear{SweptValue::C, 0.1, 0.5, 5, SweepScale::Linear};
    EXPECT_EQ(PointValue(linear, 0), 0.1);
    EXPECT_EQ(PointValue(linear, 4), 0.5);
    EXPECT_DOUBLE_EQ(PointValue(linear, 2), 0.3);
    const SweepRange log{SweptValue::C, 0.1, 10, 3, SweepScale::Logarithmic};
    EXPECT_EQ(PointValue(log, 2), 10);
    EXPECT_NEAR(PointValue(log, 1), 1, 1e-15);
    // Downwards too.
    EXPECT_DOUBLE_EQ(PointValue({SweptValue::R, 20, 10, 3, SweepScale::Linear}, 1), 15);
}

// A value written into its field in the field's form: "Grafici" reads the circuit that the
// sweep makes of that text's value.
TEST(DesignSweep, AValueInItsFieldGivesThePointsCircuit) {
    // The order is that of VerificationField, whose value is used below as the index of the text
    // to replace.
    const std::array<std::string_view, kVerificationFieldCount> example{"10",        "50",   "10", "10",  "0",
                                                                        "2.171E-01", "1000", "10", "1000"};
    const struct {
        SweptValue value;
        VerificationField field;
        double fieldValue;
    } cases[] = {
        {SweptValue::C, VerificationField::Capacitance, 0.21713471},
        {SweptValue::R, VerificationField::Resistance, 4.7123},
        {SweptValue::Rs, VerificationField::SourceResistance, 0.05},
        {SweptValue::f, VerificationField::Frequency, 12.345678},
        {SweptValue::D, VerificationField::DutyCycle, 33.3},
        {SweptValue::N, VerificationField::SampleCount, 2500.5},  // halves to even: 2500
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(InfoOf(c.value).name);
        CircuitState base;
        ASSERT_EQ(ReadVerificationFields(
                      base, example, [](std::string_view) {}, [](VerificationField) {})
                      .status,
                  VerificationStatus::Accepted);
        std::array<std::string_view, kVerificationFieldCount> texts = example;
        const std::string text =
            c.value == SweptValue::N ? std::string("2500") : FormatForField(c.fieldValue);
        // The sweep must start from the number that the text holds, not from the one before
        // formatting: 0.21713471 is written as 2.171E-01, so both sides use 0.2171. N goes in as
        // 2500.5 instead, against a text of 2500, so that the sweep's own rounding is tested.
        const double written = c.value == SweptValue::N ? c.fieldValue : ParseNumber(text);
        texts[static_cast<std::size_t>(c.field)] = text;
        CircuitState read;
        ASSERT_EQ(ReadVerificationFields(
                      read, texts, [](std::string_view) {}, [](VerificationField) {})
                      .status,
                  VerificationStatus::Accepted);
        const CircuitState swept = WithFieldValue(base, c.value, written);
        // Bits are compared, not nearby values: scaling by 1e-9 and dividing by 1e9 can differ in
        // the last bit, and the sweep would then simulate a slightly different circuit from the
        // one read from the fields. Looping over all six members also shows that the ones not
        // swept keep their values.
        for (const auto member : {&CircuitState::E, &CircuitState::D, &CircuitState::f, &CircuitState::R,
                                  &CircuitState::C, &CircuitState::Rs}) {
            EXPECT_TRUE(SameBits(swept.*member, read.*member));
        }
        EXPECT_EQ(swept.N, read.N);
        EXPECT_EQ(swept.NI, read.NI);
        EXPECT_EQ(FieldValueOf(swept, c.value),
                  c.value == SweptValue::N ? 2500 : FieldValueOf(read, c.value));
    }
}

// A point's text is the field's form, with more decimals only where its neighbours would read
// the same; a count is its whole number.
TEST(DesignSweep, APointsTextHasTheFieldsFormAndTellsItFromItsNeighbours) {
    // In the two rows ending at 0.2165 the middle point is about 0.216475, which reads 2.165E-01
    // with three decimals. The first point reads 2.164E-01 and needs no more; the last would read
    // like the middle one, so it takes a fourth decimal, 2.1650E-01 against 2.1647E-01. In the
    // next row the middle, 0.2164495, lies halfway between ends that five decimals already write
    // in full, so only the sixth tells it from both.
    const struct {
        SweepRange range;
        std::int32_t k;
        const char* text;
    } cases[] = {
        {{SweptValue::C, 0.1, 0.4, 4, SweepScale::Linear}, 1, "2.000E-01"},
        {{SweptValue::C, 0.2, 0.4, 31, SweepScale::Logarithmic}, 0, "2.000E-01"},
        {{SweptValue::C, 0.21644999422499417, 0.2165, 3, SweepScale::Linear}, 0, "2.164E-01"},
        {{SweptValue::C, 0.21644999422499417, 0.2165, 3, SweepScale::Linear}, 2, "2.1650E-01"},
        {{SweptValue::C, 0.216449, 0.21645, 3, SweepScale::Linear}, 1, "2.164495E-01"},
        {{SweptValue::f, 1e3, 1e4, 10, SweepScale::Linear}, 9, "1.000E+04"},
        {{SweptValue::N, 1000, 9e6, 5, SweepScale::Linear}, 4, "9000000"},
        {{SweptValue::N, 2000, 2001, 3, SweepScale::Linear}, 1, "2000"},  // 2000.5: halves to even
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PointFieldText(c.range, c.k), c.text);
    }
    // Each point of a dense range reads apart from the next.
    const SweepRange dense{SweptValue::C, 0.2164, 0.2165, 200, SweepScale::Linear};
    // The step is 0.0001 / 199, about 5E-07, so with three decimals every text would be 2.164E-01
    // or 2.165E-01. The texts are parsed back because it is the numbers that must differ, not just
    // the spelling.
    for (std::int32_t k = 0; k + 1 < dense.points; ++k) {
        EXPECT_NE(ParseNumber(PointFieldText(dense, k)), ParseNumber(PointFieldText(dense, k + 1))) << k;
    }
}

// Each case breaks one rule, in the order "Da", "A", "Punti" of its texts. Limits are tried from
// outside: D excludes 100 itself, Rs accepts 0 on a linear scale but not on a logarithmic one,
// where zero has no logarithm. The number 1e400 is beyond the range of a double, and "1,5" fails
// because the decimal sign in a field is the point.
TEST(DesignSweep, EachRefusedFieldGetsOneMessageNamingIt) {
    const struct {
        SweptValue value;
        SweepScale scale;
        SweepTexts texts;
        const char* says;
    } cases[] = {
        {SweptValue::C,
         SweepScale::Linear,
         {"", "1", "21"},
         "Hai dimenticato di scrivere il valore di \"Da\" (C in nF)"},
        {SweptValue::C,
         SweepScale::Linear,
         {"1", "1,5", "21"},
         "Errore di inserimento dati per il valore di \"A\""},
        {SweptValue::C,
         SweepScale::Linear,
         {"0", "1", "21"},
         "\"Da\" (C in nF) non è accettato: C in nF deve essere maggiore di zero"},
        {SweptValue::C, SweepScale::Linear, {"1", "1e400", "21"}, "\"A\" (C in nF) non è accettato"},
        {SweptValue::D, SweepScale::Linear, {"10", "100", "21"}, "compreso tra 0 e 100"},
        {SweptValue::Rs, SweepScale::Linear, {"-1", "1", "21"}, "maggiore o uguale a zero"},
        {SweptValue::N, SweepScale::Linear, {"0", "100", "21"}, "un numero intero da 1 a 2147483646"},
        {SweptValue::C,
         SweepScale::Linear,
         {"0.1", "0.5", ""},
         "Hai dimenticato di scrivere il numero dei punti \"Punti\""},
        {SweptValue::C,
         SweepScale::Linear,
         {"0.1", "0.5", "1"},
         "\"Punti\" deve essere un numero intero da 2 a 1000"},
        {SweptValue::C, SweepScale::Linear, {"0.1", "0.5", "1001"}, "da 2 a 1000"},
        // Whole numbers where the message asks for them, whatever they round to.
        {SweptValue::C, SweepScale::Linear, {"0.1", "0.5", "2.5"}, "\"Punti\" deve essere un numero intero"},
        {SweptValue::N, SweepScale::Linear, {"1.5", "100", "21"}, "un numero intero da 1 a 2147483646"},
        {SweptValue::C,
         SweepScale::Linear,
         {"0.1", "0.5", "x"},
         "Errore di inserimento dati per il numero dei punti"},
        {SweptValue::C, SweepScale::Linear, {"0.3", "0.3", "21"}, "\"Da\" e \"A\" sono uguali"},
        {SweptValue::Rs, SweepScale::Logarithmic, {"0", "1", "21"}, "Con la scala logaritmica"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::vector<std::string> messages;
        EXPECT_FALSE(ReadSweepFields(c.value, c.scale, c.texts,
                                     [&messages](std::string_view text) { messages.emplace_back(text); }));
        // Stops the test on any other count, since the next line needs messages[0] to exist and a
        // second message would mean that one mistake is reported twice.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.says), std::string::npos) << messages[0];
    }
    int messages = 0;
    // A whole number may be written with an exponent: 1e4 is taken as 10000 samples, with no
    // message.
    const auto range = ReadSweepFields(SweptValue::N, SweepScale::Logarithmic, {"100", "1e4", "21"},
                                       [&messages](std::string_view) { ++messages; });
    ASSERT_TRUE(range);
    EXPECT_EQ(messages, 0);
    EXPECT_EQ(range->from, 100);
    EXPECT_EQ(range->to, 1e4);
    EXPECT_EQ(range->points, 21);
}

// The example swept in C: each point is the single run of its value, bit for bit, and the
// target of 10 % of ton at 10 % of E is met near the designed C.
TEST(DesignSweep, ThePointsAreTheSingleRunsAndTheCurveFindsTheDesignedC) {
    const CircuitState circuit = testing::ExampleCircuit(1000, 10, 1000);
    const SweepRange range{SweptValue::C, 0.1, 0.5, 21, SweepScale::Logarithmic};
    std::vector<SweepPoint> points;
    for (std::int32_t k = 0; k < range.points; ++k) {
        points.push_back(RunSweepPoint(circuit, range, k, 10, {}, ","));
        ASSERT_TRUE(points.back().completed());
    }
    for (const std::int32_t k : {0, 7, 20}) {
        SimulatedRun single;
        // Assigns only the CircuitState part of the run, so the samples and the measured figures
        // start out empty and come from this simulation alone.
        static_cast<CircuitState&>(single) = circuit;
        // From nF to F by the same factor of 1e-9 that the bit comparison below relies on.
        single.C = PointValue(range, k) * 1e-9;
        ASSERT_EQ(SimulatePeriods(single).status, SimulationStatus::Completed);
        // The last argument is the level, 10 % of E, and must equal the one given to RunSweepPoint
        // above, or the times would be measured at different voltages.
        const EdgeTimes times = MeasureEdges(single.Vo, single.N, single.D, single.f, single.E, 10);
        const SweepPoint& p = points[static_cast<std::size_t>(k)];
        EXPECT_TRUE(SameBits(p.fallSeconds, times.fall.seconds));
        EXPECT_TRUE(SameBits(p.fallShare, times.fall.share));
        EXPECT_TRUE(SameBits(p.riseSeconds, times.rise.seconds));
        EXPECT_TRUE(SameBits(p.maxVo, single.MaxVo));
        EXPECT_TRUE(SameBits(p.minVo, single.MinVo));
    }
    // A larger C keeps Vo up longer.
    EXPECT_LT(points.front().fallShare, points.back().fallShare);
    // Point 10 is the middle of the range, sqrt(0.1 * 0.5) = 0.2236 nF, close to the designed C.
    // The margin of 0.01 is one hundredth of ton, the room given to the sampled measurement
    // against the exact one.
    EXPECT_NEAR(points[10].exactFallShare, points[10].fallShare, 0.01);

    const std::optional<double> c = TargetCrossing(points, 0.1, range.scale);
    ASSERT_TRUE(c);
    // Between the two points that bracket the target, near the design's 2.171E-01 nF.
    const auto above =
        std::find_if(points.begin(), points.end(), [](const SweepPoint& p) { return p.fallShare > 0.1; });
    // If the first point were already above the target there would be no point before it for
    // std::prev to give.
    ASSERT_NE(above, points.begin());
    EXPECT_GT(*c, std::prev(above)->value);
    EXPECT_LT(*c, above->value);
    // With Rs = 0 the fall to 10 % of E takes about R * C * ln(10) = 10 kohm * 0.2171 nF * 2.3026
    // = 5.0 us, which is a tenth of ton = 50 us. One percent is left for the sampling and for the
    // interpolation between points.
    EXPECT_NEAR(*c, 0.2171, 0.2171 * 0.01);
    EXPECT_EQ(CrossingText(SweptValue::C, c, ","),
              "obiettivo raggiunto per C = " + FormatNumber(*c, NumberPattern::Scientific2, ",") + " nF");
    EXPECT_EQ(CrossingText(SweptValue::C, TargetCrossing(points, 0.9, range.scale), ","),
              "non raggiunto nell'intervallo");
    // For Rs the crossing is a limit: a larger Rs only slows the fall.
    EXPECT_EQ(CrossingText(SweptValue::Rs, 1.5, ","), "obiettivo rispettato fino a Rs = 1,50E+00 kohm");
}

// The example swept in C: the exact crossing is the C for the target with Rs, to the digits
// shown and closer; the measured one is refined by single runs until its digits stand, and runs
// half a unit of its last digit either side fall on either side of the target.
TEST(DesignSweep, TheCrossingsAreTheExactRootAndTheMeasuredOneToItsDigits) {
    const CircuitState circuit = testing::ExampleCircuit(1000, 10, 1000);
    const SweepRange range{SweptValue::C, 0.1, 0.5, 11, SweepScale::Logarithmic};
    std::vector<SweepPoint> points;
    for (std::int32_t k = 0; k < range.points; ++k) {
        points.push_back(RunSweepPoint(circuit, range, k, 10, {}, ","));
    }
    const Crossings crossings = FindCrossings(circuit, range, points, 0.1, 10, {}, ",");
    ASSERT_TRUE(crossings.exact);
    ASSERT_TRUE(crossings.measured);
    // The share of ton is given here in percent, 10, where FindCrossings takes the fraction 0.1.
    const TargetCapacitance root = CapacitanceForTarget(circuit, 10, 10);
    ASSERT_TRUE(root.reachable);
    // The two factors of 1e-9 have different roles: the first turns nF into F, the second is the
    // relative tolerance.
    EXPECT_NEAR(*crossings.exact * 1e-9, root.capacitance, root.capacitance * 1e-9);
    EXPECT_EQ(ValueText(SweptValue::C, *crossings.exact, ","),
              "C = " + TargetCapacitanceText(root, circuit, 10, ","));
    // The last digit of 2,17E-01 is worth 0.001 nF, so half of it is 0.0005 nF.
    const double unit = 0.005e-1;  // half of the last digit shown of 2,17E-01
    const auto share = [&](double c) {
        // Both ends are the same value, which ReadSweepFields would refuse as a range, but only
        // point 0 is run here and that is the first end.
        const SweepRange one{SweptValue::C, c, c, 2, SweepScale::Logarithmic};
        return RunSweepPoint(circuit, one, 0, 10, {}, ",").fallShare;
    };
    // The share grows with C, so the run just below the crossing must miss the target and the one
    // just above must reach it. Together they show that the digits displayed are the right ones.
    EXPECT_LT(share(*crossings.measured - unit), 0.1);
    EXPECT_GE(share(*crossings.measured + unit), 0.1);
    EXPECT_EQ(CrossingsText(SweptValue::C, crossings, ","),
              "obiettivo raggiunto per " + ValueText(SweptValue::C, *crossings.measured, ",") +
                  " (misurato; soluzione esatta: " + ValueText(SweptValue::C, *crossings.exact, ",") + ")");
    // Beyond the range, for either curve, it says so.
    const Crossings none = FindCrossings(circuit, range, points, 0.9, 10, {}, ",");
    // At the top of the range, 0.5 nF, R * C * ln(10) is about 11.5 us, or 23 % of ton, far short
    // of the 90 % asked for.
    EXPECT_FALSE(none.exact);
    EXPECT_FALSE(none.measured);
    EXPECT_EQ(CrossingsText(SweptValue::C, none, ","),
              "misurato: non raggiunto nell'intervallo; soluzione esatta: non raggiunto");
}

TEST(DesignSweep, ACrossingIsInterpolatedOnTheSweepsScale) {
    const auto point = [](double value, double share) {
        SweepPoint p;
        p.value = value;
        p.fallShare = share;
        return p;
    };
    const std::vector<SweepPoint> points{point(1, 0.0), point(2, 0.05), point(4, 0.15), point(8, 0.3)};
    EXPECT_DOUBLE_EQ(*TargetCrossing(points, 0.1, SweepScale::Linear), 3);
    EXPECT_DOUBLE_EQ(*TargetCrossing(points, 0.1, SweepScale::Logarithmic), std::sqrt(8.0));
    // A stopped point breaks the curve: no crossing across it.
    std::vector<SweepPoint> broken = points;
    // The points at 2 and 8 still lie on either side of 0.1, but joining them would hide the gap
    // that the stopped point leaves at 4.
    broken[2].status = SimulationStatus::NonFiniteVc;
    EXPECT_FALSE(TargetCrossing(broken, 0.1, SweepScale::Linear));
    // A target that equals a point's share gives that point's value exactly, with no rounding from
    // the interpolation.
    EXPECT_EQ(*TargetCrossing(points, 0.05, SweepScale::Linear), 2);
}

// The curve's file reads back to the points' bits; a stopped point keeps its reason.
TEST(DesignSweep, TheCsvReadsBackBitExact) {
    const CircuitState circuit = testing::ExampleCircuit(200, 10, 1000);
    const SweepRange range{SweptValue::N, 100, 2000, 4, SweepScale::Logarithmic};
    std::vector<SweepPoint> points;
    for (std::int32_t k = 0; k < range.points; ++k) {
        points.push_back(RunSweepPoint(circuit, range, k, 10, {}, ","));
        ASSERT_TRUE(points.back().completed());
    }
    SweepPoint stopped;
    stopped.value = 7;
    stopped.status = SimulationStatus::NonFiniteVc;
    stopped.stop = "La simulazione si è fermata: \"instabile\", ecco";
    // The reason holds both a comma and quotation marks, the two things that force a CSV field to
    // be quoted.
    points.push_back(stopped);
    const std::string csv = SweepCsv(circuit, range, 10, points, "Vantelio", "oggi");
    std::istringstream lines(csv);
    std::string line;
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        ASSERT_FALSE(line.empty());
        // getline takes away the line feed only, so the carriage return left at the end shows that
        // the lines end in CR LF. It is removed before the row is compared or split.
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        if (line[0] != '#') {
            rows.push_back(line);
        }
    }
    // One row for the names of the columns and one for each point, the stopped one included.
    ASSERT_EQ(rows.size(), points.size() + 1);
    EXPECT_EQ(rows[0],
              "N,tempo di discesa [s],discesa [% di ton],tempo di risalita [s],risalita [% di "
              "toff],Max Vo [V],Min Vo [V],arresto");
    // Leaves out the stopped point, whose quoted reason contains a comma and would be cut in two
    // by this plain splitting; its row is compared whole further down.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const SweepPoint& p = points[k];
        std::vector<double> fields;
        std::string_view rest = rows[k + 1];
        for (int f = 0; f < 7; ++f) {
            const std::size_t comma = rest.find(',');
            const std::string_view field = rest.substr(0, comma);
            // An empty field stays NaN, which is how a time that could not be measured is kept in
            // the point.
            double v = std::nan("");
            if (!field.empty()) {
                std::from_chars(field.data(), field.data() + field.size(), v);
            }
            fields.push_back(v);
            // After the seventh number only the eighth column is left, the reason of a stop, which
            // must be empty for a completed point.
            rest.remove_prefix(comma + 1);
        }
        EXPECT_TRUE(SameBits(fields[0], p.value));
        // Shares are kept as fractions and written in percent, so the expected value is multiplied
        // by 100 before its bits are compared.
        for (const auto& [read, kept] :
             {std::pair{fields[1], p.fallSeconds}, std::pair{fields[2], p.fallShare * 100},
              std::pair{fields[3], p.riseSeconds}, std::pair{fields[4], p.riseShare * 100},
              std::pair{fields[5], p.maxVo}, std::pair{fields[6], p.minVo}}) {
            // Two NaNs may differ in their bits, so for them it is enough that both are NaN.
            EXPECT_TRUE(std::isnan(kept) ? std::isnan(read) : SameBits(read, kept));
        }
        EXPECT_TRUE(rest.empty());
    }
    // The value stays and the six measured fields are empty, so the commas run up to the reason.
    // Inside the quoted reason each quotation mark is doubled.
    EXPECT_EQ(rows.back(), "7,,,,,,,\"La simulazione si è fermata: \"\"instabile\"\", ecco\"");
    EXPECT_NE(csv.find("# valore variato: N\r\n"), std::string::npos);
    EXPECT_NE(csv.find("# scala: logaritmica\r\n"), std::string::npos);
}

// The swept value goes out in SI units, as the samples' file gives the circuit, and in the
// spreadsheet dialect with ";" between fields and "," in numbers.
TEST(DesignSweep, TheCsvGivesTheValueInSiUnitsInEitherDialect) {
    const CircuitState circuit = testing::ExampleCircuit(200, 10, 1000);
    // The ends are in nF, as typed, and the heading gives them in farads: 0.25 nF is written as
    // 2.5e-10.
    const SweepRange range{SweptValue::C, 0.25, 0.5, 2, SweepScale::Linear};
    SweepPoint p;
    p.value = 0.25;
    p.fallSeconds = 1.5e-6;
    p.fallShare = 0.03;
    p.riseSeconds = 1.5e-6;
    p.riseShare = 0.03;
    p.maxVo = 10;
    p.minVo = -10;
    const std::string plain = SweepCsv(circuit, range, 10, {p}, "Vantelio", "oggi");
    EXPECT_NE(plain.find("# valore variato: C [F]\r\n"), std::string::npos);
    EXPECT_NE(plain.find("# Da = 2.5e-10\r\n"), std::string::npos) << plain;
    // The share 0.03 comes out as 3 percent, and the separator after -10 belongs to the empty
    // column of the stop.
    EXPECT_NE(plain.find("\r\n2.5e-10,1.5e-06,3,1.5e-06,3,10,-10,\r\n"), std::string::npos) << plain;
    const std::string sheet = SweepCsv(circuit, range, 10, {p}, "Vantelio", "oggi", CsvDialect::Spreadsheet);
    EXPECT_NE(sheet.find("\r\nC [F];tempo di discesa [s];discesa [% di ton];"), std::string::npos);
    // The same row as above with the same digits: only the separators and the decimal sign change,
    // and they must change together, since a decimal comma would otherwise split a number into two
    // fields.
    EXPECT_NE(sheet.find("\r\n2,5e-10;1,5e-06;3;1,5e-06;3;10;-10;\r\n"), std::string::npos) << sheet;
}

}  // namespace
}  // namespace vantelio
