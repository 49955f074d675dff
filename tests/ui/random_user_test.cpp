// A randomized user: hostile texts in all fifteen fields, random presses of the three buttons,
// moves over the plot and closings of the waveform window. Every message must be one of the
// program's own texts, and field texts change only where an operation writes them.

#include <QRadioButton>
#include <random>
#include <set>

#include "core/design/capacitor_design.h"
#include "core/text/messages.h"
#include "gui_fixture.h"
#include "ui/main/verification_run.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/measurement_panel.h"
#include "ui/waveform/plot_area.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/read_out_panel.h"
#include "ui/waveform/waveform_actions.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {
namespace {

using testing::Child;

// The order matters: the test pairs these names by index with its working texts, and
// ExpectedDesign passes the texts of the first kDesignFieldCount names to the design in this
// order.
const char* const kFields[] = {"Text1", "Text2",  "Text3",  "Text4",  "Text5",  "Text6",  "Text7", "Text8",
                               "Text9", "Text10", "Text11", "Text12", "Text13", "Text14", "Text15"};

// Each test starts with a fresh window, an empty set of known messages filled by SetUp, and the
// generator at its seed.
class RandomUser : public testing::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Bounded runs: each round stays short under the sanitizers too.
        window->verification().setMaxSteps(2'000'000);
        // 64u << 20 is 67,108,864 bytes.
        window->verification().setMaxArrayBytes(64u << 20);
        for (std::string_view text : AllFieldMessages()) {
            known.insert(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        }
    }
    // A message passes if it equals a collected text or begins with one of these four openings.
    // Whatever follows an opening is not checked.
    bool Known(const QString& message) const {
        return known.count(message) != 0 ||
               message.startsWith(QStringLiteral("La simulazione si è fermata: ")) ||
               message.startsWith(QStringLiteral("La simulazione non è partita: ")) ||
               message.startsWith(QStringLiteral("Il disegno si è fermato: ")) ||
               message.startsWith(QStringLiteral("Le forme d'onda simulate sono tutte nulle"));
    }

    // Seven draws in ten return an entry of the fixed list, the rest a random string of 1 to 12
    // characters that may or may not read as a number.
    QString RandomText() {
        // The list mixes blanks, malformed numbers, values around the 32-bit integer limits
        // (2147483647 and one above it), exponents beyond the range of a double, non-ASCII digits
        // and very long texts.
        static const QString kChoices[] = {
            "",
            " ",
            "  5",
            "1,5",
            "-",
            "+",
            "--5",
            "+-3",
            ".",
            "e",
            "1e",
            "1.2.3",
            "1e308",
            "1e999",
            "-1e400",
            "9e18",
            "1e-320",
            "1e-999",
            "2147483647",
            "2147483648",
            "-2147483649",
            "3e9",
            "0",
            "-0",
            "0.5",
            "10",
            "50",
            "99.99",
            "100",
            "1000",
            "1e6",
            "4e5",
            "0.001",
            "0.2",
            "1.5e-3",
            QString::fromUtf8("è"),
            QString::fromUtf8("５"),
            QString::fromUtf8("−5"),
            QString::fromUtf8("١٢"),
            "5V",
            "0x1F",
            "1\t2",
            QString(40000, '1'),
            QString(40000, QChar(0x00E9)),
            QString(32766, '7'),
        };
        std::uniform_int_distribution<int> kind(0, 9);
        if (kind(rng) < 7) {
            std::uniform_int_distribution<std::size_t> pick(0, std::size(kChoices) - 1);
            return kChoices[pick(rng)];
        }
        // A random run of number characters.
        static const char kNumberCharacters[] = "0123456789eE.+-";
        std::uniform_int_distribution<int> length(1, 12);
        // The array holds 15 characters and a closing null, so the highest index is 14; 15 would
        // put the null into the text.
        std::uniform_int_distribution<int> character(0, 14);
        QString text;
        for (int k = length(rng); k > 0; --k) {
            text.append(QLatin1Char(kNumberCharacters[character(rng)]));
        }
        return text;
    }

    std::map<QString, QString> Snapshot() const {
        std::map<QString, QString> texts;
        for (const char* name : kFields) {
            texts[QString::fromLatin1(name)] = text(name);
        }
        return texts;
    }

    // What the design writes for the current texts, worked out on a scratch state.
    std::optional<DesignTexts> ExpectedDesign() const {
        // The views point into these strings, so each string is assigned before its view is taken
        // and the array lives until the design has returned.
        std::array<std::string, kDesignFieldCount> texts;
        std::array<std::string_view, kDesignFieldCount> views;
        for (std::size_t k = 0; k < kDesignFieldCount; ++k) {
            texts[k] = text(kFields[k]).toStdString();
            views[k] = texts[k];
        }
        CircuitState scratch;
        const DesignOutcome outcome = DesignCapacitor(scratch, views, ",", [](std::string_view) {});
        // Without a result the caller leaves its expectation as it was, so a design that does not
        // finish must leave all fifteen fields untouched.
        if (outcome.status != DesignStatus::Done) {
            return std::nullopt;
        }
        return outcome.texts;
    }

