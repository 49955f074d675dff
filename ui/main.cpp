#include <QApplication>

#include "core/circuit_state.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The name is the message boxes' title. No display name is set: Qt would append it to
    // every window title.
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    window.show();
    return QApplication::exec();
}
