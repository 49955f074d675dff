#pragma once

// Waits, handling events, until the verification run in progress (if any) has ended.

#include <QEventLoop>
#include <QTimer>

#include "ui/main/verification_run.h"

namespace vantelio::testing {

inline bool FinishRun(VerificationRun& run, int timeoutMs = 300000) {
    if (!run.inProgress()) {
        return true;
    }
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(&run, &VerificationRun::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return !run.inProgress();
}

}  // namespace vantelio::testing
