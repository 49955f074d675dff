/*
 * Turns the session and its open windows into a project file and back, and keeps an autosave of
 * unsaved work. current() gathers the state, ProjectJson makes it bytes, and comparing those bytes
 * with m_saved decides whether there are changes to lose. Opening and restoring both end in
 * showProject(), which computes stored runs again before it touches the fields. Signals from the
 * session start a timer for the autosave, and a lock file beside it tells other instances that its
 * owner is alive. newProject() and openPath() stop running work before they replace the session.
 */
#include "ui/main/project_commands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QWidget>

#include "app/session.h"
#include "ui/common/message_box.h"
#include "ui/common/result_files.h"
#include "ui/common/save_dialog.h"
#include "ui/curve/design_curve_window.h"
#include "ui/main/verification_run.h"
#include "ui/waveform/exact_figures.h"
#include "ui/waveform/waveform_window.h"

namespace vantelio {
namespace {

constexpr int kRecentFiles = 8;
const QString kRecentKey = QStringLiteral("recentProjects");
const QString kFilter = QStringLiteral("Progetti di Vantelio (*.vantelio)");

VerificationTexts Texts(const std::array<std::string, kVerificationFieldCount>& texts) {
    VerificationTexts out;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        out[k] = QString::fromStdString(texts[k]);
    }
    return out;
}

std::array<std::string, kVerificationFieldCount> StdTexts(const VerificationTexts& texts) {
    std::array<std::string, kVerificationFieldCount> out;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        out[k] = texts[k].toStdString();
    }
    return out;
}

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Where the autosaves go: the user's data folder for the program.
QString AutosaveFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/autosave");
}

// The name of this instance's autosave and lock.
QString InstanceName() {
    return QStringLiteral("autosave-%1").arg(QCoreApplication::applicationPid());
}

}  // namespace

ProjectCommands::ProjectCommands(QWidget* window, Session& session, VerificationRun& runs)
    : QObject(window), m_window(window), m_session(session), m_runs(runs), m_startFields(session.fields()) {
    // The baseline of an empty project is taken here, before anything is edited, so the session
    // must already hold its starting fields. newProject() returns to it, and a restored autosave
    // is compared with it.
    m_start = ProjectJson(current());
    m_saved = m_start;
    connect(&m_session, &Session::designFieldChanged, this, &ProjectCommands::changed);
    connect(&m_session, &Session::verificationFieldChanged, this, &ProjectCommands::changed);
    connect(&m_session, &Session::goalChanged, this, &ProjectCommands::changed);
    connect(&m_session.shown(), &ShownRuns::changed, this, &ProjectCommands::changed);
    connect(&m_session, &Session::partsChanged, this, &ProjectCommands::changed);
    m_autosave.setSingleShot(true);
    m_autosave.setInterval(kAutosaveMs);
    connect(&m_autosave, &QTimer::timeout, this, &ProjectCommands::autosave);
    if (QDir().mkpath(AutosaveFolder())) {
        // The lock is held for as long as this object lives. If the folder or the lock can't be
        // had, m_alive stays null and autosave() writes nothing.
        m_alive =
            std::make_unique<QLockFile>(AutosaveFolder() + QStringLiteral("/%1.lock").arg(InstanceName()));
        // Zero turns off expiry by age, so a long session keeps its lock. QLockFile still takes
        // over a lock whose process has ended, which is how offerRestore() finds what a crash
        // left.
        m_alive->setStaleLockTime(0);
        if (!m_alive->tryLock(0)) {
            m_alive.reset();
        }
    }
    updateCaption();
}

ProjectCommands::~ProjectCommands() {
    // The file goes before the lock is released; the other way round, another instance could take
    // the lock in between and offer this autosave as if left by a crash.
    QFile::remove(autosavePath());
    if (m_alive) {
        m_alive->unlock();
    }
}

void ProjectCommands::changed() {
    updateCaption();
    // A running timer is not restarted, so steady typing can't put the autosave off: it comes
    // kAutosaveMs after the first change, not after the last.
    if (!m_autosave.isActive()) {
        m_autosave.start();
    }
}

QString ProjectCommands::autosavePath() const {
    return AutosaveFolder() + QStringLiteral("/%1.vantelio").arg(InstanceName());
}

