/*
 * Drives a real main window with simulated clicks and keys and checks what the user would see:
 * geometry, colours, texts, messages, focus and undo. The usual path is "Command3" to fill the
 * design fields, "Command1" to read them into the state and write the result label and the blue
 * copies, then "Command2" or Enter to start a run. The fixture gives each test a new state and
 * window, records messages, and lets a click return only when its run has ended. Tests that depend
 * on keyboard focus must first show and activate the window. Style, message handler and decimal
 * separator belong to the whole process, so a change to them outlives the window unless it is put
 * back.
 */
#include <QFontInfo>
#include <QFontMetrics>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QStyleFactory>
#include <QTimer>
#include <map>

#include "gui_fixture.h"
#include "ui/common/look.h"
#include "ui/common/twips.h"

namespace vantelio {
namespace {

using testing::Child;

using testing::ExpectLaidOut;
using testing::MainWindowTest;

// The order matters: CalcolaCWritesTheDesignInBlue compares entry k with entry k of its own value
// list, so "Text10", the capacitance, has to stay fourth.
const char* const kVerificationCopies[] = {"Text7", "Text12", "Text8", "Text10", "Text9"};

// Walks the layout table and compares each row with the live widget, so a control added to the
// table is checked without a change here.
TEST_F(MainWindowTest, ControlsAsTheDesignerLaidThemOut) {
    EXPECT_EQ(window->windowTitle(), "Vantelio");
    // The designer's client area, under the menu bar.
    EXPECT_EQ(window->form()->size(), QSize(1066, 570));
    EXPECT_EQ(window->size(), QSize(1066, 570 + window->menuBar()->sizeHint().height()));
    // The window has not been shown, so its layout may still be pending; activating it gives the
    // menu bar and the scroll area their final places before they are read.
    window->layout()->activate();
    const QWidget* scroll = window->findChild<QWidget*>(QStringLiteral("formScroll"));
    ASSERT_NE(scroll, nullptr);
    // QRect::bottom() is the last row inside the rectangle: a bar 22 pixels high at y 0 has its
    // bottom at 21, and the scroll area starts at 22.
    EXPECT_EQ(scroll->y(), window->menuBar()->geometry().bottom() + 1);
    for (const ControlLayout<MainWindowRole>& control : MainWindowControls()) {
        SCOPED_TRACE(control.name);
        QWidget* widget = ExpectLaidOut(window.get(), control);
        ASSERT_NE(widget, nullptr);
        const QString text = QString::fromUtf8(control.text);
        if (auto* label = qobject_cast<QLabel*>(widget); label && control.kind == ControlKind::Label) {
            EXPECT_EQ(label->text(), text);
            EXPECT_TRUE(label->autoFillBackground());
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(edit->text(), text);
            // The mask drops the vertical bits, which a line edit's alignment also carries and
            // which would make a plain comparison fail.
            EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            EXPECT_EQ(TextColour(edit), QColor(0, 0, 0));
            EXPECT_EQ(edit->palette().color(QPalette::Base),
                      control.look == Look::Design ? QColor(192, 192, 255) : QColor(255, 192, 192));
            EXPECT_FALSE(edit->accessibleName().isEmpty());
            // QLineEdit stops at 32767 characters by default, so this holds only if the limit has
            // been raised.
            EXPECT_GT(edit->maxLength(), 40000);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), text);
        }
    }
    // Start texts of the verification block, and the accessible names of the fields.
    EXPECT_EQ(text("Text13"), "1000");
    EXPECT_EQ(text("Text14"), "10");
    EXPECT_EQ(text("Text15"), "1000");
    EXPECT_EQ(text("Text11"), "0");
    EXPECT_EQ(box("Text1")->accessibleName(), "E [V]");
    EXPECT_EQ(box("Text10")->accessibleName(), "C [nF]");
    EXPECT_EQ(box("Text11")->accessibleName(), "Rs [kohm]");
    EXPECT_EQ(label("Label25")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(label("Label67")->palette().color(QPalette::Window), QColor(192, 255, 255));
    EXPECT_EQ(label("Label25")->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_EQ(label("Label25")->frameShadow(), QFrame::Sunken);
}

// The form keeps its layout whatever the window's size: the window is made larger than the 1066 by
// 570 form, then smaller, and the direct children must stay where they were.
TEST_F(MainWindowTest, ResizingMovesNothing) {
    window->show();
    std::map<QString, QRect> before;
    // Geometries are stored under the object name, so direct children need distinct names; two
    // with the same name would share one entry.
    for (QWidget* child : window->form()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        before[child->objectName()] = child->geometry();
    }
    window->resize(1500, 900);
    QApplication::processEvents();
    window->resize(400, 300);
    QApplication::processEvents();
    // Guards against an empty or short list, with which the comparison below would pass without
    // checking much.
    ASSERT_GT(before.size(), 60u);
    for (QWidget* child : window->form()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        EXPECT_EQ(child->geometry(), before[child->objectName()]) << child->objectName().toStdString();
    }
    EXPECT_TRUE(label("Label66")->isVisible());
}

TEST_F(MainWindowTest, PictureShowsTheCircuitClippedFromTheTopLeft) {
    auto* picture = label("Picture1");
    ASSERT_FALSE(picture->pixmap().isNull());
    // This is the pixmap's own size, not the label's. With the top left alignment below, a label
    // with less room cuts the right and bottom edges.
    EXPECT_EQ(picture->pixmap().size(), QSize(361, 207));
    EXPECT_EQ(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(picture->frameShadow(), QFrame::Sunken);
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(window->windowIcon().availableSizes().contains(QSize(32, 32)));
}

TEST_F(MainWindowTest, FontsResolveToAFaceThatFitsEveryText) {
    for (const ControlLayout<MainWindowRole>& control : MainWindowControls()) {
        if (control.kind != ControlKind::Label && control.kind != ControlKind::Button) {
            continue;
        }
        SCOPED_TRACE(control.name);
        QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(control.name));
        // QFontInfo describes the face the system really matched, while the QFont would only
        // repeat the family asked for.
        const QFontInfo info(widget->font());
        EXPECT_EQ(info.family(), "Liberation Sans");  // not the wide default face
        const QFontMetrics metrics(widget->font());
        const QString text = QString::fromUtf8(control.text);
        QRect room = widget->contentsRect();
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->indent() > 0) {
            // The indent is taken off both sides to leave an even margin: a label 100 pixels wide
            // inside its frame with an indent of 4 has 92 left for the text.
            room.adjust(label->indent(), 0, -label->indent(), 0);
        }
        if (control.kind == ControlKind::Button) {
            room.adjust(3, 3, -3, -3);
        }
        EXPECT_LE(metrics.horizontalAdvance(text), room.width()) << text.toStdString();
        // The line height includes room for ascenders and descenders that a text may not fill, so
        // two pixels of excess are accepted: a height of 15 passes in a room of 13.
        EXPECT_LE(metrics.height(), room.height() + 2) << text.toStdString();
    }
    const QFontInfo title(label("Label2")->font());
    EXPECT_NEAR(title.pointSizeF(), 18, 0.5);
    EXPECT_TRUE(title.bold());
    EXPECT_FALSE(QFontInfo(label("Label67")->font()).bold());
}

TEST_F(MainWindowTest, ButtonsShowTheirFaceColourUnderEveryStyle) {
    for (const QString& styleName : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
        SCOPED_TRACE(styleName.toStdString());
        // QApplication::setStyle takes ownership of the style, so it is not deleted here.
        QStyle* style = QStyleFactory::create(styleName);
        ASSERT_NE(style, nullptr);
        QApplication::setStyle(style);
        // Built after the style is set, so that its buttons are created and coloured under the
        // style being tested.
        MainWindow fresh(state);
        fresh.show();
        const std::pair<const char*, QColor> buttons[] = {{"Command1", QColor(192, 192, 255)},
                                                          {"Command2", QColor(255, 192, 192)},
                                                          {"Command3", QColor(192, 192, 255)}};
        for (const auto& [name, face] : buttons) {
            auto* button = fresh.findChild<QPushButton*>(QString::fromLatin1(name));
            // Grabbing paints the button into an image, so the test sees the colour really drawn
            // and not the one in the palette. In a button 120 pixels wide the sample is taken at x
            // 14, halfway down.
            const QImage image = button->grab().toImage();
            // Away from the caption, inside the border.
            EXPECT_EQ(QColor(image.pixel(image.width() / 12 + 4, image.height() / 2)), face) << name;
        }
    }
    // The application outlives this test, so a style left behind would change the look for the
    // tests that run after it in the same process.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

TEST_F(MainWindowTest, ExampleDataFillsSevenFieldsAndNothingElse) {
    // Puts marks in places the button must overwrite ("Text1") and in others it must leave alone:
    // a text, a colour and a result label. The second click shows that repeating it changes
    // nothing more.
    type("Text1", "999");
    type("Text7", "abc");
    SetTextColour(box("Text8"), colours::kBlueText);
    label("Label25")->setText("x");
    click("Command3");
    click("Command3");
    const std::pair<const char*, const char*> expected[] = {{"Text1", "10"}, {"Text2", "50"}, {"Text3", "10"},
                                                            {"Text4", "10"}, {"Text5", "10"}, {"Text6", "10"},
                                                            {"Text11", "0"}};
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(text(name), value) << name;
    }
    EXPECT_EQ(text("Text7"), "abc");
    EXPECT_EQ(text("Text13"), "1000");
    EXPECT_EQ(TextColour(box("Text8")), colours::kBlueText);
    EXPECT_EQ(label("Label25")->text(), "x");
    // The fields alone were filled. E would be 10 here if the click had also read them into the
    // state.
    EXPECT_EQ(state.E, 0);  // the design is not run
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(MainWindowTest, CalcolaCWritesTheDesignInBlue) {
    for (const QString& separator : {QStringLiteral(","), QStringLiteral(".")}) {
        SCOPED_TRACE(separator.toStdString());
        // Set after the window was built, so the separator has to be looked up when the result is
        // written and not kept from construction.
        SetDecimalSeparatorForTesting(separator);
        click("Command3");
        click("Command1");
        EXPECT_TRUE(messages.isEmpty());
        // The label follows the chosen separator and shows two decimals; the verification copies
        // below keep the point and three decimals under both separators.
        EXPECT_EQ(label("Label25")->text(), separator == "," ? "2,17E-01" : "2.17E-01");
        const char* values[] = {"1.000E+01", "1.000E+01", "5.000E+01", "2.171E-01", "1.000E+01"};
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(text(kVerificationCopies[k]), values[k]) << kVerificationCopies[k];
            EXPECT_EQ(TextColour(box(kVerificationCopies[k])), QColor(0, 0, 255));
        }
        EXPECT_EQ(text("Text11"), "0");
        EXPECT_EQ(text("Text13"), "1000");
    }
}

TEST_F(MainWindowTest, ValidationComesBeforeAnyRangeCheck) {
    click("Command3");
    // Two faults at once, a zero in "Text1" and an empty "Text6". The single message must be the
    // one about the empty field, which shows that missing values are looked for first.
    type("Text1", "0");
    box("Text6")->clear();
    click("Command1");
    EXPECT_EQ(messages, QStringList{"Hai dimenticato di scrivere il valore di R in kohm"});
    EXPECT_TRUE(label("Label25")->text().isEmpty());
}

TEST_F(MainWindowTest, ARangeFailureChangesNoOutput) {
    click("Command3");
    click("Command1");
    type("Text3", "0");
    // Typed along with the bad frequency to tell the stages apart: 20 reaches the state, while the
    // outputs still show the design made with 10.
    type("Text1", "20");
    click("Command1");
    EXPECT_EQ(messages, QStringList{"La frequenza non può essere zero o negativa!"});
    EXPECT_EQ(label("Label25")->text(), "2,17E-01");
    EXPECT_EQ(text("Text7"), "1.000E+01");
    EXPECT_EQ(TextColour(box("Text7")), QColor(0, 0, 255));
    // The state takes the new inputs before the range check refuses them, so after a refusal it no
    // longer matches the results on screen.
    EXPECT_EQ(state.E, 20);
    EXPECT_EQ(state.f, 0);
}

TEST_F(MainWindowTest, FocusFollowsTheDesignersOrder) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The keyboard starts in the first design field; Tab then goes the designer's way round.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Text1");
    // Starts with the second stop, because "Text1" already has the focus, and ends with "Text1" to
    // show that the round closes.
    const char* order[] = {"Text3",  "Text4",  "Text6",    "Command1", "Text7",  "Text8",    "Text9",
                           "Text10", "Text12", "Command2", "Text13",   "Text14", "Command3", "Text15",
                           "Text2",  "Text5",  "Text11",   "Picture1", "Text1"};
    for (const char* name : order) {
        // Sent to whichever widget has the focus now, so each step depends on the one before, and
        // one wrong stop throws off those after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), name);
    }
}

