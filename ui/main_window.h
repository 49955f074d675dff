#pragma once

#include <QWidget>

#include "core/circuit_state.h"

namespace vantelio {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(CircuitState& state, QWidget* parent = nullptr);

private:
    CircuitState& m_state;
};

}  // namespace vantelio