void ProjectCommands::autosave() {
    if (!m_alive) {
        return;  // no folder of our own: nothing is kept
    }
    // Once the state is back to what was saved, an earlier autosave would offer outdated work
    // after a crash, so it is removed.
    if (!modified()) {
        QFile::remove(autosavePath());
        return;
    }
    // A failure here is not the user's to hear about at every change; the next one tries again.
    WriteBytes(autosavePath(), ProjectJson(current()));
}

void ProjectCommands::offerRestore() {
    const QDir folder(AutosaveFolder());
    for (const QFileInfo& left : folder.entryInfoList({QStringLiteral("autosave-*.vantelio")}, QDir::Files)) {
        // Only the last suffix is dropped, which pairs each autosave with its lock:
        // autosave-4711.vantelio gives autosave-4711 and then autosave-4711.lock.
        const QString base = left.absolutePath() + QLatin1Char('/') + left.completeBaseName();
        if (left.absoluteFilePath() == autosavePath()) {
            continue;
        }
        // Its instance is alive where its lock is held.
        QLockFile lock(base + QStringLiteral(".lock"));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            continue;
        }
        QFile file(left.absoluteFilePath());
        const QByteArray bytes =
            file.open(QIODevice::ReadOnly) ? file.read(kMaxProjectBytes + 1) : QByteArray();
        file.close();
        const auto read = ReadProject(bytes);
        const QString when =
            QLocale(QLocale::Italian).toString(left.lastModified(), QStringLiteral("d MMMM yyyy, HH:mm"));
        // A file that does not read as a project is passed over without a question, but it still
        // counts as the one handled at this start and is removed below, as is one the user
        // declines.
        if (std::holds_alternative<Project>(read) &&
            AskToRestore(
                QStringLiteral("Vantelio si è chiuso senza salvare le modifiche del %1. Vuoi riaprire il "
                               "progetto com'era?")
                    .arg(when))) {
            // The empty path marks the project as not saved anywhere, so a later save asks for a
            // name.
            showProject(std::get<Project>(read), QString());
        }
        QFile::remove(left.absoluteFilePath());
        lock.unlock();
        break;  // one at start; the others wait for the next
    }
}

Project ProjectCommands::current() const {
    Project project;
    project.fields = m_session.fields();
    project.parts = m_session.parts();
    // Waveforms belong to the project only while their window is open and a run is shown; closing
    // the window therefore counts as a change.
    if (const RunRecord& run = m_session.shown().run(); run && m_runs.waveformWindow() != nullptr) {
        const WaveformWindow* window = m_runs.waveformWindow();
        ProjectWaveforms waveforms;
        // Only the field texts of a run are kept, not its computed samples. showProject() runs
        // them again, which keeps the file small but makes opening take as long as the runs.
        waveforms.run = Texts(run->fieldTexts);
        waveforms.threshold = window->threshold();
        waveforms.view = m_session.shown().view();
        waveforms.cursors = m_session.shown().cursorSeconds();
        for (const ReferenceTrace& reference : m_session.shown().references()) {
            waveforms.references.push_back(Texts(reference.run->fieldTexts));
        }
        waveforms.exactCurve = window->exactFigures()->exactCurveBox()->isChecked();
        project.waveforms = waveforms;
    }
    if (const DesignCurveWindow* curve = m_runs.designCurveWindow()) {
        // The box index is cast straight to SweptValue, and back in showProject(), so the order of
        // the box's entries must match the enum. The limits and points are kept as typed text,
        // even if they are not valid numbers.
        project.curve = ProjectCurve{
            static_cast<SweptValue>(curve->parameterBox()->currentIndex()), curve->fromField()->text(),
            curve->toField()->text(), curve->pointsField()->text(),
            curve->scaleBox()->currentIndex() == 1 ? SweepScale::Logarithmic : SweepScale::Linear};
    }
    return project;
}

bool ProjectCommands::modified() const {
    // Comparing whole projects rather than keeping a flag means that an edit typed and then taken
    // back leaves nothing to save.
    return ProjectJson(current()) != m_saved;
}

