/*
 * Runs the capacitor design on text fields and checks the status, the shown texts, the message
 * given to the user and the values left in the circuit state. A fixture turns six strings into
 * views and passes them to the design with its own state and message recorder, so a test can look
 * at both after the call. The cases follow the order in which the design works: field validation,
 * then conversion with a range check value by value, then the computed capacitance. State and
 * recorded messages carry over between runs inside one test, so the table loops empty the recorder
 * before a run.
 */
#include "core/design/capacitor_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fields/field_validation.h"
#include "core/message_recorder.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

using Fields = std::array<std::string, kDesignFieldCount>;

// In field order: E, duty cycle in %, f in kHz, % of ton, % of E, R in kohm. The tables below
// address a field by its index here, so the order must match DesignField.
const Fields kExample = {"10", "50", "10", "10", "10", "10"};

class DesignTest : public ::testing::Test {
  protected:
    // The views point into the caller's strings, which must outlive the call; a braced temporary
    // does, since it lives until the end of the full expression.
    DesignOutcome Run(const Fields& fields, std::string_view separator = ",") {
        std::array<std::string_view, kDesignFieldCount> views;
        for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
            views[k] = fields[k];
        }
        return DesignCapacitor(state, views, separator, recorder.fn());
    }
    // Changes one field of a copy of the example, so a refusal can come only from that field. k
    // must be below kDesignFieldCount, as the index is not checked.
    Fields With(std::size_t k, std::string text) {
        Fields fields = kExample;
        fields[k] = std::move(text);
        return fields;
    }
    // GoogleTest builds a new fixture for each test, so both members start fresh there, but not
    // between two calls of Run.
    CircuitState state;
    testing::MessageRecorder recorder;
};

// By hand: ton = 0.5 / 10000 Hz = 50 us, 10 % of it is 5 us, and 5 us / (10000 ohm x ln(100 / 10))
// = 0.2171 nF. The result text has two decimals and the chosen separator; the other texts have
// three decimals and keep the point.
TEST_F(DesignTest, DesignsTheExample) {
    const DesignOutcome comma = Run(kExample, ",");
    ASSERT_EQ(comma.status, DesignStatus::Done);
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_EQ(comma.texts.capacitanceResult, "2,17E-01");
    EXPECT_EQ(comma.texts.amplitude, "1.000E+01");
    EXPECT_EQ(comma.texts.frequency, "1.000E+01");
    EXPECT_EQ(comma.texts.dutyCycle, "5.000E+01");
    EXPECT_EQ(comma.texts.capacitance, "2.171E-01");
    EXPECT_EQ(comma.texts.resistance, "1.000E+01");
    EXPECT_EQ(state.E, 10);
    // Compared exactly, so the expected value must be formed by the same multiplication; a
    // division by 100 can differ in the last bit for other inputs.
    EXPECT_EQ(state.D, 50 * 0.01);
    EXPECT_EQ(state.f, 10000);
    EXPECT_EQ(state.R, 10000);
    EXPECT_EQ(state.C, 0);  // the design never writes C

    EXPECT_EQ(Run(kExample, ".").texts.capacitanceResult, "2.17E-01");
}

TEST_F(DesignTest, ConvertsExactlyAsWritten) {
    // 4.7E3 kohm is 4.7 Mohm; the duty cycle is multiplied by 0.01, not divided by 100.
    const DesignOutcome outcome = Run({"10", "99.99", "1.5", "250", "99.999", "4.7E3"});
    ASSERT_EQ(outcome.status, DesignStatus::Done);
    EXPECT_EQ(state.R, 4.7e6);
    EXPECT_EQ(state.f, 1500);
    EXPECT_EQ(state.D, 99.99 * 0.01);
    EXPECT_EQ(outcome.texts.resistance, "4.700E+03");
    EXPECT_EQ(outcome.texts.dutyCycle, "9.999E+01");
    EXPECT_EQ(outcome.texts.capacitanceResult, "3,55E+04");  // 35457 nF
    EXPECT_EQ(outcome.texts.capacitance, "3.546E+04");
}

