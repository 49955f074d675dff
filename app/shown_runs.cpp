/*
 * Keeps what the waveform window shows: the current run, the runs held as references, two cursors
 * and the time view. Records are shared, so a run can be both shown and a reference, and its
 * arrays stay as long as either holds it. Cursors are stored in seconds and turned into samples
 * against the current run, which lets them pass from one run to the next. Changes to this state
 * are told through changed().
 */
#include "app/shown_runs.h"

#include <bit>
#include <memory>

namespace vantelio {
namespace {

std::size_t Index(CursorName cursor) {
    return cursor == CursorName::A ? 0 : 1;
}

}  // namespace

std::uint64_t ShownRuns::referenceBytes() const {
    std::uint64_t bytes = 0;
    for (const ReferenceTrace& reference : m_references) {
        // The run shown is left out, because dropping its reference would free nothing while m_run
        // holds the same record. The test on N keeps a negative count from becoming a huge
        // unsigned one.
        if (reference.run != m_run && reference.run->N > 0) {
            bytes += ArraysBytes(static_cast<std::uint64_t>(reference.run->N));
        }
    }
    return bytes;
}

std::optional<std::int64_t> ShownRuns::cursorSample(CursorName cursor) const {
    const std::optional<double>& seconds = m_cursorSeconds[Index(cursor)];
    return m_run && seconds ? SampleAtSeconds(*m_run, *seconds) : std::nullopt;
}

// A null run is not expected here: with a cursor set, the record is dereferenced.
void ShownRuns::show(RunRecord run) {
    m_run = std::move(run);
    m_beforePlacement.reset();
    for (std::optional<double>& seconds : m_cursorSeconds) {
        // Going to a sample and back puts the cursor on a sample time of the new run; where that
        // run gives no sample for the time, the cursor is removed.
        const std::optional<std::int64_t> u = seconds ? SampleAtSeconds(*m_run, *seconds) : std::nullopt;
        seconds = u ? std::optional(SampleSeconds(*m_run, *u)) : std::nullopt;
    }
    emit changed();
}

// References and cursor times survive, unlike in drop, so the next show can fit the cursors to its
// run.
void ShownRuns::clear() {
    m_run.reset();
    m_beforePlacement.reset();
    m_view = {};
    emit changed();
}

bool ShownRuns::setView(const TimeView& view) {
    if (view.from == m_view.from && view.to == m_view.to) {
        return false;
    }
    m_view = view;
    emit changed();
    return true;
}

bool ShownRuns::keepAsReference() {
    if (!m_run) {
        return false;
    }
    // The same record, or a run of the same circuit, samples and periods: the same bits, since a
    // run is a function of these. Kept once.
    const auto sameRun = [this](const SimulatedRun& other) {
        // Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals itself.
        const auto same = [](double a, double b) {
            return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
        };
        return same(other.E, m_run->E) && same(other.D, m_run->D) && same(other.f, m_run->f) &&
               same(other.R, m_run->R) && same(other.C, m_run->C) && same(other.Rs, m_run->Rs) &&
               other.N == m_run->N && other.NP == m_run->NP && other.NI == m_run->NI;
    };
    for (const ReferenceTrace& reference : m_references) {
        if (reference.run == m_run || sameRun(*reference.run)) {
            return false;
        }
    }
    // When full, the oldest reference, at the front, makes room for the new one at the back.
    if (m_references.size() == static_cast<std::size_t>(kMaxReferences)) {
        m_references.erase(m_references.begin());
    }
    m_references.push_back({m_run, std::make_shared<const SampleExtrema>(m_run)});
    emit changed();
    return true;
}

void ShownRuns::restore(std::vector<RunRecord> references,
                        const std::array<std::optional<double>, 2>& cursorSeconds, const TimeView& view) {
    m_references.clear();
    for (RunRecord& run : references) {
        // Of a list that is too long the last ones remain: were the limit 3, five runs would leave
        // the third to the fifth.
        if (m_references.size() == static_cast<std::size_t>(kMaxReferences)) {
            m_references.erase(m_references.begin());
        }
        // Built before the push, since std::move(run) leaves the pointer empty.
        auto extrema = std::make_shared<const SampleExtrema>(run);
        m_references.push_back({std::move(run), std::move(extrema)});
    }
    m_cursorSeconds = cursorSeconds;
    m_beforePlacement.reset();
    m_view = view;
    emit changed();
}

bool ShownRuns::keepAsReferences(const std::vector<RunRecord>& runs) {
    // All or none: with one place left, two runs are both refused. The subtraction cannot wrap, as
    // the list never grows past the limit.
    if (runs.empty() || runs.size() > static_cast<std::size_t>(kMaxReferences) - m_references.size()) {
        return false;
    }
    for (const RunRecord& run : runs) {
        m_references.push_back({run, std::make_shared<const SampleExtrema>(run)});
    }
    emit changed();
    return true;
}

bool ShownRuns::removeReferences() {
    if (m_references.empty()) {
        return false;
    }
    m_references.clear();
    emit changed();
    return true;
}

void ShownRuns::placeCursor(CursorName cursor, std::int64_t sample) {
    const auto before = m_cursorSeconds;
    std::array<std::optional<double>, 2> seconds = m_cursorSeconds;
    seconds[Index(cursor)] = SampleSeconds(*m_run, sample);
    setCursors(seconds);
    // Assigned last because setCursors clears it. A run must be shown, as its samples give the
    // time.
    m_beforePlacement = before;
}

bool ShownRuns::undoCursorPlacement() {
    if (!m_beforePlacement) {
        return false;
    }
    setCursors(*m_beforePlacement);
    return true;
}

// Leaves nothing to undo: after a placement and then a move, undoCursorPlacement returns false.
void ShownRuns::moveCursor(CursorName cursor, std::int64_t sample) {
    std::array<std::optional<double>, 2> seconds = m_cursorSeconds;
    seconds[Index(cursor)] = SampleSeconds(*m_run, sample);
    setCursors(seconds);
}

bool ShownRuns::removeCursors() {
    if (!hasCursors()) {
        return false;
    }
    setCursors({});
    return true;
}

void ShownRuns::setCursors(const std::array<std::optional<double>, 2>& seconds) {
    // Copied before the reset below: undoCursorPlacement passes a reference into m_beforePlacement
    // itself, which the reset destroys.
    m_cursorSeconds = seconds;
    m_beforePlacement.reset();
    emit changed();
}

void ShownRuns::drop() {
    m_run.reset();
    m_view = {};
    m_references.clear();
    m_cursorSeconds = {};
    m_beforePlacement.reset();
    emit changed();
}

}  // namespace vantelio
