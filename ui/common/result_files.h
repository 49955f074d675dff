#pragma once

// What leaves the windows: the waveform window's figure (ui/waveform/figure.h) into the clipboard, a PNG,
// SVG or PDF file or the printer, its samples into a CSV file (core/text/samples_csv.h), and the
// design curve's picture and data likewise. Files are
// written only where the user chose, through QSaveFile: a failure names the file and the
// system's reason, leaves no partial file, and leaves a file of that name as it was.

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "core/run/simulated_run.h"
#include "core/text/samples_csv.h"
#include "ui/common/save_dialog.h"
#include "ui/waveform/figure.h"

class QFileDialog;
class QPrintDialog;
class QWidget;

namespace vantelio {

enum class FigureFormat { Png, Svg, Pdf };

// "Salva immagine...", "Esporta dati...": the dialog, then the file ("Esporta dati..." offers
// the plain CSV and, as "CSV per fogli di calcolo (;)", the spreadsheet dialect). False when nothing was
// written (the dialog was cancelled, or the writing failed and said why).
bool SaveFigure(QWidget* parent, const FigureSource& source);
bool ExportSamples(QWidget* parent, const SimulatedRun& run);
// "Copia immagine": the figure into the clipboard, as image/png.
void CopyFigure(const FigureSource& source);
// "Stampa...": the system's print dialog, then the figure in landscape, scaled to the page.
void PrintFigure(QWidget* parent, const FigureSource& source);
// The print dialog's title, and its file for printing to PDF: "Vantelio - forme d'onda
// reali.pdf" in the user's documents folder.
void PreparePrintDialog(QPrintDialog& dialog);

// The writing alone. The message of a failure, or nothing once the file is complete.
std::optional<QString> WriteFigure(const QString& path, FigureFormat format, const FigureSource& source);

// Any picture the program writes: its size in its own units (pixels of the PNG), how it paints
// itself onto a painter of that size, with the screen's colours or for paper, and its title.
struct Picture {
    QSize size;
    std::function<void(QPainter&, FigureBackground)> paint;
    QString title;
};
Picture PictureOf(const FigureSource& source);
// As WriteFigure and SaveFigure, for any picture; name: the file name the dialog suggests.
std::optional<QString> WritePicture(const QString& path, FigureFormat format, const Picture& picture);
bool SavePicture(QWidget* parent, const Picture& picture, const QString& name);
// A text file complete in memory, through the same checks and safe writing; and "Esporta dati..."
// for one, with the plain CSV filter.
std::optional<QString> WriteBytes(const QString& path, const QByteArray& bytes);

// A PDF document through the save dialog ("caption", the documents folder or the one used last,
// name suggested), composed once the name is chosen and written safely; a failure is said in a
// box. False where nothing was written.
bool SaveDocument(QWidget* parent, const QString& caption, const QString& name,
                  const std::function<std::optional<QByteArray>()>& compose);
bool ExportText(QWidget* parent, const QByteArray& bytes, const QString& name);
// "Esporta dati..." for a text in either dialect, offered as for the samples.
bool ExportCsv(QWidget* parent, const std::function<std::string(CsvDialect)>& text, const QString& name);
// The run's values in the "#" lines, then its samples, in the dialect of core/text/samples_csv.h.
// progressParent shows the progress of a long export (after 0.5 s), with "Annulla"; a
// cancelled export writes nothing and says so in *cancelled.
std::optional<QString> WriteSamples(const QString& path, const SimulatedRun& run,
                                    CsvDialect dialect = CsvDialect::Plain, QWidget* progressParent = nullptr,
                                    bool* cancelled = nullptr);

// The page of a PDF or a print of a picture: A4 with margins of 10 mm, landscape where the
// picture, its aspect kept, fills at least 90 % of the printable width there, portrait otherwise.
QPageLayout FittedPageLayout(QSize picture);

// The format of a chosen file: its extension, else the chosen filter's.
FigureFormat FormatOf(const QString& path, const QString& filter);

}  // namespace vantelio