TEST_F(DesignTest, ValidatesEveryFieldBeforeAnyRangeCheck) {
    // E = 0 would fail its range check, yet the empty R, the last field, is what gets reported:
    // validation covers the whole set first.
    const DesignOutcome outcome = Run({"0", "50", "10", "10", "10", ""});
    EXPECT_EQ(outcome.status, DesignStatus::InvalidField);
    EXPECT_EQ(outcome.field, DesignField::Resistance);
    EXPECT_EQ(recorder.texts, std::vector<std::string>{"Hai dimenticato di scrivere il valore di R in kohm"});
    EXPECT_EQ(state.E, 0);  // nothing parsed
}

// Three kinds of refusal: empty text, text that is not a number, and text one character over the
// limit. A single space counts as malformed, not as empty.
TEST_F(DesignTest, ShowsTheFieldMessages) {
    const struct {
        std::size_t field;
        std::string text;
        const char* message;
    } cases[] = {
        {0, "", "Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E"},
        {1, "", "Hai dimenticato di scrivere il valore del duty cicle % D"},
        {2, "1,5",
         "Errore di inserimento dati per il valore della frequenza del segnale in ingresso f in kHz. Puoi "
         "scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
         "esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {3, "",
         "Hai dimenticato di scrivere il valore della % di ton impiegato da Vi a passare ad una data % di E"},
        {4, "x",
         "Errore di inserimento dati per il valore della % di E raggiunta dall'impulso in uscita nella "
         "frazione di ton. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, "
         "anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3"},
        {1, " ",
         "Errore di inserimento dati per il valore del duty cicle % D . Puoi scrivere soltanto numeri "
         "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
         "5E3"},
        {5, std::string(kMaxFieldCharacters + 1, '5'),
         "Il testo scritto per la resistenza R è troppo lungo: puoi scrivere al massimo 32766 caratteri."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        recorder.texts.clear();
        EXPECT_EQ(Run(With(c.field, c.text)).status, DesignStatus::InvalidField);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
    }
}

// "-", "e" and "." pass the validation and are then refused as zero, like "1e-999", which
// underflows. 99.9996 is accepted although four digits would show it as 100, so the check works on
// the value, not on its text. The % of ton has no upper limit here, while 100 % of E is refused:
// ln(100 / 100) = 0 would be the divisor.
TEST_F(DesignTest, RangeChecksAreStrict) {
    const char* kE = "La tensione in ingresso non può essere zero o negativa!";
    const char* kD = "Il duty cicle % non può essere zero o negativo o maggiore o uguale a 100!";
    const char* kF = "La frequenza non può essere zero o negativa!";
    const char* kTon = "La percentuale di ton non può essere zero o negativa!";
    const char* kPct = "La percentuale di E non può essere zero o negativa o maggiore di 100!";
    const char* kR = "R non può essere zero o negativa!";
    const struct {
        std::size_t field;
        const char* text;
        const char* message;  // nullptr: accepted
    } cases[] = {
        {0, "0", kE},      {0, "-", kE},         {0, "-3", kE},
        {0, "1e-999", kE}, {1, "100", kD},       {1, "0", kD},
        {1, "-5", kD},     {1, "99.9", nullptr}, {1, "99.9996", nullptr},
        {2, "0", kF},      {2, "e", kF},         {2, "1.5", nullptr},
        {3, "0", kTon},    {3, "250", nullptr},  {4, "100", kPct},
        {4, "0", kPct},    {4, "150", kPct},     {4, "99.999", nullptr},
        {5, "0", kR},      {5, ".", kR},         {5, "1.2.3", nullptr},
    };
    for (const auto& c : cases) {
        // The index is part of the trace because texts such as "0" occur for several fields.
        SCOPED_TRACE(std::to_string(c.field) + ": " + c.text);
        recorder.texts.clear();
        const DesignOutcome outcome = Run(With(c.field, c.text));
        if (c.message == nullptr) {
            EXPECT_EQ(outcome.status, DesignStatus::Done);
            EXPECT_TRUE(recorder.texts.empty());
        } else {
            EXPECT_EQ(outcome.status, DesignStatus::OutOfRange);
            EXPECT_EQ(static_cast<std::size_t>(outcome.field), c.field);
            EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
        }
    }
}

TEST_F(DesignTest, StoresEachValueBeforeItsCheck) {
    // A marker value: if it survives, the design stopped before storing R.
    state.R = 123;
    const DesignOutcome outcome = Run({"12", "30", "-2", "10", "10", "10"});
    EXPECT_EQ(outcome.status, DesignStatus::OutOfRange);
    EXPECT_EQ(state.E, 12);
    EXPECT_EQ(state.D, 30 * 0.01);
    EXPECT_EQ(state.f, -2000);  // the rejected value stays
    EXPECT_EQ(state.R, 123);    // not reached
    EXPECT_TRUE(outcome.texts.capacitanceResult.empty());
}

// 1e999 is too large as soon as it is read, while 1e306 fits a double and overflows only when the
// kilo unit multiplies it by 1000, giving 1e309.
TEST_F(DesignTest, RefusesValuesBeyondTheRangeOfDoubles) {
    const struct {
        std::size_t field;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "1e999",
         "Il valore scritto per la tensione di picco E è troppo grande e non può essere rappresentato. "
         "Scrivi un valore più piccolo."},
        {2, "1e306",
         "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo."},
        {5, "1e306",
         "Il valore scritto per la resistenza R è troppo grande e non può essere rappresentato. Scrivi un "
         "valore più piccolo."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.texts.clear();
        const DesignOutcome outcome = Run(With(c.field, c.text));
        EXPECT_EQ(outcome.status, DesignStatus::BeyondDoubleRange);
        EXPECT_EQ(static_cast<std::size_t>(outcome.field), c.field);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
    }
    // Relies on the R case being the last row, since the state keeps what the latest run stored.
    EXPECT_TRUE(std::isinf(state.R));  // stored before the check, as the others
}

// Minus infinity is also below zero, and the sign decides: the user is told that the value is
// negative, not that it is too large.
TEST_F(DesignTest, ValuesBeyondTheMostNegativeDoubleGetTheRangeMessage) {
    const struct {
        std::size_t field;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "-1e999", "La tensione in ingresso non può essere zero o negativa!"},
        {2, "-1e306", "La frequenza non può essere zero o negativa!"},
        {5, "-1e306", "R non può essere zero o negativa!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        recorder.texts.clear();
        const DesignOutcome outcome = Run(With(c.field, c.text));
        EXPECT_EQ(outcome.status, DesignStatus::OutOfRange);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{c.message});
    }
}

