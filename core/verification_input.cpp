/*
 * Reads the nine verification fields into the circuit state in three stages: the form of all the
 * texts, then the six physical values, then the three counts. The first failure shows one message
 * and ends the read with the status and the field concerned. Later stages rely on the first, since
 * ParseNumber is called without a further look at the text. Values are converted from the form's
 * units to SI units as they are stored, and the checks run on the converted values.
 */
#include "core/verification_input.h"

#include <cmath>
#include <limits>
#include <optional>

#include "core/count_rounding.h"
#include "core/field_validation.h"
#include "core/number_text.h"

namespace vantelio {
namespace {

// The texts for one field, one for each way it can fail. The counts leave beyondRange empty,
// because a count that is too large is reported through rejected.
struct FieldMessages {
    std::string_view empty;
    std::string_view invalid;
    std::string_view rejected;     // range check, or count out of range
    std::string_view beyondRange;  // values only
};

// Indexed by VerificationField.
constexpr std::array<FieldMessages, kVerificationFieldCount> kMessages{{
    {"Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E",
     "Errore di inserimento dati per la tensione di picco del generatore Vi in ingresso: E. Puoi scrivere "
     "soltanto numeri razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: "
     "1.23 , 1E-5 , 5E3",
     "La tensione in ingresso non può essere zero o negativa!",
     "Il valore scritto per la tensione di picco E è troppo grande e non può essere rappresentato. Scrivi "
     "un valore più piccolo."},
    {"Hai dimenticato di scrivere il valore del Duty Cycle in %",
     "Errore di inserimento dati per il valore del Duty Cycle in %. Puoi scrivere soltanto numeri razionali "
     "con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
     "Il valore scritto per il Duty Cycle è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il valore della frequenza del segnale in ingresso f in kHz",
     "Errore di inserimento dati per il valore della frequenza del segnale in ingresso f in kHz. Puoi "
     "scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La frequenza non può essere zero o negativa!",
     "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della resistenza R in kohm",
     "Errore di inserimento dati per il valore della resistenza R in kohm. Puoi scrivere soltanto numeri "
     "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
     "5E3",
     "La resistenza non può essere zero o negativa!",
     "Il valore scritto per la resistenza R è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della resistenza Rs in kohm",
     "Errore di inserimento dati per il valore della resistenza Rs in kohm. Puoi scrivere soltanto numeri "
     "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
     "5E3",
     "La resistenza Rs non può essere negativa!",
     "Il valore scritto per la resistenza Rs è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della capacità in nF",
     "Errore di inserimento dati per il valore della capacità in nF. Puoi scrivere soltanto numeri "
     "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
     "5E3",
     "La capacità non può essere zero o negativa!",
     "Il valore scritto per la capacità C è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il numero dei campioni N",
     "Errore di inserimento dati per il numero dei campioni N. Puoi scrivere soltanto numeri razionali con "
     "il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il numero dei campioni N deve essere un numero intero da 1 a 2147483646.", ""},
    {"Hai dimenticato di scrivere il numero dei periodi visualizzati NP",
     "Errore di inserimento dati per il numero dei periodi visualizzati NP. Puoi scrivere soltanto numeri "
     "razionali con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , "
     "5E3",
     "Il numero dei periodi visualizzati NP deve essere un numero intero da -2147483648 a 2147483647.", ""},
    {"Hai dimenticato di scrivere il numero delle iterazioni NI",
     "Errore di inserimento dati per il numero delle iterazioni NI. Puoi scrivere soltanto numeri razionali "
     "con il punto come separatore decimale, anche in forma esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il numero delle iterazioni NI deve essere un numero intero da 1 a 2147483647: con NI minore di 1 non "
     "viene simulato nessun periodo.",
     ""},
}};

// Serves as the row number in both kMessages and the caller's texts, so the enumerators, the table
// rows and the texts must share one order, starting at 0.
std::size_t Index(VerificationField field) {
    return static_cast<std::size_t>(field);
}

VerificationOutcome Failure(VerificationStatus status, VerificationField field) {
    return {status, field};
}

}  // namespace

// Collects the texts in table order and skips the empty ones: four for each of the six values and
// three for each count, 33 in all. The views point at string literals, so they stay valid after
// the vector is gone.
std::vector<std::string_view> VerificationMessages() {
    std::vector<std::string_view> texts;
    for (const FieldMessages& m : kMessages) {
        for (std::string_view text : {m.empty, m.invalid, m.rejected, m.beyondRange}) {
            if (!text.empty()) {
                texts.push_back(text);
            }
        }
    }
    return texts;
}

// Writes to state as it goes and does not roll back. After a failure in a later stage, the fields
// already read keep their new values, a rejected physical value stays stored, and the fields not
// yet reached keep their old ones. A frequency of -1, for example, leaves state.f at -1000 beside
// the new E and D, with C, R and Rs untouched. A failure in the first stage leaves state as it
// was.
VerificationOutcome ReadVerificationFields(CircuitState& state,
                                           const std::array<std::string_view, kVerificationFieldCount>& texts,
                                           const ShowMessageFn& showMessage, const TurnBlackFn& turnBlack) {
    // Stage 1: all nine fields are validated before anything is parsed.
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        // ValidateField is given showMessage and reports the problem itself, so nothing more is
        // shown here. With several bad fields, the one in the earliest table row is reported; that
        // order has R and Rs before C, unlike the second stage.
        if (ValidateField(texts[k], kMessages[k].empty, kMessages[k].invalid, showMessage) == 1) {
            return Failure(VerificationStatus::InvalidField, static_cast<VerificationField>(k));
        }
    }
    auto text = [&](VerificationField field) { return texts[Index(field)]; };

