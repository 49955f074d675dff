/*
 * Checks that ProjectJson and ReadProject are each other's inverse, that a version 1 file still
 * opens, and that unusable input is refused with a fitting message. ReadProject returns either a
 * Project or a QString with the reason, so each test first asserts which of the two it holds.
 * Example supplies the one full project from which the tests start; Edited changes its JSON at one
 * place, so that a refusal can be put down to that change.
 */
#include "app/project_file.h"

#include <gtest/gtest.h>

#include <functional>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "same_bits.h"

namespace vantelio {
namespace {

// Sets the goal, the waveforms and the curve, which are all optional, so that the round trip
// passes through each of them.
Project Example() {
    Project project;
    SessionFields& fields = project.fields;
    fields.design = {"10", "50", "10", "10", "10", "10"};
    // One text for each verification field, in index order. The loop below runs to
    // kVerificationFieldCount, so a further field needs a further text here.
    const char* texts[] = {"10", "50", "10", "10", "0", "2.171E-01", "1000", "10", "1000"};
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        // Only the sixth field is blue, so a flag that is lost or lands on another field shows up.
        fields.verification[k] = {QString::fromLatin1(texts[k]), k == 5};
    }
    fields.designResult = "C = 2.171E-01 nF";
    DesignTarget goal;
    goal.E = 10;
    goal.D = 0.5;
    goal.f = 1e4;
    goal.R = 1e4;
    goal.C = 0.1 + 0.2;  // a double with no short decimal form
    goal.onTimeShare = 10;
    goal.levelPercent = 10;
    fields.goal = goal;
    fields.goalStale = true;
    ProjectWaveforms waveforms;
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        waveforms.run[k] = fields.verification[k].text;
    }
    waveforms.threshold = 12.5;
    waveforms.view = {12.25, 40};
    // One cursor placed and one absent: the absent one must come back empty, not as time 0. A
    // third of 1e-4 has no finite decimal form, which puts the written digits to the test.
    waveforms.cursors = {1.0 / 3 * 1e-4, std::nullopt};
    VerificationTexts reference = waveforms.run;
    // Makes the first reference differ from the run, so that the comparison of the lists also
    // notices two references that change places.
    reference[6] = "2000";
    waveforms.references = {reference, waveforms.run};
    waveforms.exactCurve = true;
    project.waveforms = waveforms;
    project.curve = ProjectCurve{SweptValue::Rs, "0", "5", "21", SweepScale::Logarithmic};
    project.parts.series = {true, false, true, false, false, true};
    project.parts.tolerances = {"7", "0.5", "2"};
    project.parts.normal = true;
    project.parts.draws = "5000";
    project.parts.seed = "42";
    return project;
}

// Everything a project holds comes back as it was written, the doubles to their bits.
TEST(ProjectFile, ReadsBackWhatItWrote) {
    const Project written = Example();
    const auto read = ReadProject(ProjectJson(written));
    // The text after << is evaluated only on failure, when the variant holds the QString, so this
    // std::get does not throw on a good read.
    ASSERT_TRUE(std::holds_alternative<Project>(read)) << std::get<QString>(read).toStdString();
    const Project& project = std::get<Project>(read);
    EXPECT_EQ(project.fields.design, written.fields.design);
    for (std::size_t k = 0; k < kVerificationFieldCount; ++k) {
        EXPECT_EQ(project.fields.verification[k].text, written.fields.verification[k].text);
        EXPECT_EQ(project.fields.verification[k].blue, written.fields.verification[k].blue);
    }
    EXPECT_EQ(project.fields.designResult, written.fields.designResult);
    ASSERT_TRUE(project.fields.goal);
    // 0.1 + 0.2 is 0.30000000000000004. Written with 15 significant digits it would come back as
    // 0.3, which is a different double, and this line would fail.
    EXPECT_TRUE(testing::SameBits(project.fields.goal->C, written.fields.goal->C));
    EXPECT_EQ(project.fields.goal->levelPercent, 10);
    EXPECT_TRUE(project.fields.goalStale);
    ASSERT_TRUE(project.waveforms);
    EXPECT_EQ(project.waveforms->run, written.waveforms->run);
    EXPECT_EQ(project.waveforms->threshold, 12.5);
    // 12.25 is exact in binary, so plain equality is enough here, as it is for 12.5 above.
    EXPECT_EQ(project.waveforms->view.from, 12.25);
    ASSERT_TRUE(project.waveforms->cursors[0]);
    EXPECT_TRUE(testing::SameBits(*project.waveforms->cursors[0], *written.waveforms->cursors[0]));
    EXPECT_FALSE(project.waveforms->cursors[1]);
    EXPECT_EQ(project.waveforms->references, written.waveforms->references);
    EXPECT_TRUE(project.waveforms->exactCurve);
    ASSERT_TRUE(project.curve);
    EXPECT_EQ(project.curve->value, SweptValue::Rs);
    EXPECT_EQ(project.curve->points, "21");
    EXPECT_EQ(project.curve->scale, SweepScale::Logarithmic);
    EXPECT_EQ(project.parts, written.parts);

    // Without a goal, a run shown or a curve.
    Project bare = written;
    // Absent parts must read back as absent, not as blocks filled with defaults.
    bare.fields.goal.reset();
    bare.waveforms.reset();
    bare.curve.reset();
    const auto plain = ReadProject(ProjectJson(bare));
    ASSERT_TRUE(std::holds_alternative<Project>(plain));
    EXPECT_FALSE(std::get<Project>(plain).fields.goal);
    EXPECT_FALSE(std::get<Project>(plain).waveforms);
    EXPECT_FALSE(std::get<Project>(plain).curve);
}

