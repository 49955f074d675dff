#pragma once

// The project commands of "File": "Nuovo", "Apri...", "Apri recenti", "Salva", "Salva con
// nome..." and "Esci", on the session of the main window. A project is the design as its file
// keeps it (app/project_file.h): the session's fields and goal, what the waveform window shows
// and the design curve's question. Opening reads and checks the whole file first; a file that
// is not a project changes nothing. The runs it showed are made again in turn with the
// progress of a run; "Annulla", or a run refused or stopped, leaves the design on screen as it
// was. The main window's caption names the file, with a mark while the design differs from it,
// and a design with changes is not let go without a question.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

#include "app/project_file.h"

class QMenu;
class QWidget;

namespace vantelio {

class Session;
class VerificationRun;

class ProjectCommands : public QObject {
    Q_OBJECT
  public:
    // window: the main window, whose caption names the project. Takes the session's fields as
    // they are now as the start of "Nuovo".
    ProjectCommands(QWidget* window, Session& session, VerificationRun& runs);
    // A clean end: the autosave and its lock go.
    ~ProjectCommands() override;

    // The design as a project file would keep it now.
    Project current() const;
    // The file of the design, empty before it is saved or opened.
    const QString& path() const { return m_path; }
    // Whether the design differs from its file (from the start state, without one).
    bool modified() const;

    void newProject();
    // The dialog, then openPath.
    void open();
    // Opens the file at path, after the question about the changes; false where nothing opened.
    bool openPath(const QString& path);
    // False where the file was not written (the message says why) or the dialog was cancelled.
    bool save();
    bool saveAs();
    // Before the design goes: true where it may ("Salva" done, "Non salvare", or no changes).
    bool confirmDiscard();
    // The last projects opened or saved, the newest first (8 at most).
    QStringList recentFiles() const;
    // Fills the "Apri recenti" menu with them.
    void fillRecentMenu(QMenu* menu);

    // The changes are kept in an autosave file of this instance's own, in the user's data folder,
    // at most once every kAutosaveMs; a lock file says the instance is alive. Called at start:
    // the autosave of an instance that ended without removing it (a crash, a kill) is offered
    // back, then removed.
    void offerRestore();
    // Writes the autosave now, where the design has changes (and removes it where it has none).
    void autosave();
    // This instance's autosave file.
    QString autosavePath() const;
    static constexpr int kAutosaveMs = 2000;

  signals:
    void pathChanged();

  private:
    void updateCaption();
    // A change: the caption, and the autosave within kAutosaveMs.
    void changed();
    void remember(const QString& path);
    void forget(const QString& path);
    // The texts of the project's runs are in the fields' form; made, they are shown.
    // path: the file it came from; empty for an autosave brought back, which stays unsaved.
    void showProject(const Project& project, const QString& path);
    bool write(const QString& path);

    QWidget* m_window;
    Session& m_session;
    VerificationRun& m_runs;
    QByteArray m_start;  // the start state's file, for "Nuovo" and the mark of changes
    SessionFields m_startFields;
    QString m_path;
    QByteArray m_saved;  // what the file holds, as far as the program wrote or read it
    bool m_opening = false;
    QTimer m_autosave;
    std::unique_ptr<QLockFile> m_alive;  // this instance's lock, beside its autosave
};

}  // namespace vantelio