// Enter in a design field is "Calcola C", in a verification field "Grafici", and on a focused
// button presses it; while a run goes on it does nothing.
TEST_F(MainWindowTest, EnterComputesRunsAndPresses) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* example = qobject_cast<QPushButton*>(control("Command3"));
    example->setFocus();
    QTest::keyClick(example, Qt::Key_Return);
    EXPECT_EQ(text("Text1"), "10");
    EXPECT_TRUE(label("Label25")->text().isEmpty());
    QTest::keyClick(box("Text1"), Qt::Key_Return);
    // Key presses do not go through the fixture's click(), which waits for a run, so the test
    // handles events itself until the result appears, for two seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !label("Label25")->text().isEmpty(); }, 2000));
    EXPECT_EQ(label("Label25")->text(), "2,17E-01");
    // The keypad's Enter is a different key code from Return and carries its own modifier, so it
    // is tested separately.
    QTest::keyClick(box("Text10"), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->waveformWindow() != nullptr; }, 2000));
    ASSERT_TRUE(testing::FinishRun(window->verification()));
    EXPECT_NE(window->waveformWindow()->run(), nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
}

TEST_F(MainWindowTest, MessageBoxHasTheTextTheTitleAndOneOkButton) {
    // Takes the fixture's recorder away, so that ShowMessage opens a real box.
    SetMessageHandler({});
    bool seen = false;
    // Has to be queued before ShowMessage, which does not return until the box is closed; the
    // timer fires in the box's own event loop.
    QTimer::singleShot(0, [&seen] {
        // Text and a plain "OK", without icons, in every style.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test; "seen" then stays false and the
        // check at the end fails too.
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Vantelio");
        EXPECT_EQ(box->text(), "La frequenza non può essere zero o negativa!");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box->iconPixmap().isNull());
        EXPECT_EQ(box->button(QMessageBox::Ok)->text(), "OK");
        EXPECT_TRUE(box->button(QMessageBox::Ok)->icon().isNull());
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessage(QStringLiteral("La frequenza non può essere zero o negativa!"));
    EXPECT_TRUE(seen);
}

// The dark pixels along a line of an image, in percent.
int DarkShare(const QImage& image, QPoint from, QPoint step, int count) {
    // Counts pixels with a grey value under 64. The division drops the fraction, so 30 dark pixels
    // in 90 give 33; count must be above zero, and the whole line must lie inside the image.
    int dark = 0;
    for (int k = 0; k < count; ++k, from += step) {
        dark += qGray(image.pixel(from)) < 64 ? 1 : 0;
    }
    return 100 * dark / count;
}

TEST_F(MainWindowTest, KeyboardFocusIsVisibleOnEveryControlThatTakesIt) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The picture area: a dotted frame inside its panel, over the picture's edge.
    auto* picture = label("Picture1");
    picture->setFocus(Qt::TabFocusReason);
    const QRect inside = picture->contentsRect();
    QImage image = picture->grab().toImage();
    // Samples the leftmost column inside the panel's frame, leaving out four pixels at each end to
    // keep clear of the corners. An inside height of 100 gives 92 samples.
    const int dotted = DarkShare(image, inside.topLeft() + QPoint(0, 4), {0, 1}, inside.height() - 8);
    EXPECT_GE(dotted, 25);  // one pixel in three, or in two
    // The upper bound tells dots from a solid line, which would give 100.
    EXPECT_LE(dotted, 60);
    // Without the focus the same column must have no dark pixel, which proves that those counted
    // above came from the focus frame and not from the picture.
    picture->clearFocus();
    EXPECT_EQ(
        DarkShare(picture->grab().toImage(), inside.topLeft() + QPoint(0, 4), {0, 1}, inside.height() - 8),
        0);
    // The coloured buttons: a black frame on their face colour.
    auto* button = window->findChild<QPushButton*>("Command2");
    button->setFocus(Qt::TabFocusReason);
    image = button->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(1, image.height() / 2)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(image.pixel(image.width() / 2, 0)), QColor(0, 0, 0));
    // Moves the focus to another button and looks at the same pixel of "Command2" again: the black
    // must go with the focus.
    window->findChild<QPushButton*>("Command1")->setFocus(Qt::TabFocusReason);
    image = button->grab().toImage();
    EXPECT_NE(QColor(image.pixel(1, image.height() / 2)), QColor(0, 0, 0));
}