// The inputs pass their own checks, so the refusal comes from the result. In the fourth row f is
// 1e203 Hz and ton 5e-204 s; 1e-50 % of that, over 1e63 ohm x 2.3, is about 2.2e-319 F. That is
// not zero, but it lies below the smallest normal double, about 2.2e-308, and is refused as well.
TEST_F(DesignTest, RefusesACapacitanceThatCannotBeRepresented) {
    const char* kMessage =
        "Con questi dati la capacità C risulta troppo grande o troppo piccola per essere rappresentata: "
        "controlla i dati di progetto.";
    const Fields cases[] = {
        {"10", "50", "1e-310", "10", "10", "10"},        // D / f overflows
        {"10", "50", "10", "1e300", "10", "1e-300"},     // the quotient overflows
        {"10", "50", "1e300", "1e-300", "10", "1e300"},  // it underflows to zero
        {"10", "50", "1e200", "1e-50", "10", "1e60"},    // a subnormal result
        {"10", "50", "10", "10", "1e-320", "10"},        // 100 / PctE overflows: ln is infinite
    };
    for (const Fields& fields : cases) {
        // E and D are the same in all rows, so the trace names only the fields that tell them
        // apart.
        SCOPED_TRACE(fields[2] + " " + fields[3] + " " + fields[4] + " " + fields[5]);
        recorder.texts.clear();
        const DesignOutcome outcome = Run(fields);
        EXPECT_EQ(outcome.status, DesignStatus::Unrepresentable);
        EXPECT_EQ(recorder.texts, std::vector<std::string>{kMessage});
        EXPECT_TRUE(outcome.texts.capacitance.empty());
    }
}

}  // namespace
}  // namespace vantelio
