/*
 * Turns control descriptions into configured Qt widgets. CreateControl picks the builder for the
 * kind, the builder sets the text, alignment and colours that the look asks for, and CreateControl
 * then applies what all kinds share: object name, font and geometry. Labels and text boxes carry
 * their colours in the palette, buttons in a style sheet. SetTextColour and TextColour therefore
 * work on the palette role that CreateTextBox fills in.
 */
#include "ui/form_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

namespace vantelio {
namespace {

// Look::Face has no colour here and yields an invalid QColor, which is why CreateLabel tests for
// it before touching the palette.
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
            break;
    }
    return {};
}

// The border and pressed shades derive from the face colour, so a new look needs only one colour.
// darker(115) divides the HSV value by 1.15: a value of 230 becomes 200.
QString ButtonStyle(const QColor& face) {
    // A style sheet paints the face in its colour under every widget style.
    return QStringLiteral(
               "QPushButton { background-color: %1; color: black; border: 2px outset %2; padding: 1px; }"
               "QPushButton:pressed { border-style: inset; background-color: %3; }"
               "QPushButton:focus { outline: none; border-color: %4; }")
        .arg(face.name(), face.darker(115).name(), face.darker(108).name(), face.darker(160).name());
}

QWidget* CreateLabel(QWidget* parent, const ControlSpec& spec) {
    auto* label = new QLabel(QString::fromUtf8(spec.text), parent);
    // Keeps Qt from guessing the format, so a text that resembles markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);  // opaque, in the face colour unless given one
    QPalette palette = label->palette();
    if (spec.look != Look::Face) {
        palette.setColor(QPalette::Window, Background(spec.look));
    }
    switch (spec.look) {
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
            break;
    }
    // The palette above is a copy, so none of its changes reach the label until it is set here,
    // after the switch has made its own.
    label->setPalette(palette);
    return label;
}

QWidget* CreateTextBox(QWidget* parent, const ControlSpec& spec) {
    auto* box = new QLineEdit(QString::fromUtf8(spec.text), parent);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setMaxLength(std::numeric_limits<int>::max());  // no length limit
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Background(spec.look));
    palette.setColor(QPalette::Text, colours::kBlackText);
    box->setPalette(palette);
    if (spec.accessibleName != nullptr) {
        box->setAccessibleName(QString::fromUtf8(spec.accessibleName));
    }
    return box;
}

QWidget* CreateButton(QWidget* parent, const ControlSpec& spec) {
    auto* button = new QPushButton(QString::fromUtf8(spec.text), parent);
    // Qt makes push buttons in a QDialog auto-default, and Enter would then click them; this
    // prevents that.
    button->setAutoDefault(false);
    button->setStyleSheet(ButtonStyle(Background(spec.look)));
    return button;
}

QWidget* CreatePicture(QWidget* parent) {
    auto* picture = new QLabel(parent);
    picture->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A QLabel takes no focus by default; with this it accepts Tab and clicks and can have a place
    // in a tab order.
    picture->setFocusPolicy(Qt::StrongFocus);
    return picture;
}

}  // namespace

QWidget* CreateControl(QWidget* parent, const ControlSpec& spec) {
    // Each kind needs a case that assigns the widget, because it is dereferenced right after the
    // switch.
    QWidget* widget = nullptr;
    switch (spec.kind) {
        case ControlKind::Label:
            widget = CreateLabel(parent, spec);
            break;
        case ControlKind::TextBox:
            widget = CreateTextBox(parent, spec);
            break;
        case ControlKind::Button:
            widget = CreateButton(parent, spec);
            break;
        case ControlKind::Picture:
            widget = CreatePicture(parent);
            break;
        case ControlKind::Radio:
            widget = new QRadioButton(QString::fromUtf8(spec.text), parent);
            break;
    }
    widget->setObjectName(QString::fromLatin1(spec.name));
    widget->setFont(WindowFont(spec.font));
    const PixelRect r = ToPixels(spec.rect);
    widget->setGeometry(r.x, r.y, r.width, r.height);
    return widget;
}

// Changes one role in a copy of the palette, so the box keeps its background colour.
void SetTextColour(QWidget* textBox, const QColor& colour) {
    QPalette palette = textBox->palette();
    palette.setColor(QPalette::Text, colour);
    textBox->setPalette(palette);
}

QColor TextColour(const QWidget* textBox) {
    return textBox->palette().color(QPalette::Text);
}

}  // namespace vantelio
