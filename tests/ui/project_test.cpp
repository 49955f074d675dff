// Projects: the design saved, the program closed, the file opened: the same runs, references,
// cursors, view, threshold and curve question, to the byte of the data exported; the commands of
// "File", the caption and the question before a changed design goes.

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "ui/common/message_box.h"
#include "ui/common/save_dialog.h"
#include "ui/curve/design_curve_window.h"
#include "ui/waveform/comparison_strip.h"
#include "ui/waveform/exact_figures.h"
#include "waveform_fixture.h"

namespace vantelio {
namespace {

class ProjectTest : public testing::WaveformWindowTest {
  protected:
    void SetUp() override {
        WaveformWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        SetFileChooserForTesting([this](QWidget*, const FileRequest& request) {
            requests << request.caption;
            return FileChoice{chosen, request.filters.value(0)};
        });
        SetSaveQuestionHandler([this](const QString& text) {
            questions << text;
            return answer;
        });
    }
    void TearDown() override {
        SetFileChooserForTesting({});
        SetSaveQuestionHandler({});
        WaveformWindowTest::TearDown();
    }
    // What a user reads and exports of the run shown.
    struct Figures {
        QString maxVo, minVo, fall, rise, cursorA, cursorB, delta;
        QByteArray csv;
        std::size_t references = 0;
        double threshold = 0;
        double viewFrom = 0;
        double viewTo = 0;
    };
    static void ExpectSame(const Figures& a, const Figures& b) {
        EXPECT_EQ(a.maxVo, b.maxVo);
        EXPECT_EQ(a.minVo, b.minVo);
        EXPECT_EQ(a.fall, b.fall);
        EXPECT_EQ(a.rise, b.rise);
        EXPECT_EQ(a.cursorA, b.cursorA);
        EXPECT_EQ(a.cursorB, b.cursorB);
        EXPECT_EQ(a.delta, b.delta);
        EXPECT_TRUE(a.csv == b.csv) << a.csv.size() << " against " << b.csv.size() << " bytes";
        EXPECT_EQ(a.references, b.references);
        EXPECT_EQ(a.threshold, b.threshold);
        EXPECT_EQ(a.viewFrom, b.viewFrom);
        EXPECT_EQ(a.viewTo, b.viewTo);
    }
    Figures figures() {
        Figures f;
        f.maxVo = form2()->readOut()->maxVoBox()->text();
        f.minVo = form2()->readOut()->minVoBox()->text();
        f.fall = fall();
        f.rise = rise();
        f.cursorA = form2()->comparisonStrip()->cursorText(0);
        f.cursorB = form2()->comparisonStrip()->cursorText(1);
        f.delta = form2()->comparisonStrip()->cursorText(3);
        const QString saved = chosen;
        chosen = folder.filePath(QStringLiteral("data-%1.csv").arg(++exports));
        form2()->actions()->exportData()->trigger();
        QFile csv(chosen);
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly));
        // Every byte but the line that dates the export.
        for (const QByteArray& line : csv.readAll().split('\n')) {
            if (!line.startsWith("# data: ")) {
                f.csv += line + '\n';
            }
        }
        chosen = saved;
        f.references = form2()->plotView()->references().size();
        f.threshold = form2()->threshold();
        f.viewFrom = form2()->view().from;
        f.viewTo = form2()->view().to;
        return f;
    }
    // Opens the file in the window and waits for its runs.
    void openAndWait(const QString& path) {
        ASSERT_TRUE(window->projects().openPath(path));
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return window->projects().path() == chosen && !window->verification().inProgress(); },
            20000));
    }

    QTemporaryDir folder;
    QString chosen;
    QStringList requests;
    QStringList questions;
    SaveAnswer answer = SaveAnswer::Cancel;
    int exports = 0;
};

// The example with a reference, cursors A and B, a zoom, a threshold and a curve's question,
// saved; the program closed; the file opened in a new one: the same figures, byte for byte.
TEST_F(ProjectTest, ASavedDesignOpensToTheSameFiguresAndData) {
    RunExample();
    QTest::keyClick(form2(), Qt::Key_R, Qt::ControlModifier);
    type("Text13", "2000");
    click("Command2");
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::NoModifier, across(15));
    QTest::mouseClick(plot(), Qt::LeftButton, Qt::ShiftModifier, across(25));
    wheel(50, 2);
    form2()->measurements()->thresholdField()->setText("12");
    form2()->measurements()->thresholdField()->editingFinished();
    QTest::keyClick(form2(), Qt::Key_K, Qt::ControlModifier);
    DesignCurveWindow* curve = window->verification().designCurveWindow();
    ASSERT_NE(curve, nullptr);
    curve->parameterBox()->setCurrentIndex(static_cast<int>(SweptValue::R));
    curve->fromField()->setText("5");
    curve->toField()->setText("20");
    curve->pointsField()->setText("7");
    type("Text9", "33");  // typed after the run: the file keeps the field and the run apart
    const Figures before = figures();
    ASSERT_EQ(before.references, 1u);
    ASSERT_GT(before.viewFrom, 0);

    chosen = folder.filePath("esempio.vantelio");
    ASSERT_TRUE(window->projects().saveAs());
    EXPECT_EQ(window->windowTitle(), "Vantelio - esempio.vantelio[*]");
    EXPECT_FALSE(window->isWindowModified());

    window.reset();
    QApplication::processEvents();
    window = std::make_unique<MainWindow>(state);
    openAndWait(chosen);
    ASSERT_NE(form2(), nullptr);
    ASSERT_NE(form2()->run(), nullptr);
    ExpectSame(figures(), before);
    EXPECT_EQ(text("Text9"), "33");
    EXPECT_EQ(form2()->run()->N, 2000);
    ASSERT_NE(window->verification().designCurveWindow(), nullptr);
    EXPECT_EQ(window->verification().designCurveWindow()->pointsField()->text(), "7");
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(window->projects().recentFiles().value(0), chosen);
}

