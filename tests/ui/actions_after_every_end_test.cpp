// Every action of the waveform window after every way a "Grafici" can end, and after a "Calcola
// C" with other values: an action either works on the run the window shows, read from that
// run's own record, or is unavailable while no run is shown. Under the sanitizers' runs of the
// suite a read past the arrays fails the test.

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "core/text/number_text.h"
#include "plot/plot_mapping.h"
#include "ui/common/result_files.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

class ActionsAfterEveryEnd : public testing::WaveformWindowTest {
  protected:
    void SetUp() override {
        WaveformWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetFileChooserForTesting([this](QWidget*, const FileRequest&) {
            ++dialogs;
            return FileChoice{chosen, {}};
        });
    }
    void TearDown() override {
        SetFileChooserForTesting({});
        WaveformWindowTest::TearDown();
    }
    // The first "#" line that starts with head, and the number of rows, of a written data file.
    std::pair<QString, int> dataFile(const QString& path, const QString& head) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QString line;
        int rows = 0;
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(raw).trimmed();
            if (text.startsWith(head) && line.isEmpty()) {
                line = text;
            } else if (!text.isEmpty() && text[0].isDigit()) {
                ++rows;
            }
        }
        return {line, rows};
    }
    // The time of a position on the unzoomed axis of the example (NP = 10, f = 10 kHz).
    static QString exampleTime(double x) {
        return QString::fromStdString(FormatNumber(TimeAtX(x, 10, 10e3), NumberPattern::Fixed2, ","));
    }

    // Starts a run of a slow circuit and cancels it.
    void cancelASlowRun() {
        type("Text10", "1e7");
        type("Text15", "1000000");
        QTest::mouseClick(qobject_cast<QPushButton*>(control("Command2")), Qt::LeftButton);
        ASSERT_TRUE(window->verification().inProgress());
        window->verification().cancel();
        ASSERT_TRUE(testing::FinishRun(window->verification()));
    }

    QTemporaryDir folder;
    QString chosen;
    int dialogs = 0;
};

