// The runs near the memory's limit, for a memory cgroup (scripts/memory_cgroup_check.sh runs
// these in one of 400 MB): "Grafici" again and again at 0.75 of the largest N while a design
// curve sweeps N at 0.62 to 0.70 of it, and a curve of the largest run's circuit. They run only
// where VANTELIO_MEMORY_CHECK is set; the default run skips them.

#include <QComboBox>
#include <cstdio>
#include <cstdlib>

#include "app/memory_budget.h"
#include "core/run/simulated_run.h"
#include "gui_fixture.h"
#include "ui/curve/design_curve_window.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

class MemoryLimitTest : public testing::WaveformWindowTest {
  protected:
    void SetUp() override {
        if (std::getenv("VANTELIO_MEMORY_CHECK") == nullptr) {
            GTEST_SKIP() << "VANTELIO_MEMORY_CHECK runs it, in a memory cgroup";
        }
        WaveformWindowTest::SetUp();
    }
    // The largest N whose arrays the budget gives now.
    std::int64_t largestN() const {
        return static_cast<std::int64_t>(window->session().budget().room() / ArraysBytes(0) * 2) - 2;
    }
    DesignCurveWindow* openCurve() {
        QTest::keyClick(form2(), Qt::Key_K, Qt::ControlModifier);
        return window->verification().designCurveWindow();
    }
    static void startSweep(DesignCurveWindow* curve, SweptValue value, const QString& from, const QString& to,
                           const QString& points) {
        curve->parameterBox()->setCurrentIndex(static_cast<int>(value));
        curve->fromField()->setText(from);
        curve->toField()->setText(to);
        curve->pointsField()->setText(points);
        curve->scaleBox()->setCurrentIndex(0);
        curve->calculate();
    }
    static int completed(const DesignCurveWindow* curve) {
        int count = 0;
        for (const SweepPoint& point : curve->sweep().points()) {
            count += point.completed() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MemoryLimitTest, GraficiDuringASweepNearTheLimitRunsOrIsRefused) {
    // The sweep's points take 20 periods of a slow decay, the runs of "Grafici" 2: the sweep
    // lasts through them.
    RunExample({{"Text15", "20"}, {"Text10", "20"}});
    const std::int64_t largest = largestN();
    std::printf("largest N: %lld\n", static_cast<long long>(largest));
    DesignCurveWindow* curve = openCurve();
    ASSERT_NE(curve, nullptr);
    startSweep(curve, SweptValue::N, QString::number(largest * 62 / 100), QString::number(largest * 70 / 100),
               "300");
    ASSERT_TRUE(curve->sweep().inProgress());
    type("Text15", "2");
    const std::int64_t n = largest * 75 / 100;
    int ran = 0;
    int refused = 0;
    int duringTheSweep = 0;
    for (int k = 0; k < 100; ++k) {
        duringTheSweep += curve->sweep().inProgress() ? 1 : 0;
        messages.clear();
        type("Text13", QString::number(n));
        click("Command2");
        const bool shown = form2() != nullptr && form2()->run() != nullptr && form2()->run()->N == n;
        EXPECT_TRUE(shown || !messages.isEmpty()) << k;
        ran += shown ? 1 : 0;
        refused += shown ? 0 : 1;
        if (!messages.isEmpty()) {
            std::printf("refused: %s\n", messages.front().toStdString().c_str());
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !curve->sweep().inProgress(); }, 600000));
    std::printf(
        "Grafici at N = %lld: %d run, %d refused, %d of them started during the sweep; sweep: %d of "
        "300 points completed\n",
        static_cast<long long>(n), ran, refused, duringTheSweep, completed(curve));
    EXPECT_EQ(completed(curve), 300);
    // Beyond the largest, the run is refused with the memory message.
    messages.clear();
    type("Text13", QString::number(largest * 11 / 10));
    click("Command2");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().contains(QStringLiteral("memoria"))) << messages.front().toStdString();
    std::printf("Grafici at N = %lld: %s\n", static_cast<long long>(largest * 11 / 10),
                messages.front().toStdString().c_str());
}

TEST_F(MemoryLimitTest, ACurveOfTheLargestRunsCircuitCompletesEveryPoint) {
    const char* count = std::getenv("VANTELIO_MEMORY_CHECK_N");
    const QString n = count != nullptr ? QString::fromLatin1(count) : QStringLiteral("11550000");
    RunExample({{"Text13", n}, {"Text15", "2"}});
    ASSERT_NE(form2()->run(), nullptr) << messages.join(" | ").toStdString();
    EXPECT_EQ(QString::number(form2()->run()->N), n);
    DesignCurveWindow* curve = openCurve();
    ASSERT_NE(curve, nullptr);
    startSweep(curve, SweptValue::C, "0.1", "0.5", "30");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !curve->sweep().inProgress(); }, 600000));
    std::printf("Grafici at N = %s shown; C sweep: %d of 30 points completed\n", n.toStdString().c_str(),
                completed(curve));
    EXPECT_EQ(completed(curve), 30);
}

}  // namespace
}  // namespace vantelio
