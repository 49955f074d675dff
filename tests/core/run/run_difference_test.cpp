/*
 * Pins the exact text that describes a circuit, either by its differences from another or as a
 * whole. Each case alters a copy of the example circuit, and the expected strings fix the order of
 * the values, their units, digits and decimal separator. The state holds plain units and fractions
 * that the text scales: 0.3 reads 30,00 %.
 */
#include "core/run/run_difference.h"

#include <gtest/gtest.h>

#include "circuits.h"

namespace vantelio {
namespace {

TEST(RunDifference, NamesEachValueThatDiffersInItsFieldsUnit) {
    const CircuitState shown = testing::ExampleCircuit();
    const struct {
        const char* name;
        void (*change)(CircuitState&);
        const char* text;
    } cases[] = {
        {"same", [](CircuitState&) {}, "stesso circuito"},
        {"C and Rs",
         [](CircuitState& s) {
             s.C = 0.4342e-9;
             s.Rs = 50;
         },
         "C = 4,34E-01 nF; Rs = 0,05 kohm"},
        {"every value",
         [](CircuitState& s) {
             s.E = 5;
             s.D = 0.3;
             s.f = 1e3;
             s.R = 4.7e3;
             s.N = 2000;
             // NP is listed among the differences, although the text of a whole circuit, tested
             // below, does not include it.
             s.NP = 2;
             s.NI = 100;
         },
         "E = 5,00 V; D = 30,00 %; f = 1,00 kHz; R = 4,70 kohm; N = 2000; NP = 2; NI = 100"},
        // As many digits as tell the two apart: "0.00", then "0.000E+00", then all it takes.
        {"close R", [](CircuitState& s) { s.R = 10.01e3; }, "R = 10,01 kohm"},
        {"R closer still", [](CircuitState& s) { s.R = 10.004e3; }, "R = 10,004 kohm"},
        {"closer R", [](CircuitState& s) { s.R = 10.0001e3; }, "R = 10,0001 kohm"},
        {"small E", [](CircuitState& s) { s.E = 0.001; }, "E = 1,00E-03 V"},
        {"close C", [](CircuitState& s) { s.C = 0.21712e-9; }, "C = 0,21712 nF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CircuitState reference = shown;
        // The change goes to the first argument, and the text quotes that side: R = 4.7e3 against
        // the 10e3 shown reads 4,70 kohm.
        c.change(reference);
        EXPECT_EQ(DifferenceText(reference, shown, ","), c.text);
    }
    // The separator is the caller's.
    CircuitState reference = shown;
    reference.E = 5;
    EXPECT_EQ(DifferenceText(reference, shown, "."), "E = 5.00 V");
}

}  // namespace
// A circuit named as a whole, each value in its field's usual form; the swept value left out.
TEST(RunDifference, NamesACircuitAsAWhole) {
    CircuitState circuit = testing::ExampleCircuit();
    circuit.C = 0.2171e-9;
    circuit.Rs = 50;
    EXPECT_EQ(CircuitText(circuit, ","),
              "E = 10,00 V; D = 50,00 %; f = 10,00 kHz; R = 10,00 kohm; C = 2,17E-01 nF; Rs = 0,05 kohm; "
              "N = 1000; NI = 1000");
    // The third argument names the value to leave out: C disappears and the others keep their
    // order.
    EXPECT_EQ(CircuitText(circuit, ".", "C"),
              "E = 10.00 V; D = 50.00 %; f = 10.00 kHz; R = 10.00 kohm; Rs = 0.05 kohm; N = 1000; NI = 1000");
}

}  // namespace vantelio
