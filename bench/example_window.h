#pragma once

// The program's main window shown, with the example designed ("Dati Esempio", "Calcola C") and N
// set, messages answered by nobody: where the benchmarks that drive the program start; and its end,
// the windows closed and deleted.

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <memory>

#include "ui/common/message_box.h"
#include "ui/main/main_window.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio::bench {

inline std::unique_ptr<MainWindow> ShownExample(CircuitState& circuit, long long samples) {
    SetMessageHandler([](const QString&) {});
    auto window = std::make_unique<MainWindow>(circuit);
    window->show();
    window->fillExampleData();
    window->designCapacitor();
    window->verificationField(VerificationField::SampleCount)->setText(QString::number(samples));
    return window;
}

inline void CloseExample(std::unique_ptr<MainWindow>& window) {
    if (QWidget* waveforms = window->waveformWindow()) {
        waveforms->close();
    }
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageHandler({});
}

}  // namespace vantelio::bench