TEST_F(MainWindowTest, SmallIconHasATwoPixelMagentaSecondHandAndADistinctBell) {
    // In ARGB32 a pixel compares exactly with qRgb, which has full opacity, so a half transparent
    // magenta is not counted.
    const QImage icon = QImage(QStringLiteral(":/assets/icon-16.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    int magenta = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            magenta += icon.pixel(x, y) == qRgb(255, 0, 255) ? 1 : 0;
        }
    }
    EXPECT_GE(magenta, 2);
    // The bell's rows hold no frame red, and a transparent gap separates them from the frame.
    const QRgb frame = qRgb(255, 0, 0);
    for (int x = 0; x < 16; ++x) {
        EXPECT_NE(icon.pixel(x, 0), frame);
        EXPECT_NE(icon.pixel(x, 1), frame);
    }
    EXPECT_EQ(qAlpha(icon.pixel(4, 2)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(11, 2)), 0);
    // The bell's dark red differs from the frame's pure red, so this pixel does not break the
    // check on the top two rows.
    EXPECT_EQ(icon.pixel(8, 0), qRgb(128, 0, 0));
}

}  // namespace
}  // namespace vantelio

namespace vantelio {
namespace {

// A field holding a very long text keeps its cursor steady while it has the focus (each blink
// would lay out the whole text again); the text stays as it is, and blinking comes back.
class LongText : public testing::MainWindowTest {};

// The flash time is one value for the whole application, and 0 means no blinking. The test
// therefore checks both that it drops to 0 and that the old value returns.
TEST_F(LongText, KeepsASteadyCursor) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const int flash = QApplication::cursorFlashTime();
    // If blinking were already off, the zeros expected below would prove nothing.
    ASSERT_GT(flash, 0);
    const QString million(1000000, QLatin1Char('1'));
    // Here the text is long before the field gets the focus; further down it becomes short while
    // focused. The two cases take different signals, a focus change and a text change.
    box("Text13")->setText(million);
    box("Text13")->setFocus();
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    EXPECT_EQ(text("Text13"), million);
    box("Text14")->setFocus();  // a short text blinks
    EXPECT_EQ(QApplication::cursorFlashTime(), flash);
    box("Text13")->setFocus();
    EXPECT_EQ(QApplication::cursorFlashTime(), 0);
    box("Text13")->setText("1000");  // short again while focused
    EXPECT_EQ(QApplication::cursorFlashTime(), flash);
}

// Ctrl+Z takes back what the program wrote, one button at a time, and Ctrl+Shift+Z redoes it; in
// a field with typing of its own to take back, the key takes back the typing first.
TEST_F(MainWindowTest, CtrlZTakesBackWhatTheProgramWrote) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Typed by hand so that "Calcola C" has something to overwrite: undo must bring back this "1"
    // in black, not an empty field.
    type("Text10", "1");
    click("Command3");
    click("Command1");
    EXPECT_EQ(text("Text10"), "2.171E-01");
    EXPECT_EQ(label("Label25")->text(), "2,17E-01");
    // Puts the focus on a button, which has no text undo of its own to use up the key.
    window->designButton()->setFocus();
    QTest::keyClick(window->designButton(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("Text10"), "1");
    EXPECT_EQ(TextColour(box("Text10")), QColor(0, 0, 0));
    EXPECT_EQ(label("Label25")->text(), "");
    EXPECT_EQ(text("Text1"), "10");
    // Steps come back newest first: the first press undid "Calcola C" and left the example data,
    // and this one empties the fields that "Dati Esempio" filled.
    QTest::keyClick(window->designButton(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("Text1"), "");
    QTest::keyClick(window->designButton(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window->designButton(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(text("Text10"), "2.171E-01");
    EXPECT_EQ(TextColour(box("Text10")), colours::kBlueText);
    // Typing in a field is that field's to take back.
    box("Text9")->setFocus();
    type("Text9", "10");
    QTest::keyClicks(box("Text9"), "5");
    EXPECT_EQ(text("Text9"), "105");
    // How many undo steps the line edit makes of the typing is Qt's affair, so the loop asks after
    // each press whether any are left. The limit of 10 keeps a field that never runs out from
    // hanging the test.
    for (int k = 0; k < 10 && box("Text9")->isUndoAvailable(); ++k) {
        QTest::keyClick(box("Text9"), Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(text("Text9"), "1.000E+01");  // as "Calcola C" wrote it
    EXPECT_EQ(text("Text10"), "2.171E-01");
    // With nothing of its own left, the key goes to the session: "Calcola C" is taken back.
    QTest::keyClick(box("Text9"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text("Text10"), "1");
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
}  // namespace vantelio