// The README's example file opens to the example's run, the one "Dati Esempio", "Calcola C" and
// "Grafici" make.
TEST_F(ProjectTest, TheExampleFileOpensToTheExamplesRun) {
    chosen = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/esempio.vantelio");
    openAndWait(chosen);
    ASSERT_NE(form2(), nullptr);
    ASSERT_NE(form2()->run(), nullptr) << messages.join(" | ").toStdString();
    const QStringList opened = {form2()->readOut()->maxVoBox()->text(),
                                form2()->readOut()->minVoBox()->text(), fall(), rise(),
                                form2()->measurements()->fallVerdictLabel()->text()};
    EXPECT_EQ(window->windowTitle(), "Vantelio - esempio.vantelio[*]");
    EXPECT_FALSE(window->isWindowModified());
    ASSERT_NE(window->verification().designCurveWindow(), nullptr);
    EXPECT_EQ(window->verification().designCurveWindow()->pointsField()->text(), "21");
    RunExample();
    EXPECT_EQ(opened,
              (QStringList{form2()->readOut()->maxVoBox()->text(), form2()->readOut()->minVoBox()->text(),
                           fall(), rise(), form2()->measurements()->fallVerdictLabel()->text()}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// A changed design asks once before it goes; "Annulla" keeps it, "Non salvare" lets it go, and
// "Nuovo" is the program's start.
TEST_F(ProjectTest, AChangedDesignAsksBeforeItGoes) {
    EXPECT_FALSE(window->projects().modified());
    window->projects().newProject();
    EXPECT_TRUE(questions.isEmpty());  // nothing to keep
    click("Command3");
    EXPECT_TRUE(window->projects().modified());
    answer = SaveAnswer::Cancel;
    window->projects().newProject();
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(text("Text1"), "10");
    answer = SaveAnswer::Discard;
    window->projects().newProject();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(text("Text1"), "");
    EXPECT_FALSE(window->projects().modified());
    EXPECT_EQ(window->windowTitle(), "Vantelio");
}

// A file that is not a project gets one message naming it and saying why; the design stays.
TEST_F(ProjectTest, ABadFileChangesNothing) {
    RunExample();
    const RunRecord shown = form2()->run();
    const QString path = folder.filePath("rotto.vantelio");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"vantelio-project\", \"version\": 99}");
    file.close();
    answer = SaveAnswer::Discard;
    EXPECT_FALSE(window->projects().openPath(path));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Il progetto \"rotto.vantelio\" non si apre: "))
        << messages[0].toStdString();
    EXPECT_EQ(form2()->run(), shown);
    EXPECT_EQ(text("Text1"), "10");
    // A file of a gigabyte is refused by its size, unread.
    messages.clear();
    const QString huge = folder.filePath("enorme.vantelio");
    QFile big(huge);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64{1} << 30));
    big.close();
    EXPECT_FALSE(window->projects().openPath(huge));
    EXPECT_TRUE(messages.value(0).contains("troppo grande")) << messages.value(0).toStdString();
    EXPECT_EQ(form2()->run(), shown);
    // One that is gone leaves the list of recent files.
    messages.clear();
    EXPECT_FALSE(window->projects().openPath(folder.filePath("sparito.vantelio")));
    EXPECT_TRUE(messages.value(0).contains("non esiste più"));
}

// A run refused while the file opens (a hostile N) leaves the design as it was.
TEST_F(ProjectTest, ARefusedRunWhileOpeningLeavesTheDesign) {
    RunExample();
    chosen = folder.filePath("enorme.vantelio");
    ASSERT_TRUE(window->projects().saveAs());
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.replace("\"N\": \"1000\"", "\"N\": \"2147483647\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    type("Text1", "12");
    const RunRecord shown = form2()->run();
    answer = SaveAnswer::Discard;
    ASSERT_TRUE(window->projects().openPath(chosen));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window->verification().inProgress(); }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_EQ(form2()->run(), shown);
    EXPECT_EQ(text("Text1"), "12");
}

