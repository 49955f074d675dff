#include "ui/main_window.h"

namespace vantelio {

MainWindow::MainWindow(CircuitState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setWindowTitle(QStringLiteral("Vantelio"));
    resize(1066, 570);
}

}  // namespace vantelio
