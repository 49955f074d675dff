/*
 * Builds the Italian texts for a field that cannot be accepted and for a run or drawing that
 * stopped. Field texts are composed once in Messages(), from kRowTexts and the numeric limits;
 * Rows() lays views over those strings, and MessagesOf and AllFieldMessages hand the views out.
 * Stop texts are composed at each call from the outcome: StopMessage turns to
 * SimulationStopMessage unless the simulation completed, and to DrawingStopMessage if it did. An
 * empty stop text means there is nothing to tell. AdvisedSampleCount turns a memory allowance into
 * the N that the text about memory suggests.
 */
#include "core/text/messages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/fields/count_limits.h"
#include "core/fields/field_validation.h"
#include "core/text/number_text.h"

namespace vantelio {
namespace {

// What differs from one field to the next; the sentences that every field shares are built
// once, from the real limits (Messages()).
struct RowText {
    std::string_view empty;     // the whole message for an empty field
    std::string_view subject;   // "Errore di inserimento dati per " + subject + the advice on numbers
    std::string_view rejected;  // the whole range message; empty for a count (built from its range)
    std::string_view named;     // "Il valore scritto per " + named + " è troppo grande..."; empty: none
    std::string_view written;   // "Il testo scritto per " + written + " è troppo lungo..."
};

// Indexed by MessageRow.
constexpr RowText kRowTexts[] = {
    {"Hai dimenticato di scrivere la tensione di picco del generatore Vi in ingresso: E",
     "la tensione di picco del generatore Vi in ingresso: E",
     "La tensione in ingresso non può essere zero o negativa!", "la tensione di picco E",
     "la tensione di picco E"},
    {"Hai dimenticato di scrivere il valore della frequenza del segnale in ingresso f in kHz",
     "il valore della frequenza del segnale in ingresso f in kHz",
     "La frequenza non può essere zero o negativa!", "la frequenza f", "la frequenza f"},
    {"Hai dimenticato di scrivere il valore del duty cicle % D", "il valore del duty cicle % D ",
     "Il duty cicle % non può essere zero o negativo o maggiore o uguale a 100!", "il duty cicle % D",
     "il duty cicle % D"},
    {"Hai dimenticato di scrivere il valore della % di ton impiegato da Vi a passare ad una data % di E",
     "il valore della % di ton impiegato da Vi a passare ad una data % di E",
     "La percentuale di ton non può essere zero o negativa!", "la % di ton", "la % di ton"},
    {"Hai dimenticato di scrivere il valore della % di E raggiunta dall'impulso in uscita nella frazione di "
     "ton",
     "il valore della % di E raggiunta dall'impulso in uscita nella frazione di ton",
     "La percentuale di E non può essere zero o negativa o maggiore di 100!", "la % di E", "la % di E"},
    {"Hai dimenticato di scrivere il valore di R in kohm", "il valore di R in kohm",
     "R non può essere zero o negativa!", "la resistenza R", "la resistenza R"},
    {"Hai dimenticato di scrivere il valore del Duty Cycle in %", "il valore del Duty Cycle in %",
     "Il Duty Cycle non può essere zero o negativo o maggiore o uguale al 100%!", "il Duty Cycle",
     "il Duty Cycle"},
    {"Hai dimenticato di scrivere il valore della resistenza R in kohm",
     "il valore della resistenza R in kohm", "La resistenza non può essere zero o negativa!",
     "la resistenza R", "la resistenza R"},
    {"Hai dimenticato di scrivere il valore della resistenza Rs in kohm",
     "il valore della resistenza Rs in kohm", "La resistenza Rs non può essere negativa!", "la resistenza Rs",
     "la resistenza Rs"},
    {"Hai dimenticato di scrivere il valore della capacità in nF", "il valore della capacità in nF",
     "La capacità non può essere zero o negativa!", "la capacità C", "la capacità C"},
    {"Hai dimenticato di scrivere il numero dei campioni N",
     "il numero dei campioni N",
     {},
     {},
     "il numero dei campioni N"},
    {"Hai dimenticato di scrivere il numero dei periodi visualizzati NP",
     "il numero dei periodi visualizzati NP",
     {},
     {},
     "il numero dei periodi visualizzati NP"},
    {"Hai dimenticato di scrivere il numero delle iterazioni NI",
     "il numero delle iterazioni NI",
     {},
     {},
     "il numero delle iterazioni NI"},
    {"Hai dimenticato di scrivere la soglia delle misure in % di E",
     "la soglia delle misure in % di E",
     "La soglia delle misure deve essere maggiore di 0 e minore di 100 (in % di E).",
     {},
     "la soglia delle misure"},
};

// Opens with the full stop that closes the sentence before it, since it is joined directly to the
// subject.
constexpr std::string_view kNumbersAdvice =
    ". Puoi scrivere soltanto numeri razionali con il punto come separatore decimale, anche in forma "
    "esponenziale. Ad es: 1.23 , 1E-5 , 5E3";

// Ends without a full stop because the text for NI goes on with a colon; the callers for N and NP
// add their own.
std::string CountRange(std::string_view what, std::int32_t low, std::int32_t high) {
    return "Il numero " + std::string(what) + " deve essere un numero intero da " + std::to_string(low) +
           " a " + std::to_string(high);
}

// The messages of every row, built at the first use and kept for the program's lifetime (the
// views of FieldMessages point into them).
struct BuiltRow {
    std::string empty, invalid, rejected, tooLarge, tooLong;
};

const std::vector<BuiltRow>& Messages() {
    // A local static is initialised once, even with several threads calling. The vector is const
    // from then on, so no string moves and the views into it stay valid.
    static const std::vector<BuiltRow> rows = [] {
        std::vector<BuiltRow> built;
        // Rows are built in table order and later found by the number of a MessageRow, so a new
        // enumerator needs its entry at the same place in kRowTexts.
        for (std::size_t k = 0; k < std::size(kRowTexts); ++k) {
            const RowText& t = kRowTexts[k];
            BuiltRow row;
            row.empty = t.empty;
            row.invalid =
                "Errore di inserimento dati per " + std::string(t.subject) + std::string(kNumbersAdvice);
            row.rejected = t.rejected;
            // The counts and the threshold have no name here, so their tooLarge stays empty, which
            // AllFieldMessages takes as no message.
            if (!t.named.empty()) {
                row.tooLarge =
                    "Il valore scritto per " + std::string(t.named) +
                    " è troppo grande e non può essere rappresentato. Scrivi un valore più piccolo.";
            }
            row.tooLong = "Il testo scritto per " + std::string(t.written) +
                          " è troppo lungo: puoi scrivere al massimo " + std::to_string(kMaxFieldCharacters) +
                          " caratteri.";
            built.push_back(std::move(row));
        }
        // Used only after the loop: it indexes rows that must exist by then, and a reference taken
        // earlier could be left dangling by a push_back.
        auto at = [&built](MessageRow row) -> std::string& {
            return built[static_cast<std::size_t>(row)].rejected;
        };
        // The three counts have an empty range text in the table. Theirs is made from the same
        // constants that set the limits, so a changed limit shows up in the message by itself.
        at(MessageRow::SampleCount) = CountRange("dei campioni N", kMinSampleCount, kMaxSampleCount) + ".";
        at(MessageRow::DisplayedPeriods) =
            CountRange("dei periodi visualizzati NP", kMinDisplayedPeriods, kMaxDisplayedPeriods) + ".";
        at(MessageRow::SimulatedPeriods) =
            CountRange("delle iterazioni NI", kMinSimulatedPeriods, kMaxSimulatedPeriods) +
            ": con NI minore di 1 non viene simulato nessun periodo.";
        return built;
    }();
    return rows;
}

std::vector<FieldMessages> MakeViews() {
    std::vector<FieldMessages> views;
    // The row is taken by reference: views over a copy would dangle at the end of each turn.
    for (const BuiltRow& row : Messages()) {
        // The five texts are matched to the fields of FieldMessages by position alone, so the
        // order here must follow that of the type; a swap would still compile.
        views.push_back({row.empty, row.invalid, row.rejected, row.tooLarge, row.tooLong});
    }
    return views;
}

// MakeViews calls Messages() before this vector is complete, so the strings are built first and
// destroyed last.
const std::vector<FieldMessages>& Rows() {
    static const std::vector<FieldMessages> views = MakeViews();
    return views;
}

// Opens the messages of runs that stopped. Those for PeriodTooLong and WouldNotSettle do without
// it, because they say that the run did not start.
constexpr std::string_view kStopped = "La simulazione si è fermata: ";

// Takes a figure already divided down to megabytes and rounded to a whole number. The caller picks
// ceil or floor, since the cast alone would always round down.
std::string Megabytes(double bytes) {
    return std::to_string(static_cast<std::uint64_t>(bytes));
}

std::string Scientific(double value, std::string_view separator) {
    return FormatNumber(value, NumberPattern::Scientific2, separator);
}

// A count of steps, whole, as every step figure of a message is written.
std::string Steps(double steps) {
    // Written as a negation so that a NaN comes here too. The bound lies just under 2^64, about
    // 1.845e19, beyond which the cast below would be undefined.
    if (!(steps < 1.8e19)) {
        return "oltre 18000000000000000000";
    }
    // A negative figure becomes 0, as converting it to an unsigned type would be undefined; 2500.7
    // becomes 2500.
    return std::to_string(static_cast<std::uint64_t>(std::max(0.0, std::floor(steps))));
}

// N x NI, exactly.
std::string RequestedSteps(const SimulationOutcome& outcome) {
    // The cast comes before the product, which is then made in 64 bits: 100000 x 100000 is
    // 10000000000, too large for 32.
    return std::to_string(static_cast<std::int64_t>(outcome.sampleCount) * outcome.simulatedPeriods);
}

// The advice of a run with too many steps: the largest NI whose N x NI steps fit the limit.
std::string FewerSteps(const SimulationOutcome& outcome) {
    // The division rounds down, so the advised NI fits the limit: 1000000000 steps with N = 3000
    // give 333333, and one period more would pass it. The max keeps an N of 0 from dividing by
    // zero.
    const std::uint64_t periods =
        outcome.maxSteps / static_cast<std::uint64_t>(std::max(1, outcome.sampleCount));
    return "Scrivi un NI al massimo di " + std::to_string(periods) + ", o riduci il numero dei campioni N.";
}

// The advice with its first letter small, to follow "oppure".
std::string LowerFirst(std::string text) {
    // Only a plain ASCII capital is changed; an accented first letter takes several bytes in UTF-8
    // and is left as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

std::string Stopped(std::string_view text) {
    return std::string(kStopped).append(text);
}

}  // namespace

// The reference stays valid for the program's lifetime. The index is not checked, so the row must
// be one that kRowTexts has an entry for.
const FieldMessages& MessagesOf(MessageRow row) {
    return Rows()[static_cast<std::size_t>(row)];
}

// The capacitance text comes first because it belongs to no row. Nothing is sorted or merged: two
// rows name "la resistenza R", so their tooLarge and tooLong texts come twice.
std::vector<std::string_view> AllFieldMessages() {
    std::vector<std::string_view> texts{kUnrepresentableCapacitance};
    for (const FieldMessages& row : Rows()) {
        for (std::string_view text : {row.empty, row.invalid, row.rejected, row.tooLarge, row.tooLong}) {
            if (!text.empty()) {
                texts.push_back(text);
            }
        }
    }
    return texts;
}

namespace {

// Expects a completed simulation, since it reads onCount and offStart to tell why all is zero. The
// separator goes into the 1.5 of the text, so that it reads as the user's other numbers do.
std::string DrawingStopMessage(const SimulationOutcome& simulation, TraceStatus drawing,
                               std::string_view decimalSeparator) {
    const std::string allZero =
        "Le forme d'onda simulate sono tutte nulle (Max Vi o Max Vo vale 0): non c'è niente da disegnare. ";
    switch (drawing) {
        case TraceStatus::Completed:
            return {};
        case TraceStatus::ZeroExtremum:
            // The end-of-period copy overwrites sample 1 with sample N, and at a halfway N x D the
            // first off-step overwrites the last on-sample: the on-phase samples that remain are
            // 2 to min(OnCount, OffStart - 1). Without one of them no sample of Vi keeps E; that
            // needs OnCount >= 2 and OffStart >= 3, that is N x D above 1.5.
            if (std::min(simulation.onCount, simulation.offStart - 1) < 2) {
                // An onCount of 2 with an offStart of 2 gives min(2, 1) = 1 and ends here, though
                // onCount alone would pass; with an offStart of 3 the minimum is 2 and the text
                // below is used.
                return allZero +
                       "Nella parte alta dell'impulso ci sono troppo pochi campioni (N x D deve valere più "
                       "di 1" +
                       std::string(decimalSeparator) +
                       "5): aumenta il numero dei campioni N o il duty cycle D.";
            }
            // Samples that should hold E are left, so their number is not the cause and the advice
            // turns to E itself.
            return allZero +
                   "Le tensioni simulate sono più piccole del più piccolo numero rappresentabile. Scrivi un "
                   "valore "
                   "di E più grande.";
        case TraceStatus::CoordinateOverflow:
            break;
    }
    return "Il disegno si è fermato: le tensioni simulate sono troppo grandi per essere disegnate. Scrivi un "
           "valore di E più piccolo.";
}

// The status picks the sentence. Most cases return at once; the two for a voltage that is not
// finite leave the switch, and the tests after it look for the cause. There is no default, so a
// compiler can warn of a status without a case.
std::string SimulationStopMessage(const SimulationOutcome& outcome, std::string_view decimalSeparator) {
    const std::string period = std::to_string(outcome.period);
    switch (outcome.status) {
        case SimulationStatus::Completed:
        case SimulationStatus::Cancelled:  // the user asked for it: nothing to tell
            return {};
        case SimulationStatus::InvalidSampleCount:
            return Stopped("il numero dei campioni N deve essere almeno 1.");
        case SimulationStatus::SampleCountTooLarge:
            return Stopped("il numero dei campioni N è troppo grande. Scrivi un N più piccolo.");
        case SimulationStatus::NonFiniteTimeStep:
            return Stopped(
                "il passo di calcolo Dt = (1 / f) / N non è un numero rappresentabile. Controlla la "
                "frequenza f "
                "e il numero dei campioni N.");
        case SimulationStatus::NonFiniteOnCount:
        case SimulationStatus::NonFiniteOffStart:
        case SimulationStatus::PhaseOutOfRange:
            // These three statuses share one text because the user can act on them only through D
            // and N.
            return Stopped(
                "il numero dei campioni della parte alta dell'impulso (N x D) non è valido. Controlla il "
                "duty "
                "cycle D e il numero dei campioni N.");
        case SimulationStatus::ArraysTooLarge: {
            // Needed rounded up, available rounded down: never the same figure.
            const std::int64_t largest = AdvisedSampleCount(outcome.bytesAllowed);
            // AdvisedSampleCount can return 0 or less when hardly any memory is left. No N would
            // help then, so the advice is to free memory instead.
            const std::string smaller =
                largest >= 1 ? "Scrivi un N più piccolo (al massimo " + std::to_string(largest) + ")."
                             : std::string("Chiudi altri programmi e riprova.");
            // Where the reference runs are what leaves too little, dropping them is the advice.
            const bool references = outcome.bytesInReferences > 0 &&
                                    outcome.bytesNeeded - outcome.bytesAllowed <= outcome.bytesInReferences;
            // With 900 MB needed, 700 allowed and 250 held by references, the missing 200 would be
            // covered by dropping them: the text advises that first and puts the smaller N after
            // "oppure". Without that cover only the second advice is given. Megabytes are of
            // 1000000 bytes.
            return Stopped(
                "con N = " + std::to_string(outcome.sampleCount) + " campioni per periodo servirebbero " +
                Megabytes(std::ceil(static_cast<double>(outcome.bytesNeeded) / 1e6)) +
                " MB di memoria, ma ne sono disponibili soltanto " +
                Megabytes(std::floor(static_cast<double>(outcome.bytesAllowed) / 1e6)) + " MB. " +
                (references ? "Le curve di riferimento del grafico occupano " +
                                  Megabytes(std::ceil(static_cast<double>(outcome.bytesInReferences) / 1e6)) +
                                  " MB: toglile con \"Rimuovi riferimenti\" nel menu del grafico e riprova, "
                                  "oppure " +
                                  LowerFirst(smaller)
                            : smaller));
        }
        case SimulationStatus::PeriodTooLong:
            // One period takes N steps, so the step limit is itself the largest N and is printed
            // as the advice.
            return "La simulazione non è partita: un solo periodo di N = " +
                   std::to_string(outcome.sampleCount) +
                   " campioni richiederebbe più passi di calcolo del massimo di " +
                   Steps(static_cast<double>(outcome.maxSteps)) + ". Scrivi un N più piccolo (al massimo " +
                   std::to_string(outcome.maxSteps) + ").";
        case SimulationStatus::AllocationFailed:
            // Gives no largest N, unlike ArraysTooLarge: this text is not based on an allowance to
            // work one out from.
            return Stopped("non c'è abbastanza memoria per N = " + std::to_string(outcome.sampleCount) +
                           " campioni per periodo. Scrivi un N più piccolo.");
        case SimulationStatus::WorkLimitExceeded:
            // Some periods were run here, so their count is given before the reason.
            return Stopped("dopo " + std::to_string(outcome.periodsRun) +
                           " periodi, perché N x NI = " + RequestedSteps(outcome) +
                           " passi di calcolo richiederebbero troppo tempo (al massimo " +
                           Steps(static_cast<double>(outcome.maxSteps)) +
                           " passi). Riduci il numero dei campioni N o quello delle iterazioni NI.");
        case SimulationStatus::WouldNotSettle:
            // Gives the step ratio and the steps needed to settle beside the limit, to show why
            // stopping at the limit would not do, and closes with the largest NI that fits.
            return "La simulazione non è partita: N x NI = " + RequestedSteps(outcome) +
                   " passi di calcolo richiederebbero troppo tempo (al massimo " +
                   Steps(static_cast<double>(outcome.maxSteps)) +
                   " passi), e con Dt / ((Rs + R) x C) = " + Scientific(outcome.stepRatio, decimalSeparator) +
                   " le tensioni si assestano soltanto dopo più di " + Steps(outcome.stepsToSettle) +
                   " passi. " + FewerSteps(outcome);
        case SimulationStatus::NonFiniteVc:
        case SimulationStatus::NonFiniteVo:
            break;
    }
    // Tested first, because the step ratio is a division by this time constant and says nothing
    // when the constant cannot be represented.
    if (!outcome.timeConstantRepresentable) {
        return Stopped(
            "la costante di tempo (Rs + R) x C non è rappresentabile con questi valori. Controlla R, Rs e "
            "C.");
    }
    // The second test is for a NaN, which would fail the comparison with 2 and slip through to the
    // advice on E. A ratio of 2.5 ends here, one of 1.9 does not.
    if (outcome.stepRatio >= 2 || !std::isfinite(outcome.stepRatio)) {
        return Stopped(
            "al periodo " + period +
            " le tensioni sono cresciute oltre ogni limite, perché il passo di calcolo è troppo lungo "
            "rispetto alla costante di tempo: Dt / ((Rs + R) x C) = " +
            Scientific(outcome.stepRatio, decimalSeparator) +
            ", e deve essere minore di 2. Aumenta il numero dei campioni N.");
    }
    // What is left is a usable time constant and a ratio below 2, so the size of the voltages is
    // blamed, and with it E.
    return Stopped(
        "al periodo " + period +
        " le tensioni sono diventate troppo grandi per essere rappresentate. Scrivi un valore di E più "
        "piccolo.");
}

}  // namespace

std::int64_t AdvisedSampleCount(std::uint64_t allowed) {
    // The program itself grows a little between two presses (its heap, the toolkit's caches),
    // and in a memory cgroup that growth comes out of the same limit: the advice leaves room for
    // it, a sixteenth of the allowance.
    const std::uint64_t headroom = allowed / 16;
    // Taking the difference of two sizes cancels whatever part does not depend on N and leaves the
    // bytes that one more sample costs.
    const std::uint64_t perSample = ArraysBytes(1) - ArraysBytes(0);
    // The cast comes before the 2 is taken off, so a small allowance gives a negative number
    // instead of wrapping round to a huge one. If a sample took 24 bytes, 1600 allowed would leave
    // 1500 after the headroom, hence 62 - 2 = 60. The comparison fails only for an allowance of 0.
    return allowed > headroom ? static_cast<std::int64_t>((allowed - headroom) / perSample) - 2 : -1;
}

// The drawing status counts only after a completed simulation. A cancelled run therefore gives an
// empty text, whatever the drawing status holds.
std::string StopMessage(const SimulationOutcome& simulation, TraceStatus drawing,
                        std::string_view decimalSeparator) {
    if (simulation.status != SimulationStatus::Completed) {
        return SimulationStopMessage(simulation, decimalSeparator);
    }
    return DrawingStopMessage(simulation, drawing, decimalSeparator);
}

}  // namespace vantelio
