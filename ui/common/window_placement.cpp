/*
 * Chooses where windows of the program open and lets running instances find each other's main
 * window through one small text file. PlaceBeside and PlaceWaveformWindow are plain geometry on
 * the rectangles they are given and touch no window. On the other side, an event filter set by
 * RegisterMainWindow rewrites this process's line of the file as the window shows, moves, resizes
 * or hides, and OtherInstancesWindows reads back the lines of the other processes. Reading drops
 * lines of ended processes, so the next write clears them from the file.
 */
#include "ui/common/window_placement.h"

#include <algorithm>

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace vantelio {
namespace {

// Free pixels between two frames. QRect::right() is the last column inside, hence the "+ 1 + kGap"
// below: a frame at x 100, 400 wide, has right() 499, and its neighbour starts at 508.
constexpr int kGap = 8;

// Must give the same path in each instance of a user, or they would not see each other's lines.
QString RegistryPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + QStringLiteral("/vantelio-windows");
}

// One line of the file: pid, x, y, width and height, separated by spaces.
struct Entry {
    qint64 pid;
    QRect frame;
};

// The entries of running instances (a process that ended leaves its line behind).
std::vector<Entry> ReadEntries() {
    std::vector<Entry> entries;
    QFile file(RegistryPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return entries;
    }
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList f = in.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() != 5) {
            continue;
        }
        const qint64 pid = f[0].toLongLong();
        // Signal 0 delivers nothing and just tests whether the process exists; ESRCH means it does
        // not, while a refusal for lack of permission still proves it runs. Text that is no number
        // gives pid 0, dropped before kill, where 0 and negative numbers stand for groups of
        // processes.
        if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            continue;
        }
        entries.push_back({pid, QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt())});
    }
    return entries;
}

// QSaveFile puts the new list in place at commit, so a reader meets the old list or the new one,
// not half of one. If the file cannot be opened, the old list stays.
void WriteEntries(const std::vector<Entry>& entries) {
    QSaveFile file(RegistryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        return;
    }
    QTextStream out(&file);
    for (const Entry& e : entries) {
        out << e.pid << ' ' << e.frame.x() << ' ' << e.frame.y() << ' ' << e.frame.width() << ' '
            << e.frame.height() << '\n';
    }
    // The stream holds text in its own buffer; it has to reach the file before commit closes it.
    out.flush();
    file.commit();
}

// Takes this process's old line out and, if shown, adds the new one at the end, so there is at
// most one line per process and the latest to report comes last.
void Update(const QWidget* window, bool shown) {
    std::vector<Entry> entries;
    for (const Entry& e : ReadEntries()) {
        if (e.pid != getpid()) {
            entries.push_back(e);
        }
    }
    if (shown) {
        entries.push_back({getpid(), window->frameGeometry()});
    }
    WriteEntries(entries);
}

// Keeps the file up to date with the window: written when it shows and hides, and once a
// move or a resize has come to rest (a drag brings a move event for every step of the mouse).
class Registration : public QObject {
  public:
    // The window is the parent, so it deletes this object and m_window cannot outlive it here.
    explicit Registration(QWidget* window) : QObject(window), m_window(window) {
        m_settled.setSingleShot(true);
        m_settled.setInterval(300);
        connect(&m_settled, &QTimer::timeout, this, [this] {
            // A window can be moved or resized while hidden; without this test it would be listed
            // as shown.
            if (m_window->isVisible()) {
                Update(m_window, true);
            }
        });
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Show:
                Update(m_window, true);
                break;
            case QEvent::Move:
            case QEvent::Resize:
                // Starting a running timer begins its 300 ms again, so a whole drag ends in one
                // write.
                m_settled.start();
                break;
            case QEvent::Hide:
                m_settled.stop();
                Update(m_window, false);
                break;
            default:
                break;
        }
        // The filter just watches: false passes the event on to the window.
        return false;
    }

  private:
    QWidget* m_window;
    QTimer m_settled;
};

}  // namespace

// Right is tried before below, each with the whole frame inside the area. Beside a frame at (100,
// 100) of 400 x 300, the corners are (508, 100) and (100, 408).
std::optional<QPoint> PlaceBeside(const QRect& other, QSize frame, const QRect& available) {
    const QPoint candidates[] = {
        {other.right() + 1 + kGap, other.top()},    // to the right
        {other.left(), other.bottom() + 1 + kGap},  // below
    };
    for (const QPoint& corner : candidates) {
        if (available.contains(QRect(corner, frame))) {
            return corner;
        }
    }
    return std::nullopt;
}