TEST_F(ActionsAfterEveryEnd, EachActionWorksOnTheRunShownOrIsUnavailable) {
    struct End {
        const char* name;
        std::function<void()> after;  // what follows the example's completed run
        bool runShown;                // the example's run is still shown afterwards
        int messages;
    };
    const End ends[] = {
        {"completed", [] {}, true, 0},
        {"refused: N = 200000, NI = 0",
         [this] {
             type("Text13", "200000");
             type("Text15", "0");
             click("Command2");
         },
         true, 1},
        {"refused: N = 10, NI = 0",
         [this] {
             type("Text13", "10");
             type("Text15", "0");
             click("Command2");
         },
         true, 1},
        {"refused: f = 0",
         [this] {
             type("Text12", "0");
             click("Command2");
         },
         true, 1},
        {"stopped in the simulation",
         [this] {
             type("Text13", "10");
             type("Text9", "10");
             type("Text10", "0.2");
             click("Command2");
         },
         false, 1},
        {"stopped in the drawing",
         [this] {
             type("Text8", "0.1");
             click("Command2");
         },
         false, 1},
        {"cancelled", [this] { cancelASlowRun(); }, true, 0},
    };
    int round = 0;
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        ++round;
        messages.clear();
        state = CircuitState();
        window = std::make_unique<MainWindow>(state);
        RunExample();
        ASSERT_TRUE(messages.isEmpty());
        end.after();
        ASSERT_EQ(messages.size(), end.messages) << messages.join(" | ").toStdString();
        ASSERT_NE(form2(), nullptr);
        ASSERT_EQ(form2()->run() != nullptr, end.runShown);

        // Then "Calcola C" at another frequency: the plot keeps its own time axis.
        for (const bool designedAgain : {false, true}) {
            SCOPED_TRACE(designedAgain ? "after Calcola C at 20 kHz" : "");
            if (designedAgain) {
                type("Text3", "20");
                click("Command1");
                ASSERT_EQ(state.f, 20e3);
            }
            dialogs = 0;
            const bool shown = end.runShown;

            // The context menu and the shortcuts' actions.
            // "Rimuovi riferimenti" has nothing to remove: no run was kept as a reference.
            for (QAction* action : form2()->plotArea()->actions()) {
                // The main window's "File" and "Finestra" do not depend on the run, nor does its
                // report, which says when no run is shown.
                if (action->isSeparator() || action->menu() != nullptr ||
                    window->findChildren<QAction*>().contains(action) ||
                    action == form2()->actions()->removeReferences()) {
                    continue;
                }
                EXPECT_EQ(action->isEnabled(), shown) << action->text().toStdString();
            }
            EXPECT_FALSE(form2()->actions()->removeReferences()->isEnabled());

            // The read-out.
            form2()->plotArea()->cursorMoved(25, 90);
            EXPECT_EQ(form2()->plotArea()->toolTip(), shown ? "t= 250,00usec ; Vi(t) = 5,56E+00V" : "");

            // Wheel, drag, keys and double-click, with the range's times on the run's axis.
            wheel(50, 1);
            EXPECT_EQ(form2()->view().whole(), !shown);
            drag(10, 20);
            if (shown) {
                EXPECT_EQ(form2()->plotView()->timeRangeLabel()->text(),
                          QStringLiteral("da %1 a %2 usec")
                              .arg(exampleTime(form2()->view().from), exampleTime(form2()->view().to)));
                form2()->plotArea()->cursorMoved(0, 90);
                EXPECT_TRUE(
                    form2()->plotArea()->toolTip().startsWith("t= " + exampleTime(form2()->view().from)));
            } else {
                EXPECT_TRUE(form2()->view().whole());
                EXPECT_TRUE(form2()->plotView()->timeRangeLabel()->text().isEmpty());
            }
            plot()->setFocus();
            for (const Qt::Key key :
                 {Qt::Key_Plus, Qt::Key_Right, Qt::Key_Minus, Qt::Key_Home, Qt::Key_Plus}) {
                QTest::keyClick(plot(), key);
            }
            EXPECT_EQ(form2()->view().whole(), !shown);
            QTest::mouseDClick(plot(), Qt::LeftButton, Qt::NoModifier, across(50));
            EXPECT_TRUE(form2()->view().whole());
            EXPECT_TRUE(form2()->plotView()->timeRangeLabel()->text().isEmpty());

            // The threshold measures the run shown, or nothing.
            form2()->measurements()->thresholdField()->setText("20");
            QMetaObject::invokeMethod(form2()->measurements()->thresholdField(), "editingFinished");
            EXPECT_EQ(fall().isEmpty(), !shown) << fall().toStdString();

            // Ctrl+C, Ctrl+Alt+S and Ctrl+E on the window; Ctrl+P only where nothing is to be printed,
            // since the print dialog waits for the user.
            QGuiApplication::clipboard()->setText("before");
            QTest::keyClick(form2(), Qt::Key_C, Qt::ControlModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->hasImage(), shown);
            chosen = folder.filePath(QStringLiteral("figure-%1-%2.png").arg(round).arg(designedAgain));
            QTest::keyClick(form2(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(QFile::exists(chosen), shown);
            chosen = folder.filePath(QStringLiteral("samples-%1-%2.csv").arg(round).arg(designedAgain));
            QTest::keyClick(form2(), Qt::Key_E, Qt::ControlModifier);
            if (shown) {
                // The example's run: its own N, f and rows, whatever the fields hold now.
                EXPECT_EQ(dataFile(chosen, "# N = ").first, "# N = 1000");
                EXPECT_EQ(dataFile(chosen, "# f [Hz] = ").first, "# f [Hz] = 10000");
                EXPECT_EQ(dataFile(chosen, "# N = ").second, 1000);
                EXPECT_EQ(dialogs, 2);
            } else {
                EXPECT_FALSE(QFile::exists(chosen));
                QTest::keyClick(form2(), Qt::Key_P, Qt::ControlModifier);
                EXPECT_EQ(dialogs, 0);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            }
            EXPECT_EQ(messages.size(), end.messages) << messages.join(" | ").toStdString();
        }
        form2()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace vantelio
