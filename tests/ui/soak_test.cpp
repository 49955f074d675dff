// A long mixed session: "Grafici" at changing N, references kept, cursors placed, the data exported,
// 10-point design curves, and runs cancelled, round after round, with the resident memory of the
// process read after each. It runs only where VANTELIO_SOAK_ROUNDS gives its rounds (1000 for the
// figure in the README); the default run skips it.

#include <unistd.h>
#include <QComboBox>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "gui_fixture.h"
#include "ui/curve/design_curve_window.h"
#include "ui/waveform/plot_view.h"
#include "ui/waveform/waveform_actions.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

// The process's resident memory, in MiB.
double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class SoakTest : public testing::WaveformWindowTest {};

TEST_F(SoakTest, TheResidentMemoryStaysWithin20MiBOfItsLevelAfterRound50) {
    const char* rounds = std::getenv("VANTELIO_SOAK_ROUNDS");
    if (rounds == nullptr) {
        GTEST_SKIP() << "VANTELIO_SOAK_ROUNDS gives the rounds";
    }
    const int count = std::max(60, std::atoi(rounds));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetFileChooserForTesting([&](QWidget*, const FileRequest&) {
        return FileChoice{folder.filePath("export.csv"), QStringLiteral("CSV (*.csv)")};
    });
    RunExample();
    double atRound50 = 0;
    double most = 0;
    for (int round = 1; round <= count; ++round) {
        // Grafici at one of five N, kept as a reference, cursors placed, the data exported.
        static const int kCounts[] = {1000, 3000, 10000, 30000, 100000};
        type("Text13", QString::number(kCounts[round % 5]));
        click("Command2");
        ASSERT_NE(form2(), nullptr);
        QTest::keyClick(form2(), Qt::Key_R, Qt::ControlModifier);
        form2()->plotView()->placeCursor(CursorName::A, 0.1 + 0.01 * (round % 7));
        form2()->plotView()->placeCursor(CursorName::B, 0.6);
        form2()->actions()->exportData()->trigger();
        // A 10-point curve of the run shown.
        QTest::keyClick(form2(), Qt::Key_K, Qt::ControlModifier);
        DesignCurveWindow* curve = window->verification().designCurveWindow();
        ASSERT_NE(curve, nullptr);
        curve->parameterBox()->setCurrentIndex(static_cast<int>(SweptValue::C));
        curve->fromField()->setText("0.1");
        curve->toField()->setText("0.5");
        curve->pointsField()->setText("10");
        curve->calculate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !curve->sweep().inProgress(); }, 60000));
        ASSERT_EQ(curve->sweep().pointsDone(), 10);
        // A slow run cancelled, every other round.
        if (round % 2 == 0) {
            type("Text15", "10000");
            type("Text10", "1E7");
            QTest::mouseClick(window->runButton(), Qt::LeftButton);
            window->verification().cancel();
            ASSERT_TRUE(testing::FinishRun(window->verification()));
            ASSERT_NE(form2()->run(), nullptr) << messages.join(" | ").toStdString();
            type("Text15", "1000");
            type("Text10", "2.171E-01");
        }
        const double resident = ResidentMiB();
        if (round == 50) {
            atRound50 = resident;
        }
        if (round > 50) {
            most = std::max(most, resident);
        }
        if (round == 1 || round % 50 == 0) {
            std::printf("round %4d: %.1f MiB resident\n", round, resident);
            std::fflush(stdout);
        }
    }
    SetFileChooserForTesting({});
    std::printf("after round 50: %.1f MiB; the most after it: %.1f MiB (+%.1f)\n", atRound50, most,
                most - atRound50);
    EXPECT_LE(most - atRound50, 20.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

}  // namespace
}  // namespace vantelio