    // The fixed seed makes a failing round repeatable with the same build. The distributions may
    // give other values with another standard library.
    std::mt19937 rng{20261221};
    std::set<QString> known;
};

// Each round changes some fields, records what the window shows, performs one random action and
// compares the window with the record, updated by what that action may write.
TEST_F(RandomUser, HostileTextsButtonsAndMoves) {
    // A value that is not a number reads as 0: no round is played, and the closing check on runs
    // fails because 0 is not greater than 0.
    const int rounds =
        qEnvironmentVariableIsSet("VANTELIO_ROUNDS") ? qEnvironmentVariableIntValue("VANTELIO_ROUNDS") : 600;
    std::uniform_int_distribution<int> fieldCount(0, 4);
    std::uniform_int_distribution<std::size_t> field(0, std::size(kFields) - 1);
    std::uniform_int_distribution<int> action(0, 9);
    std::uniform_real_distribution<float> coordinate(-20.0f, 120.0f);
    int runs = 0;
    int plotted = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        // Rounds 0, 3, 6 and so on reset all the fields; the two rounds after each keep what
        // earlier ones left, so hostile texts pile up.
        if (round % 3 == 0) {
            // Start again from a design that works, so that many runs reach the plot.
            const char* sane[] = {"10", "50",        "10",        "10",        "10",
                                  "10", "1.000E+01", "5.000E+01", "1.000E+01", "2.171E-01",
                                  "0",  "1.000E+01", "1000",      "10",        "1000"};
            for (std::size_t k = 0; k < std::size(kFields); ++k) {
                box(kFields[k])->setText(QString::fromLatin1(sane[k]));
            }
        }
        // One field can be drawn twice in a round; its last text stays.
        for (int k = fieldCount(rng); k > 0; --k) {
            box(kFields[field(rng)])->setText(RandomText());
        }
        // Taken after the random texts are in and read back from the boxes, so any later
        // difference comes from the action alone.
        std::map<QString, QString> expected = Snapshot();
        const QString label25 = label("Label25")->text();
        bool labelMayChange = false;
        messages.clear();
        // Of ten values, 0 and 1 load the example, 2 to 4 design, 5 to 7 simulate, 8 moves over
        // the plot and 9 closes the waveform window.
        const int a = action(rng);
        if (a <= 1) {
            click("Command3");
            const std::pair<const char*, const char*> example[] = {
                {"Text1", "10"}, {"Text2", "50"}, {"Text3", "10"}, {"Text4", "10"},
                {"Text5", "10"}, {"Text6", "10"}, {"Text11", "0"}};
            for (const auto& [name, value] : example) {
                expected[QString::fromLatin1(name)] = QString::fromLatin1(value);
            }
        } else if (a <= 4) {
            // Worked out before the click, while the fields still hold the texts the click will
            // read.
            const std::optional<DesignTexts> design = ExpectedDesign();
            click("Command1");
            if (design) {
                expected["Text7"] = QString::fromStdString(design->amplitude);
                expected["Text12"] = QString::fromStdString(design->frequency);
                expected["Text8"] = QString::fromStdString(design->dutyCycle);
                expected["Text10"] = QString::fromStdString(design->capacitance);
                expected["Text9"] = QString::fromStdString(design->resistance);
                labelMayChange = true;
            }
        } else if (a <= 7) {
            click("Command2");
            ++runs;
            // The window may remain from an earlier round, so its presence alone does not show
            // that this press succeeded; there must be no message either.
            if (window->waveformWindow() != nullptr && messages.isEmpty()) {
                ++plotted;
                EXPECT_FALSE(Child<QLabel>(window->waveformWindow(), "Label2")->text().isEmpty());
            }
        } else if (window->waveformWindow() != nullptr) {
            // With no waveform window open, actions 8 and 9 do nothing, yet the checks below still
            // run.
            WaveformWindow* w = window->waveformWindow();
            if (a == 8) {
                for (int k = 0; k < 5; ++k) {
                    // Coordinates from -20 to 120 are passed straight to the plot area; the mouse
                    // moves beside them scale theirs to pixels, -200 to 1200 across and -120 to
                    // 720 down.
                    w->plotArea()->cursorMoved(coordinate(rng), coordinate(rng));
                    QTest::mouseMove(w->plotArea(), QPoint(static_cast<int>(coordinate(rng) * 10),
                                                           static_cast<int>(coordinate(rng) * 6)));
                }
            } else {
                w->close();
                // Deletions requested with deleteLater otherwise wait for the event loop.
                // Delivering them here lets the next round see the window gone; w must not be used
                // afterwards.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        ASSERT_LE(messages.size(), 1);
        for (const QString& message : messages) {
            EXPECT_TRUE(Known(message)) << message.toStdString();
        }
        EXPECT_EQ(Snapshot(), expected);
        if (!labelMayChange) {
            EXPECT_EQ(label("Label25")->text(), label25);
        }
        // An override cursor still set here would mean that an action changed the pointer and did
        // not restore it.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // These guard against a test that passes by doing little. With 600 rounds about 180 presses
    // are expected and more than 120 required; of 180, more than 18 must reach the plot.
    EXPECT_GT(runs, rounds / 5);
    EXPECT_GT(plotted, runs / 10);
}

}  // namespace
}  // namespace vantelio
