#pragma once

// What the waveform window shows, as the session holds it: the run shown (a completed run's
// record, shared and never changed), the part of its time axis shown, the earlier runs kept as
// references beside it, and the two cursors, kept as times so that they go with the view and
// from run to run. The plot view draws it and changes it through these methods; each change is
// told through changed(). It lasts as long as the window that shows it: when that closes, all of
// it goes, the memory of the runs with it.

#include <QObject>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/run/simulated_run.h"
#include "plot/plot_drawing.h"
#include "plot/sample_cursors.h"
#include "plot/time_view.h"

namespace vantelio {

class ShownRuns : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // The run shown; null while none is.
    const RunRecord& run() const { return m_run; }
    const TimeView& view() const { return m_view; }
    // The runs kept as references, the oldest first, each with the extrema a drawing takes.
    const std::vector<ReferenceTrace>& references() const { return m_references; }
    // The bytes of the arrays that the references alone hold (not the run shown).
    std::uint64_t referenceBytes() const;
    // The sample a cursor stands on in the run shown.
    std::optional<std::int64_t> cursorSample(CursorName cursor) const;
    // The cursors' times, A then B, in seconds from the start of the periods shown.
    const std::array<std::optional<double>, 2>& cursorSeconds() const { return m_cursorSeconds; }
    // A design opened: the references, the oldest first (their circuits as they come, at most
    // kMaxReferences), the cursors' times, which the next run shown takes over, and the view.
    void restore(std::vector<RunRecord> references, const std::array<std::optional<double>, 2>& cursorSeconds,
                 const TimeView& view);
    // Whether a cursor is placed, also while no run is shown (the next run takes it over).
    bool hasCursors() const { return m_cursorSeconds[0] || m_cursorSeconds[1]; }

    // A completed run is shown, on the view it has: the cursors go to its samples nearest their
    // times, where its periods reach them, and stand on them from then on.
    void show(RunRecord run);
    // No run: the whole time axis.
    void clear();
    // False when the view is the one shown.
    bool setView(const TimeView& view);

    // Keeps the run shown as a reference (the oldest goes when there are kMaxReferences); false
    // when there is no run shown, or it is kept already.
    bool keepAsReference();
    // Keeps runs of other circuits as references, in their order, all or none: none (false)
    // where they are more than the places left free.
    bool keepAsReferences(const std::vector<RunRecord>& runs);
    // False when there was none.
    bool removeReferences();

    // Puts a cursor on a sample of the run shown; undoCursorPlacement takes back the last
    // placement until the next change.
    void placeCursor(CursorName cursor, std::int64_t sample);
    bool undoCursorPlacement();
    // Moves a cursor to a sample, with no way back.
    void moveCursor(CursorName cursor, std::int64_t sample);
    // False when none was placed.
    bool removeCursors();

    // The window that showed them closed: the run, the references, the cursors and the view go.
    void drop();

  signals:
    void changed();

  private:
    void setCursors(const std::array<std::optional<double>, 2>& seconds);

    RunRecord m_run;
    TimeView m_view;
    std::vector<ReferenceTrace> m_references;
    std::array<std::optional<double>, 2> m_cursorSeconds;
    // The cursors before the last placeCursor, until the next change.
    std::optional<std::array<std::optional<double>, 2>> m_beforePlacement;
};

}  // namespace vantelio
