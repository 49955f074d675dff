#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/fields/circuit_state.h"
#include "core/run/allocator_policy.h"
#include "ui/common/form_builder.h"
#include "ui/common/toolkit_translations.h"
#include "ui/common/window_placement.h"
#include "ui/main/main_window.h"

namespace {

// The platform plugins installed for names such as "xcb" or "wayland".
bool PlatformPluginInstalled(const QString& name) {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libq") + name + QStringLiteral("*.so")}, QDir::Files)
                .isEmpty();
}

// The socket of a Wayland compositor: WAYLAND_DISPLAY (or wayland-0) in XDG_RUNTIME_DIR, or
// WAYLAND_DISPLAY as a path.
bool WaylandSocketExists() {
    const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    if (QDir::isAbsolutePath(name)) {
        return QFileInfo::exists(name);
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(QDir(runtime).filePath(name));
}

QString DisplayText() {
    const QByteArray display = qgetenv("DISPLAY");
    return display.isEmpty() ? QStringLiteral("non impostato") : QString::fromLocal8Bit(display);
}

// The program's own line for a display it could not open.
QString NoDisplayLine() {
    return QStringLiteral(
               "Vantelio: nessun display grafico risponde (DISPLAY=%1): avvia il programma da una "
               "sessione grafica.")
        .arg(DisplayText());
}

// The program's own line for a platform the toolkit could not start: a plugin that is not
// installed (Wayland's comes in a package of its own), or one that found no display.
QString StartFailureLine(const QString& requested) {
    for (const QString& name : requested.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString platform = name.section(QLatin1Char(':'), 0, 0);
        if (PlatformPluginInstalled(platform)) {
            continue;
        }
        if (platform.startsWith(QLatin1String("wayland"))) {
            return QStringLiteral(
                "Vantelio: il supporto per Wayland non è installato: installa il pacchetto "
                "qt6-wayland (sudo apt install qt6-wayland), oppure avvia il programma con "
                "QT_QPA_PLATFORM=xcb.");
        }
        return QStringLiteral(
                   "Vantelio: la piattaforma grafica \"%1\" scelta con QT_QPA_PLATFORM non esiste: "
                   "scegli xcb o wayland, oppure togli la variabile.")
            .arg(platform);
    }
    return NoDisplayLine();
}

// Holds the toolkit's messages while it connects to the display: when no display answers, the
// connection warnings are replaced by one line of the program's own. A fatal message at
// start-up (the toolkit would abort) comes out with the messages held before it, then the
// program's own line, and the program ends with status 1.
class StartupMessages {
  public:
    StartupMessages() {
        s_held = this;
        s_previous = qInstallMessageHandler(&Hold);
    }
    ~StartupMessages() { qInstallMessageHandler(s_previous); }
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    // The toolkit started: its messages go out as they would have.
    void release() {
        qInstallMessageHandler(s_previous);
        flush();
    }
    // The toolkit started without a display: its messages are dropped.
    void drop() {
        qInstallMessageHandler(s_previous);
        m_messages.clear();
    }

  private:
    void flush() {
        for (const auto& [type, message] : m_messages) {
            qt_message_output(type, QMessageLogContext(), message);
        }
        m_messages.clear();
    }
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg) {
            s_held->m_messages.emplace_back(type, message);
            return;
        }
        qInstallMessageHandler(s_previous);
        for (const auto& [heldType, held] : s_held->m_messages) {
            std::fprintf(stderr, "%s\n", held.toLocal8Bit().constData());
        }
        std::fprintf(stderr, "%s\n%s\n", message.toLocal8Bit().constData(),
                     StartFailureLine(qEnvironmentVariable("QT_QPA_PLATFORM")).toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    static inline StartupMessages* s_held = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
    std::vector<std::pair<QtMsgType, QString>> m_messages;
};

// A request to end (logout, kill, Ctrl+C in a terminal) closes the program through its event
// loop: closing the main window stops a run in progress, and the run's worker is joined before
// the program ends.
int s_quitPipe[2] = {-1, -1};

void RequestQuit(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(s_quitPipe[1], &byte, 1);
}

void QuitOnTerminationSignals(QApplication& app) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, s_quitPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(s_quitPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    struct sigaction action {};
    action.sa_handler = RequestQuit;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    vantelio::MapLargeBlocksOnTheirOwn();
    // Without a display the toolkit would abort with advice to reinstall the program; with the
    // offscreen platform last in the list it starts, and the program says what is missing.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen) {
        // A Wayland session (its compositor's socket is there) gets a Wayland client where the
        // toolkit's support is installed, and the X11 one (through Xwayland) otherwise. Without
        // a socket Wayland is not tried: its library would print a line of its own.
        const bool wayland = WaylandSocketExists() && PlatformPluginInstalled(QStringLiteral("wayland"));
        qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
    }
    StartupMessages startup;
    QApplication app(argc, argv);
    if (!platformChosen) {
        qunsetenv("QT_QPA_PLATFORM");
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            startup.drop();
            // In a Wayland session without the toolkit's Wayland support, that is what is missing.
            const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
            const QString line = wayland && !PlatformPluginInstalled(QStringLiteral("wayland"))
                                     ? StartFailureLine(QStringLiteral("wayland"))
                                     : NoDisplayLine();
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            return 1;
        }
    }
    startup.release();
    // The name is the message boxes' title. No display name is set: Qt would append it to
    // every window title.
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    // One name everywhere: the Wayland app id is the desktop file's id, and the X11 WM_CLASS
    // class ("Vantelio", from the application name) is the desktop entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("it.vantelio.vantelio"));
    vantelio::InstallToolkitTranslations(app);
    QuitOnTerminationSignals(app);
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    // Beside the main window of another running instance, where the screen has room.
    const std::vector<QRect> others = vantelio::OtherInstancesWindows();
    if (!others.empty() && QGuiApplication::primaryScreen() != nullptr) {
        const QSize frame = window.size() + vantelio::kTypicalFrame;
        if (const auto corner = vantelio::PlaceBeside(
                others.back(), frame, QGuiApplication::primaryScreen()->availableGeometry())) {
            window.move(*corner);
        }
    }
    vantelio::RegisterMainWindow(&window);
    window.show();
    // Once the window is up: the design an instance that ended without saving left behind, then
    // "vantelio design.vantelio" (the menu entry's %f).
    const QStringList arguments = QCoreApplication::arguments();
    const QString path = arguments.size() > 1 ? arguments.at(1) : QString();
    QTimer::singleShot(0, &window, [&window, path] {
        window.projects().offerRestore();
        if (!path.isEmpty()) {
            window.projects().openPath(path);
        }
    });
    return QApplication::exec();
}
