/*
 * Builds a window's form and fills it with controls described by table rows. SetUpWindow or
 * SetUpResizableWindow returns the form that serves as the controls' parent. CreateControl picks a
 * creator by kind, which sets what is particular to that kind, and then gives every control its
 * object name, font and geometry in one place. Background supplies the colours for labels, text
 * boxes and buttons, while the focus functions work on controls that already exist.
 */
#include "ui/common/form_builder.h"
#include "ui/common/enter_button.h"
#include "ui/waveform/long_text_cursor.h"

#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <limits>

namespace vantelio {
namespace {

QColor Background(Look look) {
    switch (look) {
        case Look::Design:
        case Look::DesignResult:
            return colours::kDesign;
        case Look::Verification:
            return colours::kVerification;
        case Look::Contact:
            return colours::kContact;
        case Look::ValueBox:
            return colours::kValueBox;
        case Look::Face:
        case Look::Hidden:
            break;
    }
    // An invalid colour, as these two looks have none of their own; CreateLabel therefore leaves
    // the palette's window colour alone for Face.
    return {};
}

// The edge and the pressed face are derived from the face colour: darker(115) divides its
// brightness by 1.15, so 255 becomes about 222. The border is 2px wide in each state, which keeps
// the caption from shifting. Focus and pressed together need their own rule, or the black focus
// border would hide the inset one.
QString ButtonStyle(const QColor& face) {
    // A style sheet paints the face in its colour under every widget style.
    return QStringLiteral(
               "QPushButton { background-color: %1; color: black; border: 2px outset %2; padding: 1px; }"
               "QPushButton:pressed { border-style: inset; background-color: %3; }"
               "QPushButton:focus { outline: none; border: 2px solid black; }"
               "QPushButton:focus:pressed { border: 2px inset %2; }"
               "QPushButton:disabled { color: %4; }")
        .arg(face.name(), face.darker(115).name(), face.darker(108).name(), face.darker(190).name());
}

// A control that shows its keyboard focus with a dotted frame, whatever the style draws: along
// the inside of a picture area's panel, around a radio button.
template <class Base>
class WithFocusFrame : public Base {
  public:
    using Base::Base;

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The base paints first, so that the dotted frame lies on top of the picture or text.
        Base::paintEvent(event);
        if (this->hasFocus()) {
            QPainter painter(this);
            DrawFocusFrame(painter, this->contentsRect());
        }
    }
};

using PictureBox = WithFocusFrame<QLabel>;
using RadioButton = WithFocusFrame<QRadioButton>;

QWidget* CreateLabel(QWidget* parent, const ControlLook& control) {
    auto* label = new QLabel(QString::fromUtf8(control.text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);  // opaque, in the face colour unless given one
    // A working copy: colours set on it reach the label only through setPalette below.
    QPalette palette = label->palette();
    if (control.look != Look::Face) {
        palette.setColor(QPalette::Window, Background(control.look));
    }
    switch (control.look) {
        case Look::Contact:
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            label->setIndent(2);
            break;
        case Look::DesignResult:
            palette.setColor(QPalette::WindowText, colours::kBlueText);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setIndent(3);
            break;
        case Look::ValueBox:
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
            label->setLineWidth(1);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setIndent(3);
            break;
        case Look::Face:
        case Look::Design:
        case Look::Verification:
        case Look::Hidden:
            break;
    }
    label->setPalette(palette);
    if (control.accessibleName != nullptr) {
        label->setAccessibleName(QString::fromUtf8(control.accessibleName));
    }
    return label;
}

QWidget* CreateTextBox(QWidget* parent, const ControlLook& control) {
    auto* box = new QLineEdit(QString::fromUtf8(control.text), parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // QLineEdit would otherwise cut its text at 32767 characters.
    box->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Background(control.look));
    palette.setColor(QPalette::Text, colours::kBlackText);
    box->setPalette(palette);
    if (control.accessibleName != nullptr) {
        box->setAccessibleName(QString::fromUtf8(control.accessibleName));
    }
    KeepLongTextCursorSteady(box);
    return box;
}

QWidget* CreateButton(QWidget* parent, const ControlLook& control) {
    auto* button = new EnterButton(QString::fromUtf8(control.text), parent);
    // In a dialog, push buttons are auto-default and Enter pressed in a text box would click one;
    // here Enter works only on the button that has the focus.
    button->setAutoDefault(false);
    button->setStyleSheet(ButtonStyle(Background(control.look)));
    return button;
}

QWidget* CreatePicture(QWidget* parent) {
    auto* picture = new PictureBox(parent);
    picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel takes no focus by default; with this it can be reached by Tab and by click, and
    // PictureBox can show its frame.
    picture->setFocusPolicy(Qt::StrongFocus);
    return picture;
}

}  // namespace

// Works on each dimension separately. A client area of 1274 x 697 on 1024 x 768 available has room
// for 1012 x 728, so it opens at 1012 x 697. The floors of 200 and 150 limit only how far a small
// screen can shrink the window; a client area smaller than them keeps its own size.
QSize FittedWindowSize(QSize clientArea, const QRect& available) {
    return {std::min(clientArea.width(), std::max(200, available.width() - kTypicalFrame.width())),
            std::min(clientArea.height(), std::max(150, available.height() - kTypicalFrame.height()))};
}

namespace {

void SetUpFrame(QWidget* window, const QString& caption) {
    window->setWindowTitle(caption);
    window->setWindowIcon(WindowIcon());
    window->setFont(WindowFont(FontRole::Text));
}

// At the client area's size, or as large as the available area of the screen under the cursor.
void OpenAtFittedSize(QWidget* window, const PixelRect& client) {
    // Null when the cursor is on no screen; if there is no primary screen either, the window takes
    // the client size unreduced.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QSize size(client.width, client.height);
    window->resize(screen != nullptr ? FittedWindowSize(size, screen->availableGeometry()) : size);
}

}  // namespace

QWidget* SetUpWindow(QWidget* window, const QString& caption, TwipsRect clientArea) {
    SetUpFrame(window, caption);
    const PixelRect client = ToPixels(clientArea);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // the controls alone take the focus, in their order
    // The form must keep its fixed size when the window is smaller, since that is what makes the
    // scroll bars appear.
    scroll->setWidgetResizable(false);
    scroll->viewport()->setBackgroundRole(QPalette::Window);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    form->setFixedSize(client.width, client.height);
    // The scroll area takes ownership of the form, which was created without a parent.
    scroll->setWidget(form);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    OpenAtFittedSize(window, client);
    return form;
}

QWidget* SetUpResizableWindow(QWidget* window, const QString& caption, TwipsRect clientArea) {
    SetUpFrame(window, caption);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the form a child of the window and stretches it with each resize; there is
    // no scroll area here and no fixed size.
    layout->addWidget(form);
    OpenAtFittedSize(window, ToPixels(clientArea));
    return form;
}

QWidget* CreateControl(QWidget* parent, const ControlLook& control) {
    QWidget* widget = nullptr;
    switch (control.kind) {
        case ControlKind::Label:
            widget = CreateLabel(parent, control);
            break;
        case ControlKind::TextBox:
            widget = CreateTextBox(parent, control);
            break;
        case ControlKind::Button:
            widget = CreateButton(parent, control);
            break;
        case ControlKind::Picture:
            widget = CreatePicture(parent);
            break;
        case ControlKind::Radio:
            widget = new RadioButton(QString::fromUtf8(control.text), parent);
            break;
        case ControlKind::CheckBox: {
            auto* box = new WithFocusFrame<QCheckBox>(QString::fromUtf8(control.text), parent);
            // The ampersand only marks the shortcut letter, so a caption "Sho&w" gets the
            // accessible name "Show".
            box->setAccessibleName(QString::fromUtf8(control.text).remove(QLatin1Char('&')));
            widget = box;
            break;
        }
        case ControlKind::Plot:
            // qFatal ends the program, so the widget is never null below the switch for the kinds
            // listed.
            qFatal("the plot area %s is made by its window", control.name);
    }
    widget->setObjectName(QString::fromLatin1(control.name));
    widget->setFont(WindowFont(control.font));
    const PixelRect r = ToPixels(control.rect);
    widget->setGeometry(r.x, r.y, r.width, r.height);
    // The explicit hide matters: a child that was not hidden itself would appear together with its
    // parent.
    if (control.look == Look::Hidden) {
        widget->setFocusPolicy(Qt::NoFocus);
        widget->hide();
    }
    return widget;
}

// Links neighbours pairwise, so A, B, C gives A to B and B to C. With A, B, null, C only A and B
// are chained, which lets a fixed-size array be filled in part. An empty span or a single control
// changes nothing.
void SetFocusOrder(std::span<QWidget* const> controls) {
    QWidget* previous = nullptr;
    for (QWidget* widget : controls) {
        if (widget == nullptr) {
            break;
        }
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, widget);
        }
        previous = widget;
    }
}

void DrawFocusFrame(QPainter& painter, const QRect& inside) {
    // The caller's pen and brush are put back at the end, so the frame can be drawn in the middle
    // of other painting.
    painter.save();
    // Width 0 is a cosmetic pen, one pixel wide whatever the painter's scale.
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // An outline drawn with such a pen covers one pixel more than the rectangle's width and
    // height, so 100 x 50 is drawn as 99 x 49 to keep the right and bottom edges inside.
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
    painter.restore();
}

// Changes the same palette role that CreateTextBox sets to black and TextColour reads, and leaves
// the other roles, such as the background, as they were.
void SetTextColour(QWidget* textBox, const QColor& colour) {
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Text, colour);
    textBox->setPalette(palette);
}

QColor TextColour(const QWidget* textBox) {
    return textBox->palette().color(QPalette::Text);
}

}  // namespace vantelio
