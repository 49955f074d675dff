/*
 * Turns six typed design texts into a capacitance and into the texts that a finished design
 * writes. Control runs in stages: text validation, then parsing with range checks one field at a
 * time, then the formula, then formatting. The first failure ends the run through Failure, with a
 * message sent to showMessage. One index from 0 to 5 ties together the input text, its row of
 * messages and the DesignField reported. The capacitance is returned only as text; state.C is not
 * written here.
 */
#include "core/capacitor_design.h"

#include <cmath>
#include <optional>

#include "core/field_validation.h"
#include "core/number_text.h"

namespace vantelio {
namespace {

// The first two texts go to ValidateField, which judges the raw text; the last two are shown by
// the check on the parsed number.
struct FieldMessages {
    std::string_view empty;
    std::string_view invalid;
    std::string_view outOfRange;
    std::string_view beyondRange;
};

// Rows must stay in the order of DesignField, since they are picked by index. A missing row would
// still compile and leave empty messages for the last field.
constexpr std::array<FieldMessages, kDesignFieldCount> kMessages{{
    {"Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E",
     "Errore di inserimento dati per la tensione di picco del generatore Vi in ingresso: E. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: "
     "1.23 , 1E-5 , 5E3",
     "La tensione in ingresso non può essere zero o negativa!",
     "Il valore scritto per la tensione di picco E è troppo grande e non può essere rappresentato. Scrivi "
     "un valore più piccolo."},
    {"Hai dimenticato di scrivere il valore del duty cicle % D",
     "Errore di inserimento dati per il valore del duty cicle % D . Puoi scrivere soltanto numeri razionali "
     "con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il duty cicle % non può essere zero o negativo o maggiore o uguale a 100!",
     "Il valore scritto per il duty cicle % D è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della frequenza del segnale in ingresso f in kHz",
     "Errore di inserimento dati per il valore della frequenza del segnale in ingresso f in kHz. Puoi "
     "scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La frequenza non può essere zero o negativa!",
     "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della % di ton impiegato da Vi a passare ad una data % di E",
     "Errore di inserimento dati per il valore della % di ton impiegato da Vi a passare ad una data % di E. "
     "Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La percentuale di ton non può essere zero o negativa!",
     "Il valore scritto per la % di ton è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il valore della % di E raggiunta dall'impulso in uscita nella frazione di "
     "ton",
     "Errore di inserimento dati per il valore della % di E raggiunta dall'impulso in uscita nella frazione "
     "di ton. Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La percentuale di E non può essere zero o negativa o maggiore di 100!",
     "Il valore scritto per la % di E è troppo grande e non può essere rappresentato. Scrivi un valore più "
     "piccolo."},
    {"Hai dimenticato di scrivere il valore di R in kohm",
     "Errore di inserimento dati per il valore di R in kohm. Puoi scrivere soltanto numeri razionali con il "
     "punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "R non può essere zero o negativa!",
     "Il valore scritto per la resistenza R è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
}};

constexpr std::string_view kUnrepresentableMessage =
    "Con questi dati la capacità C risulta troppo grande o troppo piccola per essere rappresentata: "
    "controlla i dati di progetto.";

// The cast works because the DesignField enumerators count from 0 in reading order. The result
// texts stay empty.
DesignOutcome Failure(DesignStatus status, std::size_t field) {
    DesignOutcome outcome;
    outcome.status = status;
    outcome.field = static_cast<DesignField>(field);
    return outcome;
}

}  // namespace

// The views point at string literals, so they stay valid after the vector is gone. The general
// message comes first, then four per field.
std::vector<std::string_view> DesignMessages() {
    std::vector<std::string_view> texts{kUnrepresentableMessage};
    for (const FieldMessages& m : kMessages) {
        texts.insert(texts.end(), {m.empty, m.invalid, m.outOfRange, m.beyondRange});
    }
    return texts;
}

DesignOutcome DesignCapacitor(CircuitState& state,
                              const std::array<std::string_view, kDesignFieldCount>& texts,
                              std::string_view decimalSeparator, const ShowMessageFn& showMessage) {
    // Stage 1: every field is validated before anything is parsed.
    for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
        if (ValidateField(texts[k], kMessages[k].empty, kMessages[k].invalid, showMessage) == 1) {
            return Failure(DesignStatus::InvalidField, k);
        }
    }