// "Apri" during a run stops the run first; "Annulla" while the file's runs are made leaves the
// design as it was.
TEST_F(ProjectTest, OpeningStopsARunAndAnnullaLeavesTheDesign) {
    RunExample();
    const QString example = folder.filePath("esempio.vantelio");
    chosen = example;
    ASSERT_TRUE(window->projects().saveAs());
    // A slow run: C = 1e7 nF, 10000 periods of 10000 samples.
    type("Text10", "1E7");
    type("Text13", "10000");
    type("Text15", "10000");
    const QString slow = folder.filePath("lento.vantelio");
    click("Command2");
    chosen = slow;
    ASSERT_TRUE(window->projects().saveAs());

    QTest::mouseClick(window->runButton(), Qt::LeftButton);
    ASSERT_TRUE(window->verification().inProgress());
    chosen = example;
    answer = SaveAnswer::Discard;
    openAndWait(example);
    EXPECT_EQ(form2()->run()->N, 1000);
    EXPECT_EQ(text("Text10"), "2.171E-01");

    const RunRecord shown = form2()->run();
    ASSERT_TRUE(window->projects().openPath(slow));
    ASSERT_TRUE(window->verification().inProgress());
    window->verification().cancel();
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    QApplication::processEvents();
    EXPECT_EQ(form2()->run(), shown);
    EXPECT_EQ(text("Text10"), "2.171E-01");
    EXPECT_EQ(window->projects().path(), example);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// What a killed instance leaves: its autosave and a lock whose process is gone. The next start
// offers it; "Riapri" brings the design back, its runs made again, unsaved; the files go.
TEST_F(ProjectTest, AnAutosaveLeftByAKilledInstanceIsOfferedAndRestored) {
    RunExample();
    QTest::keyClick(form2(), Qt::Key_R, Qt::ControlModifier);
    type("Text13", "3000");
    click("Command2");
    type("Text1", "12");
    window->projects().autosave();
    const QString own = window->projects().autosavePath();
    ASSERT_TRUE(QFileInfo::exists(own));

    // A process that ran and is gone.
    QProcess gone;
    gone.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(gone.waitForStarted(5000));
    const qint64 pid = gone.processId();
    gone.kill();
    ASSERT_TRUE(gone.waitForFinished(5000));
    const QString base = QFileInfo(own).absolutePath() + QStringLiteral("/autosave-%1").arg(pid);
    ASSERT_TRUE(QFile::copy(own, base + ".vantelio"));
    QFile lock(base + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nvantelio\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();

    window.reset();
    QApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(own));  // a clean end leaves none
    window = std::make_unique<MainWindow>(state);
    QStringList offers;
    SetRestoreQuestionHandler([&](const QString& text) {
        offers << text;
        return true;
    });
    window->projects().offerRestore();
    SetRestoreQuestionHandler({});
    ASSERT_EQ(offers.size(), 1);
    EXPECT_TRUE(offers[0].startsWith("Vantelio si è chiuso senza salvare le modifiche del "))
        << offers[0].toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return form2() != nullptr && form2()->run() != nullptr; }, 10000));
    EXPECT_EQ(text("Text1"), "12");
    EXPECT_EQ(form2()->run()->N, 3000);
    EXPECT_EQ(form2()->plotView()->references().size(), 1u);
    EXPECT_TRUE(window->projects().path().isEmpty());
    EXPECT_TRUE(window->projects().modified());
    EXPECT_FALSE(QFileInfo::exists(base + ".vantelio"));
    // Offered once.
    window->projects().offerRestore();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

// The waveform window has the project's keys and, in its plot's menu, "File" and "Finestra":
// with the main window closed, "Finestra" brings it back.
TEST_F(ProjectTest, EveryWindowHasTheProjectsKeysAndFinestra) {
    window->show();
    RunExample();
    window->close();
    EXPECT_FALSE(window->isVisible());  // only it: the waveform window stays
    ASSERT_NE(form2(), nullptr);
    QMenu* windows = nullptr;
    for (QAction* action : form2()->plotArea()->actions()) {
        if (action->menu() != nullptr && action->text() == "Fi&nestra") {
            windows = action->menu();
        }
    }
    ASSERT_NE(windows, nullptr);
    emit windows->aboutToShow();
    QStringList names;
    for (QAction* action : windows->actions()) {
        names << Spoken(action->text());
        EXPECT_TRUE(action->text().contains(QLatin1Char('&'))) << action->text().toStdString();
    }
    EXPECT_EQ(names, (QStringList{"Vantelio", "Forme d'onda reali", "Curva di progetto",
                                  "Componenti e tolleranze"}));
    EXPECT_FALSE(windows->actions()[2]->isEnabled());  // no curve window yet
    windows->actions()[0]->trigger();
    EXPECT_TRUE(window->isVisible());

    chosen = folder.filePath("dalle-forme.vantelio");
    QTest::keyClick(form2(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(chosen));
    EXPECT_EQ(requests.value(0), "Salva il progetto");

    // The waveform window closed last, over a changed design, asks first: "Annulla" keeps it.
    window->close();
    type("Text1", "11");
    answer = SaveAnswer::Cancel;
    EXPECT_FALSE(form2()->close());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_NE(form2(), nullptr);
}

}  // namespace
}  // namespace vantelio
