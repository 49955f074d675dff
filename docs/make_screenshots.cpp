// Renders the README's pictures with the program's own widgets: the main window after
// "Dati Esempio" and "Calcola C", and the waveform window of the example.
//   cmake --build build --target vantelio_screenshots
//   build/docs/vantelio_screenshots docs

#include <QApplication>
#include <QDir>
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
    window.runVerification();
    vantelio::WaveformWindow* waveforms = window.waveformWindow();
    waveforms->onCursorMoved(25, 90);
    QApplication::processEvents();
    ok = waveforms->grab().save(dir.filePath(QStringLiteral("waveform-window.png"))) && ok;
    return ok ? 0 : 1;
}
