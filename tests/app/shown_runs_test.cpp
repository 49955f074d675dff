#include "app/shown_runs.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "circuits.h"

namespace vantelio {
namespace {

RunRecord CompletedRun(std::int32_t n, std::int32_t np = 10) {
    return std::make_shared<const SimulatedRun>(testing::SimulatedExample(n, np));
}

// The references: the run shown once each, the oldest going beyond kMaxReferences, and their
// memory counted apart from the run shown's.
TEST(ShownRuns, KeepsEachRunOnceAndTheNewestReferences) {
    ShownRuns shown;
    EXPECT_FALSE(shown.keepAsReference());  // no run shown
    std::vector<RunRecord> runs;
    for (int k = 0; k < kMaxReferences + 1; ++k) {
        runs.push_back(CompletedRun(100 + k));
        shown.show(runs.back());
        EXPECT_TRUE(shown.keepAsReference());
        EXPECT_FALSE(shown.keepAsReference()) << "the same run twice";
    }
    ASSERT_EQ(shown.references().size(), static_cast<std::size_t>(kMaxReferences));
    EXPECT_EQ(shown.references().front().run, runs[1]);
    EXPECT_EQ(shown.references().back().run, runs.back());
    std::uint64_t others = 0;
    for (std::size_t k = 1; k + 1 < runs.size(); ++k) {
        others += ArraysBytes(static_cast<std::uint64_t>(runs[k]->N));
    }
    EXPECT_EQ(shown.referenceBytes(), others);  // the run shown is not counted twice
    // A run of the same circuit again, a new record with the same bits: kept once, and no other
    // reference is pushed out for it.
    shown.show(CompletedRun(100 + kMaxReferences));
    EXPECT_FALSE(shown.keepAsReference());
    EXPECT_EQ(shown.references().front().run, runs[1]);
    EXPECT_TRUE(shown.removeReferences());
    EXPECT_FALSE(shown.removeReferences());
}

// Runs kept together (the extremes of the tolerances) go in all or none: where the places left
// are fewer, nothing changes and no reference is pushed out.
TEST(ShownRuns, RunsKeptTogetherGoInAllOrNone) {
    ShownRuns shown;
    QSignalSpy changes(&shown, &ShownRuns::changed);
    const std::vector<RunRecord> pair = {CompletedRun(200), CompletedRun(300)};
    EXPECT_FALSE(shown.keepAsReferences({}));
    ASSERT_TRUE(shown.keepAsReferences(pair));
    ASSERT_EQ(shown.references().size(), 2u);
    EXPECT_EQ(shown.references()[0].run, pair[0]);
    EXPECT_EQ(shown.references()[1].run, pair[1]);
    EXPECT_EQ(changes.size(), 1);
    shown.show(CompletedRun(100));
    ASSERT_TRUE(shown.keepAsReference());  // three places taken
    changes.clear();
    EXPECT_FALSE(shown.keepAsReferences(pair));
    EXPECT_EQ(shown.references().size(), 3u);
    EXPECT_EQ(shown.references()[0].run, pair[0]);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_TRUE(shown.keepAsReferences({CompletedRun(400)}));
    EXPECT_EQ(shown.references().size(), static_cast<std::size_t>(kMaxReferences));
}

// The cursors are times: a new run takes them to its own nearest samples, a placement can be
// taken back until the next change, and closing the window lets everything go.
TEST(ShownRuns, CursorsGoFromRunToRunAndAllGoesWithTheWindow) {
    ShownRuns shown;
    QSignalSpy changes(&shown, &ShownRuns::changed);
    shown.show(CompletedRun(1000));
    shown.placeCursor(CursorName::A, 250);  // a quarter of the first period
    const double seconds = SampleSeconds(*shown.run(), 250);
    shown.show(CompletedRun(100));
    ASSERT_TRUE(shown.cursorSample(CursorName::A));
    EXPECT_EQ(*shown.cursorSample(CursorName::A), 25);
    EXPECT_DOUBLE_EQ(SampleSeconds(*shown.run(), 25), seconds);
    EXPECT_FALSE(shown.cursorSample(CursorName::B));
    EXPECT_FALSE(shown.undoCursorPlacement()) << "a new run ends what a placement could take back";

    shown.placeCursor(CursorName::B, 40);
    EXPECT_TRUE(shown.undoCursorPlacement());
    EXPECT_FALSE(shown.cursorSample(CursorName::B));
    EXPECT_FALSE(shown.undoCursorPlacement());

    shown.setView(TimeView{20, 30});
    shown.keepAsReference();
    const auto before = changes.count();
    shown.drop();
    EXPECT_EQ(changes.count(), before + 1);
    EXPECT_EQ(shown.run(), nullptr);
    EXPECT_TRUE(shown.references().empty());
    EXPECT_FALSE(shown.hasCursors());
    EXPECT_TRUE(shown.view().whole());
}

}  // namespace
}  // namespace vantelio