void ProjectCommands::updateCaption() {
    m_window->setWindowTitle(m_path.isEmpty() ? QStringLiteral("Vantelio")
                                              : QStringLiteral("Vantelio - %1[*]").arg(FileName(m_path)));
    // Qt expects the [*] placeholder in the title of a window marked as modified. The title
    // without a path has none, so the mark is set only when there is a path.
    m_window->setWindowModified(!m_path.isEmpty() && modified());
}

bool ProjectCommands::confirmDiscard() {
    if (!modified()) {
        return true;
    }
    const QString name =
        m_path.isEmpty() ? QStringLiteral("il progetto") : QStringLiteral("\"%1\"").arg(FileName(m_path));
    switch (AskToSave(QStringLiteral("Le modifiche a %1 non sono salvate. Vuoi salvarle?").arg(name))) {
        case SaveAnswer::Save:
            // A cancelled file dialog or a failed write returns false, so the caller stops and the
            // changes stay in the session.
            return save();
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Cancel:
            break;
    }
    return false;
}

void ProjectCommands::newProject() {
    if (!confirmDiscard()) {
        return;
    }
    // Work in progress is stopped first, so that no run or sweep finishes into the fields and
    // windows replaced below.
    m_runs.cancelAndWait();
    m_session.sweep().stopAndWait();
    if (WaveformWindow* window = m_runs.waveformWindow()) {
        window->close();
    }
    if (DesignCurveWindow* curve = m_runs.designCurveWindow()) {
        curve->close();
    }
    m_session.replaceFields(m_startFields);
    m_session.setParts(PartsChoice{});
    m_path.clear();
    m_saved = m_start;
    updateCaption();
    emit pathChanged();
}

void ProjectCommands::open() {
    const FileChoice choice =
        ChooseOpenFile(m_window, {QStringLiteral("Apri un progetto"), m_path, {kFilter}});
    if (!choice.path.isEmpty()) {
        openPath(choice.path);
    }
}

bool ProjectCommands::openPath(const QString& path) {
    // While the runs of an earlier project are still being computed, a second opening is turned
    // down without a message.
    if (m_opening || !confirmDiscard()) {
        return false;
    }
    const QString name = FileName(path);
    const auto refuse = [&](const QString& why) {
        ShowMessage(QStringLiteral("Il progetto \"%1\" non si apre: %2.").arg(name, why));
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        // A file that is gone also leaves the recent list; the other refusals keep it there, since
        // the file still exists.
        forget(path);
        return refuse(QStringLiteral("il file non esiste più"));
    }
    if (!info.isFile()) {
        return refuse(QStringLiteral("non è un file ordinario"));
    }
    if (info.size() > kMaxProjectBytes) {
        return refuse(
            QStringLiteral("il file è troppo grande per un progetto (più di %1 byte)").arg(kMaxProjectBytes));
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return refuse(file.errorString());
    }
    // The size was checked above, but the file may have grown since. Reading one byte past the
    // limit bounds the memory used and leaves the excess visible in the length.
    const QByteArray bytes = file.read(kMaxProjectBytes + 1);
    const auto read = ReadProject(bytes);
    if (const QString* why = std::get_if<QString>(&read)) {
        return refuse(*why);
    }
    // What runs or sweeps now stops first.
    m_runs.cancelAndWait();
    m_session.sweep().stopAndWait();
    showProject(std::get<Project>(read), path);
    // True means the project was accepted. If it has waveforms, its runs may still be going on and
    // the session changes when they finish.
    return true;
}