// Three stages, each reached when the one before finds nothing: full size beside the main window,
// the best size in a region clear of keepClear, then the smallest size with the least overlap.
std::optional<QRect> PlaceWaveformWindow(const QRect& mainFrame, const QRect& keepClear, QSize full,
                                         QSize smallest, const QRect& available) {
    // Beside the main window, covering none of it.
    const QPoint beside[] = {
        {mainFrame.right() + 1 + kGap, mainFrame.top()},
        {mainFrame.left(), mainFrame.bottom() + 1 + kGap},
        {mainFrame.left() - kGap - full.width(), mainFrame.top()},
        {mainFrame.left(), mainFrame.top() - kGap - full.height()},
    };
    for (const QPoint& corner : beside) {
        if (available.contains(QRect(corner, full))) {
            return QRect(corner, full);
        }
    }
    // The parts of the available area clear of keepClear: right, below, left and above it.
    const QRect regions[] = {
        QRect(QPoint(keepClear.right() + 1 + kGap, available.top()), available.bottomRight()),
        QRect(QPoint(available.left(), keepClear.bottom() + 1 + kGap), available.bottomRight()),
        QRect(available.topLeft(), QPoint(keepClear.left() - 1 - kGap, available.bottom())),
        QRect(available.topLeft(), QPoint(available.right(), keepClear.top() - 1 - kGap)),
    };
    std::optional<QRect> best;
    for (const QRect& region : regions) {
        const QSize size = full.boundedTo(region.size());
        // Also drops regions that do not exist: with the area ending at column 999 and keepClear
        // at 995, the right region would start at 1004 and be -4 wide.
        if (size.width() < smallest.width() || size.height() < smallest.height()) {
            continue;
        }
        // As near the main window as the region allows.
        const QPoint corner(std::clamp(mainFrame.left(), region.left(), region.right() + 1 - size.width()),
                            std::clamp(mainFrame.top(), region.top(), region.bottom() + 1 - size.height()));
        const QRect frame(corner, size);
        if (size == full) {
            return frame;
        }
        // The strict comparison keeps the earlier region on equal areas; qint64 keeps the products
        // from overflowing.
        if (!best || static_cast<qint64>(size.width()) * size.height() >
                         static_cast<qint64>(best->width()) * best->height()) {
            best = frame;
        }
    }
    if (best) {
        return best;
    }
    // No place clear of them holds the smallest window: at its smallest, where it covers the
    // least of them, in a corner of the area or against a side of what it must keep clear.
    const QSize size = smallest.boundedTo(available.size());
    if (size.isEmpty()) {
        return std::nullopt;
    }
    const auto inside = [&](QPoint corner) {
        return QRect(QPoint(std::clamp(corner.x(), available.left(), available.right() + 1 - size.width()),
                            std::clamp(corner.y(), available.top(), available.bottom() + 1 - size.height())),
                     size);
    };
    const QRect candidates[] = {
        inside(available.topRight() - QPoint(size.width() - 1, 0)),
        inside(available.topLeft()),
        inside(available.bottomRight() - QPoint(size.width() - 1, size.height() - 1)),
        inside(available.bottomLeft() - QPoint(0, size.height() - 1)),
        inside({keepClear.right() + 1 + kGap, mainFrame.top()}),
        inside({mainFrame.left(), keepClear.bottom() + 1 + kGap}),
        inside({keepClear.left() - kGap - size.width(), mainFrame.top()}),
        inside({mainFrame.left(), keepClear.top() - kGap - size.height()}),
    };
    const auto covered = [&](const QRect& frame) {
        const QRect both = frame.intersected(keepClear);
        return both.isEmpty() ? qint64{0} : static_cast<qint64>(both.width()) * both.height();
    };
    QRect least = candidates[0];
    for (const QRect& frame : candidates) {
        // On a tie the earlier candidate stays, so the area's top right corner is preferred.
        if (covered(frame) < covered(least)) {
            least = frame;
        }
    }
    return least;
}

std::vector<QRect> OtherInstancesWindows() {
    std::vector<QRect> frames;
    for (const Entry& e : ReadEntries()) {
        if (e.pid != getpid()) {
            frames.push_back(e.frame);
        }
    }
    return frames;
}

// Writes nothing itself: a window already on the screen enters the file at its next show, move or
// resize.
void RegisterMainWindow(QWidget* window) {
    new Registration(window);
}

void FitWithinScreen(QWidget& window, const QScreen* screen) {
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    // The size set here leaves out the window's frame, hence the margins. In an area of 1366 x 768
    // a window of 1400 x 700 becomes 1326 x 688; a smaller one keeps its size.
    window.resize(std::min(window.width(), room.width() - 40), std::min(window.height(), room.height() - 80));
}

}  // namespace vantelio
