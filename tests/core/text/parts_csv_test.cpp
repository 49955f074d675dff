/*
 * Computes a parts report from an example circuit, writes it as CSV and parses the text again to
 * compare it with the report. Lines starting with # are collected as notes and looked up by their
 * opening words, while table rows are found by position: a header, the standard values, a second
 * header, then the histogram bins. Figures are mostly compared by bits, so digits lost in writing
 * would show. The plain dialect puts commas between fields and a dot in numbers; the spreadsheet
 * one uses semicolons and a decimal comma.
 */
#include "core/text/parts_csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "circuits.h"
#include "same_bits.h"

namespace vantelio {
namespace {

// The example at 220 pF: its E24 rows of C, the E12 pair, the worst case of C +-5 %, R +-1 %
// and 2000 draws; a row whose level is never reached is there too.
PartsReport ExampleReport() {
    CircuitState circuit = testing::ExampleCircuit(1000, 10);
    circuit.C = 220e-12;
    PartsReport report;
    StandardValuesReport values{
        circuit, PartsGoal{10, 0.1}, {}, NearestParallelPair(217e-12, Series::E12), 0};
    // The three capacitances give the three outcomes checked later: 200 pF meets the 10 % goal,
    // 220 pF misses it, and 1 uF never falls to the level, so its fall is not finite.
    for (const double c : {200e-12, 220e-12, 1e-6}) {
        CircuitState with = circuit;
        with.C = c;
        values.rows.push_back({Series::E24, true, c, SteadyFallShare(with, 10), SteadyRiseShare(with, 10)});
    }
    // One resistance row, so that the other name and unit, R and ohm, appear in the table too. Its
    // shares are those of the unchanged circuit.
    values.rows.push_back(
        {Series::E24, false, 1e4, SteadyFallShare(circuit, 10), SteadyRiseShare(circuit, 10)});
    CircuitState paired = circuit;
    // The pair has to be chosen before this point, since its fall is computed with the sum of its
    // two capacitances.
    paired.C = values.pair.sum();
    values.pairFall = SteadyFallShare(paired, 10);
    report.values = values;
    // Goal and tolerances are fractions, while the CSV writes percentages: 0.05 must appear there
    // as 5. The worst case and the draws below use these same tolerances.
    TolerancesReport tolerances{circuit, PartsGoal{10, 0.1}, {0.05, 0.01, 0}, Spread::Uniform, {}, {}, {}};
    tolerances.worst = WorstCaseCorners(circuit, tolerances.tolerances, 10);
    MonteCarloInput asked;
    asked.circuit = circuit;
    asked.tolerances = tolerances.tolerances;
    asked.draws = 2000;
    asked.seed = 9;
    // The span from 0.09 to 0.11 in 20 bins makes each bin 0.001 wide, or 0.1 % of ton. Draws
    // outside it are counted separately, below and above.
    asked.histogramLow = 0.09;
    asked.histogramHigh = 0.11;
    asked.bins = 20;
    tolerances.drawsAsked = asked;
    tolerances.draws = RunMonteCarlo(asked, 1);
    report.tolerances = tolerances;
    return report;
}

// A CSV's lines (each ending CRLF), split into fields.
std::vector<std::vector<std::string>> Table(const std::string& csv, char separator,
                                            std::vector<std::string>& notes) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(csv);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        // getline removes the line feed but leaves the carriage return, which would otherwise end
        // up in the last field.
        line.pop_back();
        if (line.starts_with("#")) {
            notes.push_back(line);
            continue;
        }
        std::vector<std::string> fields;
        std::size_t from = 0;
        // Adjacent separators give an empty field, so columns keep their positions: "a;;b" splits
        // into "a", "" and "b". Quotes have no special meaning here.
        for (std::size_t at; (at = line.find(separator, from)) != std::string::npos; from = at + 1) {
            fields.push_back(line.substr(from, at - from));
        }
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}

double Read(std::string text, bool comma) {
    if (comma) {
        for (char& c : text) {
            c = c == ',' ? '.' : c;
        }
    }
    // from_chars leaves its target untouched when it finds no number, so unreadable text yields
    // NaN and fails the comparison with a finite figure.
    double value = std::nan("");
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Both dialects carry the same numbers, each reading back to the bits of the figures (shares in
// %): the rows with their verdicts, an empty fall where the level is never reached, the worst
// case and the draws' figures, and the histogram whose bins hold the draws within its span.
TEST(PartsCsv, BothDialectsCarryTheFiguresBitForBit) {
    const PartsReport report = ExampleReport();
    for (const CsvDialect dialect : {CsvDialect::Plain, CsvDialect::Spreadsheet}) {
        const bool comma = dialect == CsvDialect::Spreadsheet;
        std::vector<std::string> notes;
        const auto rows = Table(PartsCsv(report, "Vantelio 1.0", "oggi", dialect), comma ? ';' : ',', notes);
        // One header, four standard values, the histogram's header and 20 bins make 26 rows. The
        // assertion stops the test before the fixed indexes below could run past the end.
        ASSERT_GE(rows.size(), 1u + 4 + 1 + 20);
        const std::string s(1, comma ? ';' : ',');
        EXPECT_EQ(rows[0].size(), 7u);
        EXPECT_EQ(rows[0][0] + s + rows[0][4] + s + rows[0][6],
                  "serie" + s + "discesa [% di ton]" + s + "esito");
        const auto& values = *report.values;
        for (std::size_t k = 0; k < values.rows.size(); ++k) {
            const auto& row = rows[k + 1];
            const StandardValueRow& expected = values.rows[k];
            ASSERT_EQ(row.size(), 7u);
            EXPECT_EQ(row[0], "E24");
            EXPECT_EQ(row[1], expected.capacitance ? "C" : "R");
            EXPECT_TRUE(testing::SameBits(Read(row[2], comma), expected.value)) << row[2];
            EXPECT_EQ(row[3], expected.capacitance ? "F" : "ohm");
            if (std::isfinite(expected.fall)) {
                // The factor of 100 is applied to the double before comparing, so the bits agree
                // only if the written percentage has enough digits to restore that same product.
                EXPECT_TRUE(testing::SameBits(Read(row[4], comma), expected.fall * 100)) << row[4];
            } else {
                EXPECT_EQ(row[4], "");
            }
            EXPECT_TRUE(testing::SameBits(Read(row[5], comma), expected.rise * 100)) << row[5];
        }
        EXPECT_EQ(rows[1][6], "rispettato");      // 200 pF
        EXPECT_EQ(rows[2][6], "non rispettato");  // 220 pF
        EXPECT_EQ(rows[3][6], "non rispettato");  // 1 uF: never falls to 10 %
        EXPECT_EQ(rows[3][4], "");
        // The histogram: its header, then a row a bin.
        const auto& header = rows[1 + values.rows.size()];
        EXPECT_EQ(header[0] + s + header[2], "da [% di ton]" + s + "circuiti");
        const MonteCarloResult& draws = *report.tolerances->draws;
        std::int64_t counted = 0;
        for (std::size_t k = 0; k < draws.histogram.size(); ++k) {
            // With four standard values, the histogram's header is row 5 and its first bin row 6.
            const auto& bin = rows[2 + values.rows.size() + k];
            EXPECT_EQ(Read(bin[2], comma), static_cast<double>(draws.histogram[k]));
            counted += static_cast<std::int64_t>(Read(bin[2], comma));
        }
        // Each draw must be counted once, either in a written bin or among those outside the span.
        EXPECT_EQ(counted + draws.underHistogram + draws.overHistogram, draws.draws);
        // Returns the number after the first note with this opening. A missing note is reported by
        // name, and the NaN returned makes the caller's check fail as well.
        const auto note = [&](const std::string& start) {
            for (const std::string& line : notes) {
                if (line.starts_with(start)) {
                    return Read(line.substr(start.size()), comma);
                }
            }
            ADD_FAILURE() << "no line " << start;
            return std::nan("");
        };
        EXPECT_TRUE(testing::SameBits(note("# caso peggiore, discesa minima [% di ton] = "),
                                      report.tolerances->worst.fallLow * 100));
        EXPECT_TRUE(testing::SameBits(note("# Monte Carlo, quota che rispetta l'obiettivo [%] = "),
                                      draws.metShare() * 100));
        EXPECT_EQ(note("# Monte Carlo, seme = "), 9);
        EXPECT_EQ(note("# tolleranza di C [%] = "), 5);
        EXPECT_TRUE(testing::SameBits(note("# coppia E12 in parallelo, somma [F] = "), values.pair.sum()));
    }
}

// Without a goal the verdict says so; without draws there is no histogram; an empty report has
// its head alone.
TEST(PartsCsv, WhatIsNotThereIsNotWritten) {
    PartsReport report = ExampleReport();
    report.values->goal.share.reset();
    report.tolerances->draws.reset();
    std::vector<std::string> notes;
    // No dialect is passed here, and the result is split at commas, as in the plain one.
    const auto rows = Table(PartsCsv(report, "Vantelio", "oggi"), ',', notes);
    // The header and the value rows are all that remains: dropping the draws removes the
    // histogram's own header along with its bins.
    ASSERT_EQ(rows.size(), 1 + report.values->rows.size());
    EXPECT_EQ(rows[1][6], "nessun obiettivo");
    std::vector<std::string> none;
    // A report with neither part gives no table row, not even a column header, and its two lines
    // are both notes.
    EXPECT_TRUE(Table(PartsCsv({}, "Vantelio", "oggi"), ',', none).empty());
    EXPECT_EQ(none.size(), 2u);
}

}  // namespace
}  // namespace vantelio
