#include <QApplication>

#include "core/circuit_state.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantelio"));
    vantelio::CircuitState state;
    vantelio::MainWindow window(state);
    window.show();
    return QApplication::exec();
}
