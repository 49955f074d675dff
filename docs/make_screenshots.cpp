// Renders the README's pictures with the program's own widgets: the main window after
// "Dati Esempio" and "Calcola C", and the waveform window of the example.
//   cmake --build build --target vantelio_screenshots
//   QT_QPA_PLATFORM=offscreen:configfile=tests/ui/offscreen-large.json build/docs/vantelio_screenshots docs

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>

#include "core/circuit_state.h"
#include "ui/decimal_separator.h"
#include "ui/main_window.h"
#include "ui/waveform_window.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    if (argc != 2) {
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    vantelio::SetDecimalSeparatorForTesting(QStringLiteral(","));
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    window.show();
    window.fillExampleData();
    window.designCapacitor();
    bool ok = window.grab().save(dir.filePath(QStringLiteral("main-window.png")));
    // The run goes on a worker thread: wait for its end.
    QEventLoop loop;
    QObject::connect(&window.verification(), &vantelio::VerificationRun::finished, &loop, &QEventLoop::quit);
    window.runVerification();
    if (window.verification().inProgress()) {
        loop.exec();
    }
    vantelio::WaveformWindow* waveforms = window.waveformWindow();
    waveforms->onCursorMoved(25, 90);
    QApplication::processEvents();
    ok = waveforms->grab().save(dir.filePath(QStringLiteral("waveform-window.png"))) && ok;
    return ok ? 0 : 1;
}
