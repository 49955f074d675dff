#pragma once

// What the report describes, gathered from one session: the fields and the design as the
// session holds them, and the run shown with its own record (its measurements at the window's
// level, its references, cursors and caption), not the fields typed since.

#include <QDateTime>
#include <QString>

#include "ui/report/report_document.h"

namespace vantelio {

class Session;
class WaveformWindow;

// waveforms: the window that shows the run (null: none); projectPath: the project's file, empty
// where it was never saved.
ReportSource CollectReport(const Session& session, WaveformWindow* waveforms, const QString& projectPath,
                           const QDateTime& when);

}  // namespace vantelio
