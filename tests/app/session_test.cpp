#include "app/session.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/design/capacitor_design.h"
#include "core/fields/circuit_state.h"

namespace vantelio {
namespace {

DesignTexts Designed(Session& session) {
    CircuitState state;
    const std::array<std::string, kDesignFieldCount> texts = session.designTexts();
    const DesignOutcome outcome = DesignCapacitor(state, ViewsOf(texts), ",", [](std::string_view) {});
    EXPECT_EQ(outcome.status, DesignStatus::Done);
    return outcome.texts;
}

// What the program writes into the fields is one step each, taken back and redone whole: the
// texts, their colour, the design's result and its goal.
TEST(Session, EachWriteOfTheProgramIsOneUndoStep) {
    Session session;
    session.typeVerification(VerificationField::Capacitance, QStringLiteral("1"));
    session.fillExample();
    session.applyDesign(Designed(session));
    ASSERT_TRUE(session.goal());
    EXPECT_EQ(session.goal()->onTimeShare, 10);
    EXPECT_FALSE(session.goalStale());
    EXPECT_EQ(session.designResult().toStdString(), "2,17E-01");
    EXPECT_EQ(session.verification(VerificationField::Capacitance).text, "2.171E-01");
    EXPECT_TRUE(session.verification(VerificationField::Capacitance).blue);
    session.writeVerification(VerificationField::Capacitance, QStringLiteral("2.200E-01"),
                              QStringLiteral("Usa"));
    EXPECT_EQ(session.undoStack().count(), 3);
    EXPECT_EQ(session.undoStack().undoText(), "Usa");

    QSignalSpy fields(&session, &Session::verificationFieldChanged);
    session.undoStack().undo();
    EXPECT_EQ(session.verification(VerificationField::Capacitance).text, "2.171E-01");
    EXPECT_GE(fields.count(), 1);
    session.undoStack().undo();  // before "Calcola C": no goal, the C typed, black
    EXPECT_FALSE(session.goal());
    EXPECT_EQ(session.designResult(), "");
    EXPECT_EQ(session.verification(VerificationField::Capacitance).text, "1");
    EXPECT_FALSE(session.verification(VerificationField::Capacitance).blue);
    session.undoStack().undo();  // before "Dati Esempio"
    EXPECT_EQ(session.designText(DesignField::Amplitude), "");
    session.undoStack().redo();
    session.undoStack().redo();
    EXPECT_TRUE(session.goal());
    EXPECT_EQ(session.verification(VerificationField::Capacitance).text, "2.171E-01");
    EXPECT_TRUE(session.verification(VerificationField::Capacitance).blue);
    // A write that changes nothing is no step.
    session.fillExample();
    EXPECT_EQ(session.undoStack().count(), 3);
}

// The goal goes out of date when its share of ton or its level is edited, or "Dati Esempio"
// fills them, and is current again with the next "Calcola C", which numbers it anew.
TEST(Session, TheGoalIsOutOfDateAfterAnEditOfItsFields) {
    Session session;
    session.fillExample();
    EXPECT_FALSE(session.goalStale());  // no goal yet
    session.applyDesign(Designed(session));
    const int first = session.goalSerial();
    QSignalSpy goal(&session, &Session::goalChanged);
    session.typeDesign(DesignField::Amplitude, QStringLiteral("5"));
    EXPECT_FALSE(session.goalStale());
    EXPECT_EQ(goal.count(), 0);
    session.typeDesign(DesignField::LevelPercent, QStringLiteral("20"));
    EXPECT_TRUE(session.goalStale());
    EXPECT_EQ(goal.count(), 1);
    session.applyDesign(Designed(session));
    EXPECT_FALSE(session.goalStale());
    EXPECT_EQ(session.goal()->levelPercent, 20);
    EXPECT_NE(session.goalSerial(), first);
    session.fillExample();
    EXPECT_TRUE(session.goalStale());
    session.undoStack().undo();
    EXPECT_FALSE(session.goalStale());
    // A run taking a field turns it black, and says so even where it was.
    QSignalSpy taken(&session, &Session::verificationFieldChanged);
    session.markTaken(VerificationField::Amplitude);
    session.markTaken(VerificationField::Amplitude);
    EXPECT_EQ(taken.count(), 2);
    EXPECT_FALSE(session.verification(VerificationField::Amplitude).blue);
}

}  // namespace
}  // namespace vantelio