    // Stage 2: each value is stored before it is checked, so that a rejected value stays.
    double fracTon = 0.0;
    double pctE = 0.0;
    // Finiteness is tested first because infinity passes a test such as value > 0: an R of 1e306
    // kohm times 1000 overflows, and must be reported as too large. An empty optional means that
    // the design goes on.
    auto check = [&](std::size_t k, double value, bool accepted) -> std::optional<DesignOutcome> {
        if (!std::isfinite(value)) {
            showMessage(kMessages[k].beyondRange);
            return Failure(DesignStatus::BeyondDoubleRange, k);
        }
        if (!accepted) {
            showMessage(kMessages[k].outOfRange);
            return Failure(DesignStatus::OutOfRange, k);
        }
        return std::nullopt;
    };

    // From here a failure leaves the state partly updated: if f is rejected, the new E, D and f
    // stay while R keeps its former value.
    state.E = ParseNumber(texts[0]);
    if (auto failed = check(0, state.E, state.E > 0)) {
        return *failed;
    }
    // The percentage becomes a fraction before the check, so the upper bound is 1: a text of 25 is
    // stored as 0.25.
    state.D = ParseNumber(texts[1]) * 0.01;
    if (auto failed = check(1, state.D, state.D > 0 && state.D < 1)) {
        return *failed;
    }
    state.f = ParseNumber(texts[2]) * 1000;
    if (auto failed = check(2, state.f, state.f > 0)) {
        return *failed;
    }
    // Kept out of the state, and without an upper bound: 150 % gives 1.5 and is accepted.
    fracTon = ParseNumber(texts[3]) * 0.01;
    if (auto failed = check(3, fracTon, fracTon > 0)) {
        return *failed;
    }
    pctE = ParseNumber(texts[4]);
    // 100 itself must be refused, as ln(100/100) is 0 and would make the divisor below zero.
    if (auto failed = check(4, pctE, pctE > 0 && pctE < 100)) {
        return *failed;
    }
    state.R = ParseNumber(texts[5]) * 1000;
    if (auto failed = check(5, state.R, state.R > 0)) {
        return *failed;
    }

    // Stage 3: the time for the pulse to fall from E to PctE % of E is R*C*ln(100/PctE); it is
    // set equal to FracTon of the on-time D/f.
    const double ton = state.D / state.f;
    const double q = 100 / pctE;
    const double l = std::log(q);
    // The factor 1e9 turns farads into nanofarads. With D = 0.5, f = 10000 Hz, fracTon = 0.1, pctE
    // = 90 and R = 1000 ohm, ton is 5e-5 s, l about 0.10536 and cnF about 47.5.
    const double cnF = ((ton * fracTon) * 1e9) / (state.R * l);
    // Inputs that each pass their check can still overflow or underflow together: a pctE of 1e-307
    // makes q infinite and cnF zero, which isnormal rejects.
    if (!std::isnormal(cnF) || cnF <= 0) {
        showMessage(kUnrepresentableMessage);
        // No single field is at fault here; index 5, the last field read, is only a placeholder
        // for the status.
        return Failure(DesignStatus::Unrepresentable, 5);
    }

    // Stage 4: the result texts; the verification fields always carry a dot.
    DesignOutcome outcome;
    outcome.texts.Label25 = FormatNumber(cnF, NumberPattern::Scientific2, decimalSeparator);
    // The state holds SI values and fractions, so each is converted back to the unit of its field.
    outcome.texts.Text7 = FormatForField(state.E);
    outcome.texts.Text12 = FormatForField(state.f / 1000);
    outcome.texts.Text8 = FormatForField(state.D * 100);
    outcome.texts.Text10 = FormatForField(cnF);
    outcome.texts.Text9 = FormatForField(state.R * 0.001);
    return outcome;
}

}  // namespace vantelio
