/*
 * Supplies the Italian texts for rejected input fields and for simulations or drawings that
 * stopped. Field texts are fixed and sit in a table, handed out a row at a time by MessagesOf or
 * all together by AllFieldMessages. Stop texts are chosen by a switch on the reported reason, and
 * some of those for simulations are built from the figures in the outcome. When voltages ran out
 * of range the status alone does not tell the cause, so SimulationStopMessage goes on to test
 * other fields of the outcome.
 */
#include "core/messages.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/number_text.h"

namespace vantelio {
namespace {

// Indexed by MessageRow.
constexpr std::array<FieldMessages, 13> kRows{{
    {"Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E",
     "Errore di inserimento dati per la tensione di picco del generatore Vi in ingresso: E"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La tensione in ingresso non può essere zero o negativa!",
     "Il valore scritto per la tensione di picco E è troppo grande e non può essere rappresentato. Scrivi "
     "un valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della frequenza del segnale in ingresso f in kHz",
     "Errore di inserimento dati per il valore della frequenza del segnale in ingresso f in "
     "kHz"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La frequenza non può essere zero o negativa!",
     "Il valore scritto per la frequenza f è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore del duty cicle % D",
     "Errore di inserimento dati per il valore del duty cicle % D "
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il duty cicle % non può essere zero o negativo o maggiore o uguale a 100!",
     "Il valore scritto per il duty cicle % D è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della % di ton impiegato da Vi a passare ad una data % di E",
     "Errore di inserimento dati per il valore della % di ton impiegato da Vi a passare ad una data % di "
     "E"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La percentuale di ton non può essere zero o negativa!",
     "Il valore scritto per la % di ton è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il valore della % di E raggiunta dall'impulso in uscita nella frazione di "
     "ton",
     "Errore di inserimento dati per il valore della % di E raggiunta dall'impulso in uscita nella frazione "
     "di ton"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La percentuale di E non può essere zero o negativa o maggiore di 100!",
     "Il valore scritto per la % di E è troppo grande e non può essere rappresentato. Scrivi un valore più "
     "piccolo."},
    {"Hai dimenticato di scrivere il valore di R in kohm",
     "Errore di inserimento dati per il valore di R in kohm"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "R non può essere zero o negativa!",
     "Il valore scritto per la resistenza R è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore del Duty Cycle in %",
     "Errore di inserimento dati per il valore del Duty Cycle in %"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!",
     "Il valore scritto per il Duty Cycle è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il valore della resistenza R in kohm",
     "Errore di inserimento dati per il valore della resistenza R in kohm"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La resistenza non può essere zero o negativa!",
     "Il valore scritto per la resistenza R è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della resistenza Rs in kohm",
     "Errore di inserimento dati per il valore della resistenza Rs in kohm"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La resistenza Rs non può essere negativa!",
     "Il valore scritto per la resistenza Rs è troppo grande e non può essere rappresentato. Scrivi un "
     "valore più piccolo."},
    {"Hai dimenticato di scrivere il valore della capacità in nF",
     "Errore di inserimento dati per il valore della capacità in nF"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "La capacità non può essere zero o negativa!",
     "Il valore scritto per la capacità C è troppo grande e non può essere rappresentato. Scrivi un valore "
     "più piccolo."},
    {"Hai dimenticato di scrivere il numero dei campioni N",
     "Errore di inserimento dati per il numero dei campioni N"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il numero dei campioni N deve essere un numero intero da 1 a 2147483646.", ""},
    {"Hai dimenticato di scrivere il numero dei periodi visualizzati NP",
     "Errore di inserimento dati per il numero dei periodi visualizzati NP"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il numero dei periodi visualizzati NP deve essere un numero intero da -2147483648 a 2147483647.", ""},
    {"Hai dimenticato di scrivere il numero delle iterazioni NI",
     "Errore di inserimento dati per il numero delle iterazioni NI"
     ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
     "esponenziale. Ad es: 1.23 , 1E-5 , 5E3",
     "Il numero delle iterazioni NI deve essere un numero intero da 1 a 2147483647: con NI minore di 1 non "
     "viene simulato nessun periodo.",
     ""},
}};

// Ends in a colon and a space, so the texts given to Stopped begin in lower case and bring no
// space of their own.
constexpr std::string_view kStopped = "La simulazione si è fermata: ";

// Rounds to a whole number without exponent or digit grouping, so 1536.7 reads 1537 and no decimal
// separator is needed. A text over 63 characters would be cut, not written past the buffer.
std::string Fixed0(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
}

// Keeps three significant digits and changes to an exponent from about 1000 upwards: 250 stays
// 250, while 5000000000 becomes 5e+09.
std::string General3(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
}

std::string Stopped(std::string_view text) {
    return std::string(kStopped).append(text);
}

}  // namespace

// The enumerator's value is the index into kRows, so the table and MessageRow must keep the same
// order, and a new row needs the same place in both. The value must lie in 0 to 12, as the index
// is not checked. The reference stays valid for the whole program because the table is static.
const FieldMessages& MessagesOf(MessageRow row) {
    return kRows[static_cast<std::size_t>(row)];
}

// The capacitance text stands outside the table, so it is put in first. Equal texts are kept: the
// two rows for R share their too-large message, which therefore appears twice.
std::vector<std::string_view> AllFieldMessages() {
    std::vector<std::string_view> texts{kUnrepresentableCapacitance};
    for (const FieldMessages& row : kRows) {
        for (std::string_view text : {row.empty, row.invalid, row.rejected, row.tooLarge}) {
            // The rows for N, NP and NI have an empty last text, which is left out. That makes 1 +
            // 10 x 4 + 3 x 3 = 50 entries.
            if (!text.empty()) {
                texts.push_back(text);
            }
        }
    }
    return texts;
}

// The switch has no default label, so a compiler can warn when an enumerator is added without a
// case. The overflow text after it also serves a value outside the enumeration, so every path
// returns a text.
std::string DrawingStopMessage(DrawingStop stop, std::string_view /*decimalSeparator*/) {
    switch (stop) {
        case DrawingStop::ZeroExtremum:
            return "Le forme d'onda simulate sono tutte nulle (Max Vi o Max Vo vale 0): non c'è niente da "
                   "disegnare. Nella parte alta dell'impulso ci sono troppo pochi campioni (N x D deve valere "
                   "almeno 1,5): aumenta il numero dei campioni N o il duty cycle D.";
        case DrawingStop::CoordinateOverflow:
            break;
    }
    return "Il disegno si è fermato: le tensioni simulate sono troppo grandi per essere disegnate. Scrivi un "
           "valore di E più piccolo.";
}

// An empty result means there is nothing to report, and only Completed gives it. Causes that the
// status names exactly are answered inside the switch; the period is mentioned only by messages
// after it.
std::string SimulationStopMessage(const SimulationOutcome& outcome, std::string_view decimalSeparator) {
    const std::string period = std::to_string(outcome.period);
    switch (outcome.status) {
        case SimulationStatus::Completed:
            return {};
        case SimulationStatus::InvalidSampleCount:
            return Stopped("il numero dei campioni N deve essere almeno 1.");
        case SimulationStatus::SampleCountTooLarge:
            return Stopped("il numero dei campioni N è troppo grande. Scrivi un N più piccolo.");
        // The formula divides in two steps, so 1 / f can overflow before N is applied: f = 1e-310
        // gives a period above the largest double, about 1.8e308.
        case SimulationStatus::NonFiniteTimeStep:
            return Stopped(
                "il passo di calcolo Dt = (1 / f) / N non è un numero rappresentabile. Controlla la frequenza f "
                "e il numero dei campioni N.");
        // These share one text because each concerns the split of the period into its high and low
        // parts, and the remedy is the same pair of inputs, D and N.
        case SimulationStatus::NonFiniteOnCount:
        case SimulationStatus::NonFiniteOffStart:
        case SimulationStatus::PhaseOutOfRange:
            return Stopped(
                "il numero dei campioni della parte alta dell'impulso (N x D) non è valido. Controlla il duty "
                "cycle D e il numero dei campioni N.");
        // Both sizes are divided by 1e6, so they are decimal megabytes and can be compared
        // directly: 1600000000 bytes reads 1600 MB.
        case SimulationStatus::ArraysTooLarge:
            return Stopped("con N = " + std::to_string(outcome.sampleCount) + " campioni per periodo servirebbero " +
                           Fixed0(static_cast<double>(outcome.bytesNeeded) / 1e6) +
                           " MB di memoria, più di quanta ne può usare (" +
                           Fixed0(static_cast<double>(outcome.bytesAllowed) / 1e6) + " MB). Scrivi un N più piccolo.");
        case SimulationStatus::AllocationFailed:
            return Stopped("non c'è abbastanza memoria per N = " + std::to_string(outcome.sampleCount) +
                           " campioni per periodo. Scrivi un N più piccolo.");
        // The requested product is shortened by General3, as it can be enormous, while the limit
        // is printed in full. With N = 1000000 and NI = 5000 the text says 5e+09 steps.
        case SimulationStatus::WorkLimitExceeded:
            return Stopped("dopo " + std::to_string(outcome.periodsRun) + " periodi, perché N x NI = " +
                           General3(outcome.stepsRequested) +
                           " passi di calcolo richiederebbero troppo tempo (al massimo " +
                           std::to_string(outcome.maxSteps) +
                           " passi). Riduci il numero dei campioni N o quello delle iterazioni NI.");
        // An overflowing voltage is only a symptom, so both leave the switch and the tests below
        // decide which inputs to blame. The order of those tests matters.
        case SimulationStatus::NonFiniteVc:
        case SimulationStatus::NonFiniteVo:
            break;
    }
    // Tested before the ratio, which has this time constant as its divisor. A constant that
    // overflowed would make the ratio 0 and put the blame on E; one that rounded to 0 would make
    // it infinite and put the blame on N.
    if (!outcome.timeConstantRepresentable) {
        return Stopped(
            "la costante di tempo (Rs + R) x C non è rappresentabile con questi valori. Controlla R, Rs e C.");
    }
    // 2 is the known stability limit of an explicit Euler step on an RC circuit, where each step
    // multiplies the deviation by 1 - ratio. A ratio of 2.5 gives -1.5 and the swings grow, while
    // 0.5 gives 0.5 and they die out. The isfinite test adds NaN, for which the comparison is
    // false.
    if (outcome.stepRatio >= 2 || !std::isfinite(outcome.stepRatio)) {
        return Stopped("al periodo " + period +
                       " le tensioni sono cresciute oltre ogni limite, perché il passo di calcolo è troppo lungo "
                       "rispetto alla costante di tempo: Dt / ((Rs + R) x C) = " +
                       FormatNumber(outcome.stepRatio, NumberPattern::Scientific2, decimalSeparator) +
                       ", e deve essere minore di 2. Aumenta il numero dei campioni N.");
    }
    // What remains is a ratio below 2, so the step is not to blame and the advice is to lower the
    // amplitude E.
    return Stopped("al periodo " + period +
                   " le tensioni sono diventate troppo grandi per essere rappresentate. Scrivi un valore di E più "
                   "piccolo.");
}

}  // namespace vantelio