// A file of the first version, before "Componenti e tolleranze", opens with its defaults.
TEST(ProjectFile, AnOlderVersionOpensWithTheDefaultsOfWhatItLacks) {
    // Starts from today's JSON and takes it back to version 1: the number is lowered and the block
    // that version did not have is removed.
    QJsonObject root = QJsonDocument::fromJson(ProjectJson(Example())).object();
    root["version"] = 1;
    root.remove("parts");
    const auto read = ReadProject(QJsonDocument(root).toJson());
    ASSERT_TRUE(std::holds_alternative<Project>(read)) << std::get<QString>(read).toStdString();
    EXPECT_EQ(std::get<Project>(read).parts, PartsChoice{});
    // The parts that the older file does have must still be read, not replaced by defaults along
    // with the missing one.
    EXPECT_EQ(std::get<Project>(read).fields.designResult, Example().fields.designResult);
}

// A file changed at one place.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit) {
    // Each call builds its own JSON, so the edits of different cases never add up.
    QJsonObject root = QJsonDocument::fromJson(ProjectJson(Example())).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// Anything but a project of this program gets one sentence that says what is wrong.
TEST(ProjectFile, RefusesWhatIsNotAProjectSayingWhy) {
    const QByteArray good = ProjectJson(Example());
    const struct {
        const char* what;
        QByteArray bytes;
        // A fragment of the expected message, not the whole sentence, so the rest of the wording
        // can change without breaking the test.
        const char* says;
    } cases[] = {
        {"empty", "", "vuoto"},
        {"blank", " \n\t ", "vuoto"},
        {"truncated", good.left(good.size() / 2), "non è un progetto leggibile"},
        {"not JSON", "Vantelio!", "non è un progetto leggibile"},
        {"an array", "[1, 2, 3]", "non è un progetto di Vantelio"},
        {"another program's JSON", R"({"name": "package", "version": 1})", "non è un progetto di Vantelio"},
        {"a newer version", Edited([](QJsonObject& o) { o["version"] = kProjectVersion + 1; }),
         "più recente"},
        {"a version that is no number", Edited([](QJsonObject& o) { o["version"] = "1"; }), "versione"},
        {"a field that is a number", Edited([](QJsonObject& o) {
             // toObject returns a copy, so the changed block has to be assigned back to the root.
             // Without that the file would stay valid and the case would fail. The nested edits
             // below do the same.
             QJsonObject design = o["design"].toObject();
             // The value is the one Example has, 10, but as a number: the type alone must be
             // enough for a refusal.
             design["E"] = 10;
             o["design"] = design;
         }),
         "\"E\" non è un testo"},
        {"a missing block", Edited([](QJsonObject& o) { o.remove("verification"); }),
         "\"verification\" non è un oggetto"},
        {"a text of a million characters",
         Edited([](QJsonObject& o) { o["designResult"] = QString(1000000, 'x'); }), "troppo lungo"},
        {"a goal that is no number", Edited([](QJsonObject& o) {
             QJsonObject goal = o["goal"].toObject();
             // The reverse case: a text that could be read as a number is not converted.
             goal["C"] = "0.2";
             o["goal"] = goal;
         }),
         "\"C\" non è un numero"},
        {"a view outside the axis", Edited([](QJsonObject& o) {
             QJsonObject shown = o["waveforms"].toObject();
             // Both ends lie between 0 and 100, but the start comes after the end, so checking
             // each end against the axis would not catch it.
             shown["view"] = QJsonArray{50, 20};
             o["waveforms"] = shown;
         }),
         "\"view\""},
        {"too many references", Edited([](QJsonObject& o) {
             QJsonObject shown = o["waveforms"].toObject();
             QJsonArray many;
             // Counts up to and including kMaxReferences, which makes one more than allowed. Each
             // entry is a copy of the valid run, so only their number is wrong.
             for (int k = 0; k <= kMaxReferences; ++k) {
                 many.append(shown["run"]);
             }
             shown["references"] = many;
             o["waveforms"] = shown;
         }),
         "al massimo"},
        {"an unknown parameter", Edited([](QJsonObject& o) {
             QJsonObject curve = o["curve"].toObject();
             curve["parameter"] = "L";
             o["curve"] = curve;
         }),
         "\"parameter\""},
        {"an unknown series", Edited([](QJsonObject& o) {
             QJsonObject parts = o["parts"].toObject();
             // E12 is a standard series of preferred values and E7 is not: one unknown name
             // refuses the file even when it follows a good one.
             parts["series"] = QJsonArray{"E12", "E7"};
             o["parts"] = parts;
         }),
         "\"series\""},
        {"deeply nested arrays", QByteArray(100000, '[') + QByteArray(100000, ']'), "non è un progetto"},
        {"more than the largest project", QByteArray(kMaxProjectBytes + 1, ' '), "troppo grande"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure below, since all cases share the same lines.
        SCOPED_TRACE(c.what);
        const auto read = ReadProject(c.bytes);
        // Ends the whole test if a file is accepted, so the cases after it do not run; going on
        // would make std::get throw.
        ASSERT_TRUE(std::holds_alternative<QString>(read));
        // The fragments hold accented letters such as "è", so they are decoded as UTF-8 before the
        // search.
        EXPECT_TRUE(std::get<QString>(read).contains(QString::fromUtf8(c.says)))
            << std::get<QString>(read).toStdString();
    }
}

}  // namespace
}  // namespace vantelio
