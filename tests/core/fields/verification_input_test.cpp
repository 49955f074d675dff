/*
 * Drives ReadVerificationFields with nine texts and checks the outcome, the messages, the values
 * stored in the circuit state and the order in which fields reach a callback. Each test changes a
 * few fields of one valid example, so a refusal can be traced to those changes. The expected
 * results fix the sequence: all texts are validated before the circuit values are range-checked.
 * Messages and callback entries pile up between runs of one test, so loops clear what they
 * compare.
 */
#include "core/fields/verification_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message_recorder.h"

namespace vantelio {
namespace {

using Fields = std::array<std::string, kVerificationFieldCount>;
using VF = VerificationField;

// E, D, f, R, Rs, C, N, NP, NI
const Fields kExample = {"1.000E+01", "5.000E+01", "1.000E+01", "1.000E+01", "0",
                         "2.171E-01", "1000",      "10",        "1000"};

class VerificationInputTest : public ::testing::Test {
  protected:
    // The views point into the strings of fields, so they are good only while that array lives; a
    // temporary returned by With lasts until the full call expression ends.
    VerificationOutcome Run(const Fields& fields) {
        std::array<std::string_view, kVerificationFieldCount> views;
        for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
            views[k] = fields[k];
        }
        return ReadVerificationFields(state, views, recorder.fn(), [this](VF f) { black.push_back(f); });
    }
    // Works on a copy of kExample, so changes never leak into the next case. The enum value is the
    // array index, which ties the order of VerificationField to E, D, f, R, Rs, C, N, NP, NI.
    static Fields With(std::initializer_list<std::pair<VF, std::string>> changes) {
        Fields fields = kExample;
        for (const auto& [field, text] : changes) {
            fields[static_cast<std::size_t>(field)] = text;
        }
        return fields;
    }
    CircuitState state;
    testing::MessageRecorder recorder;
    std::vector<VF> black;
};

// Exact comparisons pin the unit scaling: percent times 0.01, kHz and kohm times 1000, nF times
// 1e-9. For instance, 5.000E+01 for D becomes 0.5.
TEST_F(VerificationInputTest, AcceptsTheExample) {
    EXPECT_EQ(Run(kExample).status, VerificationStatus::Accepted);
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_EQ(state.E, 10);
    EXPECT_EQ(state.D, 50 * 0.01);
    EXPECT_EQ(state.f, 10000);
    EXPECT_EQ(state.C, 0.2171 * 1e-9);  // a multiplication by 1e-9, not a division by 1e9
    EXPECT_EQ(state.R, 10000);
    EXPECT_EQ(state.Rs, 0);
    EXPECT_EQ(state.N, 1000);
    EXPECT_EQ(state.NP, 10);
    EXPECT_EQ(state.NI, 1000);
    // C comes before R here although it follows Rs in the field array, and the three counts do not
    // reach the callback.
    EXPECT_EQ(black, (std::vector<VF>{VF::Amplitude, VF::DutyCycle, VF::Frequency, VF::Capacitance,
                                      VF::Resistance, VF::SourceResistance}));
}

// An amplitude of 0 would fail its range check, yet the empty capacitance is the one reported. The
// black list would hold Amplitude if the range checks had begun, so its being empty shows they had
// not.
TEST_F(VerificationInputTest, ValidatesAllNineFirst) {
    EXPECT_EQ(Run(With({{VF::Amplitude, "0"}, {VF::Capacitance, ""}})).status,
              VerificationStatus::InvalidField);
    EXPECT_EQ(recorder.texts,
              std::vector<std::string>{"Hai dimenticato di scrivere il valore della capacità in nF"});
    EXPECT_TRUE(black.empty());
    EXPECT_EQ(state.E, 0);
}

// The first row makes both R and C zero, and C is reported because it is checked earlier.
// Amplitude and DutyCycle appear in their own black lists when out of range, while the other four
// do not. A frequency of 1e306 is a valid double but becomes 1e309 in Hz, above the largest double
// of about 1.8e308, hence the too-large message.
TEST_F(VerificationInputTest, ChecksRangesInTheOrderEDfCRRs) {
    const struct {
        Fields fields;
        VF field;
        const char* message;
        std::vector<VF> black;
    } cases[] = {
        {With({{VF::Resistance, "0"}, {VF::Capacitance, "0"}}),
         VF::Capacitance,
         "La capacità non può essere zero o negativa!",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency}},
        {With({{VF::Amplitude, "0"}}),
         VF::Amplitude,
         "La tensione in ingresso non può essere zero o negativa!",
         {VF::Amplitude}},
        {With({{VF::DutyCycle, "100"}}),
         VF::DutyCycle,
         "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
         {VF::Amplitude, VF::DutyCycle}},
        {With({{VF::DutyCycle, "-5"}}),
         VF::DutyCycle,
         "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
         {VF::Amplitude, VF::DutyCycle}},
        {With({{VF::Frequency, "0"}}),
         VF::Frequency,
         "La frequenza non può essere zero o negativa!",
         {VF::Amplitude, VF::DutyCycle}},
        {With({{VF::Resistance, "-1"}}),
         VF::Resistance,
         "La resistenza non può essere zero o negativa!",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency, VF::Capacitance}},
        {With({{VF::SourceResistance, "-0.5"}}),
         VF::SourceResistance,
         "La resistenza Rs non può essere negativa!",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency, VF::Capacitance, VF::Resistance}},
        {With({{VF::Frequency, "1e306"}}),
         VF::Frequency,
         "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo.",
         {VF::Amplitude, VF::DutyCycle}},
        {With({{VF::SourceResistance, "1e999"}}),
         VF::SourceResistance,
         "Il valore scritto per la resistenza Rs è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo.",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency, VF::Capacitance, VF::Resistance}},
        // Beyond the most negative double: the range message, not the too-large one.
        {With({{VF::Amplitude, "-1e999"}}),
         VF::Amplitude,
         "La tensione in ingresso non può essere zero o negativa!",
         {VF::Amplitude}},
        {With({{VF::Capacitance, "-1e300"}}),
         VF::Capacitance,
         "La capacità non può essere zero o negativa!",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency}},
        {With({{VF::SourceResistance, "-1e999"}}),
         VF::SourceResistance,
         "La resistenza Rs non può essere negativa!",
         {VF::Amplitude, VF::DutyCycle, VF::Frequency, VF::Capacitance, VF::Resistance}},
        {With({{VF::SimulatedPeriods, std::string(32767, '1')}}),
         VF::SimulatedPeriods,
         "Il testo scritto per il numero delle iterazioni NI è troppo lungo: puoi scrivere al massimo 32766 "
         "caratteri.",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.texts.clear();
        black.clear();
        const VerificationOutcome outcome = Run(c.fields);
        // The table mixes range, overflow and text-length refusals, so the exact status is left
        // open and the field and message identify the case.
        EXPECT_NE(outcome.status, VerificationStatus::Accepted);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(black, c.black);
    }
}

