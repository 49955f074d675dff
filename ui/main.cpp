#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/circuit_state.h"
#include "ui/main_window.h"

namespace {

// Holds the toolkit's messages while it connects to the display: when no display answers, the
// connection warnings are replaced by one line of the program's own.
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
        for (const auto& [type, message] : m_messages) {
            qt_message_output(type, QMessageLogContext(), message);
        }
        m_messages.clear();
    }

  private:
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
        s_held->m_messages.emplace_back(type, message);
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
    // Without a display the toolkit would abort with advice to reinstall the program; with the
    // offscreen platform last in the list it starts, and the program says what is missing.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen) {
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland;xcb;offscreen" : "xcb;offscreen");
    }
    StartupMessages startup;
    QApplication app(argc, argv);
    if (!platformChosen) {
        qunsetenv("QT_QPA_PLATFORM");
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            const QByteArray display = qgetenv("DISPLAY");
            std::fprintf(stderr,
                         "Vantelio: nessun display grafico risponde (DISPLAY=%s): avvia il programma da una "
                         "sessione grafica.\n",
                         display.isEmpty() ? "non impostato" : display.constData());
            return 1;
        }
    }
    startup.release();
    // The name is the message boxes' title. No display name is set: Qt would append it to
    // every window title.
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    QuitOnTerminationSignals(app);
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    window.show();
    return QApplication::exec();
}