void ProjectCommands::showProject(const Project& project, const QString& path) {
    // The project and path are captured by value because this can run after showProject() has
    // returned, when the caller's objects are gone.
    const auto apply = [this, project, path](std::vector<RunRecord> runs) {
        m_session.replaceFields(project.fields);
        m_session.setParts(project.parts);
        if (project.waveforms) {
            m_runs.showOpened(std::move(runs), project.waveforms->cursors, project.waveforms->view,
                              project.waveforms->threshold);
            if (WaveformWindow* window = m_runs.waveformWindow()) {
                window->exactFigures()->exactCurveBox()->setChecked(project.waveforms->exactCurve);
            }
        } else if (WaveformWindow* window = m_runs.waveformWindow()) {
            window->close();
        }
        if (project.curve && project.waveforms) {
            m_runs.openDesignCurve();
        }
        if (DesignCurveWindow* curve = m_runs.designCurveWindow()) {
            if (project.curve) {
                curve->parameterBox()->setCurrentIndex(static_cast<int>(project.curve->value));
                curve->fromField()->setText(project.curve->from);
                curve->toField()->setText(project.curve->to);
                curve->pointsField()->setText(project.curve->points);
                curve->scaleBox()->setCurrentIndex(project.curve->scale == SweepScale::Logarithmic ? 1 : 0);
            } else {
                curve->close();
            }
        }
        m_path = path;
        if (path.isEmpty()) {
            // Keeping the starting baseline makes the restored work count as modified, and
            // changed() then schedules an autosave under this instance's own name.
            m_saved = m_start;  // brought back from an autosave: not saved anywhere yet
            changed();
        } else {
            // The baseline is the state as the windows now show it, not the bytes of the file, so
            // a file written with other spacing or order does not look modified at once.
            m_saved = ProjectJson(current());
            remember(path);
        }
        updateCaption();
        emit pathChanged();
    };
    if (!project.waveforms) {
        apply({});
        return;
    }
    std::vector<VerificationRun::FieldTexts> texts;
    for (const VerificationTexts& reference : project.waveforms->references) {
        texts.push_back(StdTexts(reference));
    }
    // The main run goes last, after its references: two references give three runs, with the
    // project's own at index 2. The list handed to showOpened() relies on this order.
    texts.push_back(StdTexts(project.waveforms->run));
    m_opening = true;
    m_runs.runInTurn(std::move(texts), [this, apply](std::optional<std::vector<RunRecord>> runs) {
        m_opening = false;
        // Without results nothing is applied, so the session, the path and the baseline stay as
        // they were before the opening.
        if (runs) {
            apply(std::move(*runs));
        }
    });
}

bool ProjectCommands::save() {
    return m_path.isEmpty() ? saveAs() : write(m_path);
}

bool ProjectCommands::saveAs() {
    const QString suggested =
        m_path.isEmpty() ? QDir::home().filePath(QStringLiteral("progetto.vantelio")) : m_path;
    const FileChoice choice =
        ChooseSaveFile(m_window, {QStringLiteral("Salva il progetto"), suggested, {kFilter}});
    return !choice.path.isEmpty() && write(choice.path);
}

bool ProjectCommands::write(const QString& path) {
    // The same bytes are written and kept as the baseline. Path and baseline change only after the
    // write succeeds, so a failed "save as" leaves the project tied to its former file.
    const QByteArray bytes = ProjectJson(current());
    if (const std::optional<QString> failure = WriteBytes(path, bytes)) {
        ShowMessage(*failure);
        return false;
    }
    m_path = path;
    m_saved = bytes;
    remember(path);
    updateCaption();
    QFile::remove(autosavePath());
    emit pathChanged();
    return true;
}

QStringList ProjectCommands::recentFiles() const {
    return QSettings().value(kRecentKey).toStringList();
}

void ProjectCommands::remember(const QString& path) {
    QStringList files = recentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Removing the path before putting it in front moves a known file to the top instead of
    // listing it twice. With 8 files listed, a new one makes 9 and the oldest drops out. Absolute
    // paths keep one file from appearing under two spellings.
    files.removeAll(absolute);
    files.prepend(absolute);
    while (files.size() > kRecentFiles) {
        files.removeLast();
    }
    QSettings().setValue(kRecentKey, files);
}

void ProjectCommands::forget(const QString& path) {
    QStringList files = recentFiles();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    QSettings().setValue(kRecentKey, files);
}

void ProjectCommands::fillRecentMenu(QMenu* menu) {
    menu->clear();
    const QStringList files = recentFiles();
    for (const QString& file : files) {
        // The path is captured by value because the action outlives this loop. The entry shows
        // only the file name, so the tooltip tells apart files of the same name in different
        // folders.
        menu->addAction(FileName(file), this, [this, file] { openPath(file); })->setToolTip(file);
    }
    menu->menuAction()->setEnabled(!files.isEmpty());
}

}  // namespace vantelio