// Rs may be zero, unlike R, and a lone dot gets through both the character check and the range
// check. D must stay below 100, so 99.99 is still accepted.
TEST_F(VerificationInputTest, AcceptsBoundaryValues) {
    for (const Fields& fields : {With({{VF::DutyCycle, "99.99"}}), With({{VF::SourceResistance, "."}}),
                                 With({{VF::SourceResistance, "0"}})}) {
        recorder.texts.clear();
        EXPECT_EQ(Run(fields).status, VerificationStatus::Accepted);
        EXPECT_TRUE(recorder.texts.empty());
    }
}

// Halves going both ways rule out simpler roundings: 10.5 gives 10, so it is not half up, while
// 3.5 gives 4 and 11.5 gives 12, so it is not truncation.
TEST_F(VerificationInputTest, RoundsCountsHalfToEven) {
    ASSERT_EQ(
        Run(With({{VF::DisplayedPeriods, "10.5"}, {VF::SampleCount, "2.5E2"}, {VF::SimulatedPeriods, "3.5"}}))
            .status,
        VerificationStatus::Accepted);
    EXPECT_EQ(state.NP, 10);
    EXPECT_EQ(state.N, 250);
    EXPECT_EQ(state.NI, 4);
    ASSERT_EQ(Run(With({{VF::DisplayedPeriods, "11.5"}, {VF::DisplayedPeriods, "11.5"}})).status,
              VerificationStatus::Accepted);
    EXPECT_EQ(state.NP, 12);
    ASSERT_EQ(Run(With({{VF::DisplayedPeriods, "-7"}})).status,
              VerificationStatus::Accepted);  // no traces, still a run
    EXPECT_EQ(state.NP, -7);
}

// N stops one below the 32-bit maximum, while NI reaches it and NP spans the whole signed range. A
// sample count of 0.5 rounds to the even 0 and is refused. 1e999 gets the count message here, not
// the too-large one used for circuit values.
TEST_F(VerificationInputTest, RefusesCountsARunCannotUse) {
    const char* kN = "Il numero dei campioni N deve essere un numero intero da 1 a 2147483646.";
    const char* kNP =
        "Il numero dei periodi visualizzati NP deve essere un numero intero da -2147483648 a 2147483647.";
    const char* kNI =
        "Il numero delle iterazioni NI deve essere un numero intero da 1 a 2147483647: con NI minore di 1 "
        "non "
        "viene simulato nessun periodo.";
    const struct {
        Fields fields;
        VF field;
        const char* message;
    } cases[] = {
        {With({{VF::SampleCount, "0"}}), VF::SampleCount, kN},
        {With({{VF::SampleCount, "0.5"}}), VF::SampleCount, kN},
        {With({{VF::SampleCount, "-3"}}), VF::SampleCount, kN},
        {With({{VF::SampleCount, "2147483647"}}), VF::SampleCount, kN},
        {With({{VF::SampleCount, "1e10"}}), VF::SampleCount, kN},
        {With({{VF::SampleCount, "1e999"}}), VF::SampleCount, kN},
        {With({{VF::DisplayedPeriods, "2147483648"}}), VF::DisplayedPeriods, kNP},
        {With({{VF::DisplayedPeriods, "-1e20"}}), VF::DisplayedPeriods, kNP},
        {With({{VF::SimulatedPeriods, "0"}}), VF::SimulatedPeriods, kNI},
        {With({{VF::SimulatedPeriods, "-"}}), VF::SimulatedPeriods, kNI},
        {With({{VF::SimulatedPeriods, "3e9"}}), VF::SimulatedPeriods, kNI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.texts.clear();
        const VerificationOutcome outcome = Run(c.fields);
        EXPECT_EQ(outcome.status, VerificationStatus::CountOutOfRange);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
    }
    // The largest accepted value of each count, in one run; one more for N or NP is refused in the
    // table above.
    EXPECT_EQ(Run(With({{VF::SampleCount, "2147483646"},
                        {VF::DisplayedPeriods, "2147483647"},
                        {VF::SimulatedPeriods, "2147483647"}}))
                  .status,
              VerificationStatus::Accepted);
}

}  // namespace
}  // namespace vantelio
