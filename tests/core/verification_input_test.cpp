/*
 * Feeds nine field texts to ReadVerificationFields and checks everything it gives back: the status
 * and field of the outcome, the message recorded, the values stored in the circuit state, and the
 * order in which fields reach the callback. Each test starts from a valid example and replaces
 * only the texts it is about. The fixture is new for each test, but within one test the state,
 * messages and callback list carry over from call to call, so loops clear what they compare.
 */
#include "core/verification_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_recorder.h"

namespace vantelio {
namespace {

using Fields = std::array<std::string, kVerificationFieldCount>;
using VF = VerificationField;

// Text7, Text8, Text12, Text9, Text11, Text10, Text13, Text14, Text15
const Fields kExample = {"1.000E+01", "5.000E+01", "1.000E+01", "1.000E+01", "0",
                         "2.171E-01", "1000",      "10",        "1000"};

class VerificationInputTest : public ::testing::Test {
  protected:
    // The views point into the caller's strings, so fields must outlive the call. A temporary from
    // With() does, since it lives to the end of the full expression.
    VerificationOutcome Run(const Fields& fields) {
        std::array<std::string_view, kVerificationFieldCount> views;
        for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
            views[k] = fields[k];
        }
        // The callback appends and nothing here empties the list, so a second Run in the same test
        // adds to the fields of the first.
        return ReadVerificationFields(state, views, recorder.fn(), [this](VF f) { black.push_back(f); });
    }
    static Fields With(std::initializer_list<std::pair<VF, std::string>> changes) {
        Fields fields = kExample;
        for (const auto& [field, text] : changes) {
            // The enumerator's value is the position in the array, so kExample must keep the order
            // of the enumeration. Where a field is named twice, the later text wins.
            fields[static_cast<std::size_t>(field)] = text;
        }
        return fields;
    }
    CircuitState state;
    testing::MessageRecorder recorder;
    std::vector<VF> black;
};

TEST_F(VerificationInputTest, AcceptsTheExample) {
    EXPECT_EQ(Run(kExample).status, VerificationStatus::Accepted);
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_EQ(state.E, 10);
    // These comparisons are exact, so the expected value is written as the same floating-point
    // operation, 50 * 0.01, and not as a rounded decimal. The texts are scaled on the way:
    // "1.000E+01" for Text12 becomes 10000.
    EXPECT_EQ(state.D, 50 * 0.01);
    EXPECT_EQ(state.f, 10000);
    EXPECT_EQ(state.C, 0.2171 * 1e-9);  // a multiplication by 1e-9, not a division by 1e9
    EXPECT_EQ(state.R, 10000);
    EXPECT_EQ(state.Rs, 0);
    EXPECT_EQ(state.N, 1000);
    EXPECT_EQ(state.NP, 10);
    EXPECT_EQ(state.NI, 1000);
    // Text10 comes before Text9 and Text11 here, unlike in the array, and the three counts never
    // reach the callback.
    EXPECT_EQ(black, (std::vector<VF>{VF::Text7, VF::Text8, VF::Text12, VF::Text10, VF::Text9, VF::Text11}));
}

TEST_F(VerificationInputTest, ValidatesAllNineFirst) {
    // Text7 holds a zero that the range check would refuse, yet the empty Text10 is what gets
    // reported: every text is validated before any range is checked, so no field has reached the
    // callback and E is still 0.
    EXPECT_EQ(Run(With({{VF::Text7, "0"}, {VF::Text10, ""}})).status, VerificationStatus::InvalidField);
    EXPECT_EQ(recorder.texts,
              std::vector<std::string>{"Hai dimenticato di scrivere il valore della capacità in nF"});
    EXPECT_TRUE(black.empty());
    EXPECT_EQ(state.E, 0);
}

// The black lists fix when the callback comes. E and D are reported before their range check, so a
// refused Text7 is in its own list; f, C, R and Rs are reported only after passing. With both R
// and C zero, C is named because it is checked first. Of the two values that are too large, 1e306
// is a finite double that overflows when multiplied by 1000, while 1e999 is already beyond the
// range of a double.
TEST_F(VerificationInputTest, ChecksRangesInTheOrderEDfCRRs) {
    const struct {
        Fields fields;
        VF field;
        const char* message;
        std::vector<VF> black;
    } cases[] = {
        {With({{VF::Text9, "0"}, {VF::Text10, "0"}}),
         VF::Text10,
         "La capacità non può essere zero o negativa!",
         {VF::Text7, VF::Text8, VF::Text12}},
        {With({{VF::Text7, "0"}}),
         VF::Text7,
         "La tensione in ingresso non può essere zero o negativa!",
         {VF::Text7}},
        {With({{VF::Text8, "100"}}),
         VF::Text8,
         "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
         {VF::Text7, VF::Text8}},
        {With({{VF::Text8, "-5"}}),
         VF::Text8,
         "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
         {VF::Text7, VF::Text8}},
        {With({{VF::Text12, "0"}}),
         VF::Text12,
         "La frequenza non può essere zero o negativa!",
         {VF::Text7, VF::Text8}},
        {With({{VF::Text9, "-1"}}),
         VF::Text9,
         "La resistenza non può essere zero o negativa!",
         {VF::Text7, VF::Text8, VF::Text12, VF::Text10}},
        {With({{VF::Text11, "-0.5"}}),
         VF::Text11,
         "La resistenza Rs non può essere negativa!",
         {VF::Text7, VF::Text8, VF::Text12, VF::Text10, VF::Text9}},
        {With({{VF::Text12, "1e306"}}),
         VF::Text12,
         "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo.",
         {VF::Text7, VF::Text8}},
        {With({{VF::Text11, "1e999"}}),
         VF::Text11,
         "Il valore scritto per la resistenza Rs è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo.",
         {VF::Text7, VF::Text8, VF::Text12, VF::Text10, VF::Text9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.texts.clear();
        black.clear();
        const VerificationOutcome outcome = Run(c.fields);
        // The table mixes range failures with values too large to represent, so only the refusal
        // is checked here; the field and the single message tell the cases apart.
        EXPECT_NE(outcome.status, VerificationStatus::Accepted);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
        EXPECT_EQ(black, c.black);
    }
}

TEST_F(VerificationInputTest, AcceptsBoundaryValues) {
    // The array behind the braced list lives as long as the loop, so the reference stays valid. Rs
    // may be zero, unlike R, and a lone "." is accepted for it.
    for (const Fields& fields :
         {With({{VF::Text8, "99.99"}}), With({{VF::Text11, "."}}), With({{VF::Text11, "0"}})}) {
        recorder.texts.clear();
        EXPECT_EQ(Run(fields).status, VerificationStatus::Accepted);
        EXPECT_TRUE(recorder.texts.empty());
    }
}

TEST_F(VerificationInputTest, RoundsCountsHalfToEven) {
    // Ties go to the even neighbour: 10.5 gives 10, 3.5 gives 4 and, below, 11.5 gives 12.
    // Rounding half up would turn 10.5 into 11.
    ASSERT_EQ(Run(With({{VF::Text14, "10.5"}, {VF::Text13, "2.5E2"}, {VF::Text15, "3.5"}})).status,
              VerificationStatus::Accepted);
    EXPECT_EQ(state.NP, 10);
    EXPECT_EQ(state.N, 250);
    EXPECT_EQ(state.NI, 4);
    ASSERT_EQ(Run(With({{VF::Text14, "11.5"}, {VF::Text14, "11.5"}})).status, VerificationStatus::Accepted);
    EXPECT_EQ(state.NP, 12);
    ASSERT_EQ(Run(With({{VF::Text14, "-7"}})).status,
              VerificationStatus::Accepted);  // no traces, still a run
    EXPECT_EQ(state.NP, -7);
}

TEST_F(VerificationInputTest, RefusesCountsARunCannotUse) {
    const char* kN = "Il numero dei campioni N deve essere un numero intero da 1 a 2147483646.";
    const char* kNP =
        "Il numero dei periodi visualizzati NP deve essere un numero intero da -2147483648 a 2147483647.";
    const char* kNI =
        "Il numero delle iterazioni NI deve essere un numero intero da 1 a 2147483647: con NI minore di 1 "
        "non "
        "viene simulato nessun periodo.";
    // The limits apply to the rounded count: 0.5 for N rounds to 0 and is refused. N stops at
    // 2147483646, one below the largest 32-bit integer, while NP and NI may reach 2147483647. A
    // lone "-" in Text15 counts as out of range, not as an invalid field.
    const struct {
        Fields fields;
        VF field;
        const char* message;
    } cases[] = {
        {With({{VF::Text13, "0"}}), VF::Text13, kN},
        {With({{VF::Text13, "0.5"}}), VF::Text13, kN},
        {With({{VF::Text13, "-3"}}), VF::Text13, kN},
        {With({{VF::Text13, "2147483647"}}), VF::Text13, kN},
        {With({{VF::Text13, "1e10"}}), VF::Text13, kN},
        {With({{VF::Text13, "1e999"}}), VF::Text13, kN},
        {With({{VF::Text14, "2147483648"}}), VF::Text14, kNP},
        {With({{VF::Text14, "-1e20"}}), VF::Text14, kNP},
        {With({{VF::Text15, "0"}}), VF::Text15, kNI},
        {With({{VF::Text15, "-"}}), VF::Text15, kNI},
        {With({{VF::Text15, "3e9"}}), VF::Text15, kNI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.texts.clear();
        const VerificationOutcome outcome = Run(c.fields);
        EXPECT_EQ(outcome.status, VerificationStatus::CountOutOfRange);
        EXPECT_EQ(outcome.field, c.field);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
    }
    // All three counts at their upper limits at once, to show that the limits themselves are
    // allowed.
    EXPECT_EQ(Run(With({{VF::Text13, "2147483646"}, {VF::Text14, "2147483647"}, {VF::Text15, "2147483647"}}))
                  .status,
              VerificationStatus::Accepted);
}

}  // namespace
}  // namespace vantelio