    // Stage 2, in the order E, D, f, C, R, Rs. E and D turn black as soon as they are stored,
    // the others only once accepted.
    auto check = [&](VerificationField field, double value,
                     bool accepted) -> std::optional<VerificationOutcome> {
        // This test must come before the range test, because positive infinity would pass a check
        // such as f > 0. It sees the scaled value: 1E306 kHz fits a double, but times 1000 it
        // overflows and gets the beyondRange message.
        if (!std::isfinite(value)) {
            showMessage(kMessages[Index(field)].beyondRange);
            return Failure(VerificationStatus::BeyondDoubleRange, field);
        }
        if (!accepted) {
            showMessage(kMessages[Index(field)].rejected);
            return Failure(VerificationStatus::OutOfRange, field);
        }
        return std::nullopt;
    };

    state.E = ParseNumber(text(VerificationField::Text7));
    turnBlack(VerificationField::Text7);
    if (auto failed = check(VerificationField::Text7, state.E, state.E > 0)) {
        return *failed;
    }
    // Percent becomes a fraction, so 50 is stored as 0.5. Both bounds are strict: 0 and 100 are
    // refused, which leaves the input some time high and some time low in a period.
    state.D = ParseNumber(text(VerificationField::Text8)) * 0.01;
    turnBlack(VerificationField::Text8);
    if (auto failed = check(VerificationField::Text8, state.D, state.D > 0 && state.D < 1)) {
        return *failed;
    }
    // From kHz to Hz: 1.5 is stored as 1500.
    state.f = ParseNumber(text(VerificationField::Text12)) * 1000;
    if (auto failed = check(VerificationField::Text12, state.f, state.f > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Text12);
    // From nF to F. The factor can also push a tiny positive entry down to zero: 1E-320 becomes 0
    // and is then refused as zero or negative.
    state.C = ParseNumber(text(VerificationField::Text10)) * 1e-9;
    if (auto failed = check(VerificationField::Text10, state.C, state.C > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Text10);
    state.R = ParseNumber(text(VerificationField::Text9)) * 1000;
    if (auto failed = check(VerificationField::Text9, state.R, state.R > 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Text9);
    state.Rs = ParseNumber(text(VerificationField::Text11)) * 1000;
    // Unlike R, Rs may be zero, which stands for a source without series resistance.
    if (auto failed = check(VerificationField::Text11, state.Rs, state.Rs >= 0)) {
        return *failed;
    }
    turnBlack(VerificationField::Text11);

    // Stage 3: the counts. A count that does not fit 32 bits is not stored; N must leave room
    // for the index N + 1, and NI below 1 would simulate nothing.
    auto count = [&](VerificationField field, std::int32_t& target, std::int32_t low,
                     std::int32_t high) -> std::optional<VerificationOutcome> {
        const std::optional<std::int32_t> rounded = RoundToCount(ParseNumber(text(field)));
        if (rounded) {
            target = *rounded;
        }
        // The empty case is tested first, as *rounded may only be read when there is a value. A
        // count that fits 32 bits but breaks its limits has already been stored: N = 0 fails with
        // state.N at 0, whereas 3E9 fails with the old N kept.
        if (!rounded || *rounded < low || *rounded > high) {
            showMessage(kMessages[Index(field)].rejected);
            return Failure(VerificationStatus::CountOutOfRange, field);
        }
        return std::nullopt;
    };
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The upper limit is 2147483646, so that N + 1 is at most 2147483647 and still fits the type.
    if (auto failed = count(VerificationField::Text13, state.N, 1, kMax - 1)) {
        return *failed;
    }
    // With the full 32-bit range as limits, NP can fail only by not fitting; zero and negative
    // numbers are accepted here.
    if (auto failed = count(VerificationField::Text14, state.NP, kMin, kMax)) {
        return *failed;
    }
    if (auto failed = count(VerificationField::Text15, state.NI, 1, kMax)) {
        return *failed;
    }
    // Success is reported by a default-made outcome, so the defaults of VerificationOutcome must
    // go on meaning that no field failed.
    return {};
}

}  // namespace vantelio
