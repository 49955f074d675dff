#pragma once

// The circuit's drawing, for the picture of the windows (assets/make_assets.cpp draws it into
// circuit.jpg, 361 x 207) and for the report, where it is drawn as vectors with each part's value
// written beside its name.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>

namespace vantelio::circuit_drawing {

// The values beside the parts' names; empty: the name alone.
struct PartValues {
    QString vi;  // under the picture's lower wire, from the left
    QString rs;
    QString c;
    QString r;
};

inline constexpr int kWidth = 361;
inline constexpr int kHeight = 207;

inline const QColor kWire(0, 140, 0);
inline const QColor kLabel(0, 0, 128);
inline const QColor kArrow(0, 0, 255);
inline const QColor kFrame(160, 160, 160);

inline void Resistor(QPainter& p, QPointF from, QPointF to) {
    // A zigzag of six teeth between two short leads, vertical or horizontal.
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double lead = (length - 36) / 2;
    QPainterPath path(from);
    path.lineTo(from + u * lead);
    for (int k = 0; k < 6; ++k) {
        path.lineTo(from + u * (lead + 3 + 6 * k) + n * (k % 2 == 0 ? 6 : -6));
    }
    path.lineTo(from + u * (lead + 36));
    path.lineTo(to);
    p.drawPath(path);
}

inline void Dot(QPainter& p, QPointF c) {
    p.save();
    p.setBrush(kWire);
    p.drawEllipse(c, 3, 3);
    p.restore();
}

inline void Terminal(QPainter& p, QPointF c) {
    p.save();
    p.setBrush(Qt::white);
    p.drawEllipse(c, 3, 3);
    p.restore();
}

inline void Label(QPainter& p, QPointF at, const QString& text) {
    p.save();
    p.setPen(kLabel);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.drawText(at, text);
    p.restore();
}

// A value beside a name, smaller and in black; its baseline starts at at, or ends there with
// rightAligned.
inline void Value(QPainter& p, QPointF at, const QString& text, bool rightAligned = false) {
    if (text.isEmpty()) {
        return;
    }
    p.save();
    p.setPen(QColor(0, 0, 0));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    if (rightAligned) {
        at.rx() -= QFontMetricsF(font, p.device()).horizontalAdvance(text);
    }
    p.drawText(at, text);
    p.restore();
}

// Draws the circuit in coordinates 0..kWidth x 0..kHeight.
inline void Draw(QPainter& p, const PartValues& values = {}) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kFrame, 1));
    p.drawRect(QRectF(3.5, 3.5, 323, 187));  // the part of the picture that the window shows

    const double top = 40, bottom = 165, left = 55, cap = 160, shunt = 235, out = 290;
    p.setPen(QPen(kWire, 2));
    // Generator: a circle with one rectangular pulse.
    const QPointF g(left, 128);
    p.drawEllipse(g, 20, 20);
    QPainterPath pulse(QPointF(left - 13, 136));
    pulse.lineTo(left - 6, 136);
    pulse.lineTo(left - 6, 118);
    pulse.lineTo(left + 6, 118);
    pulse.lineTo(left + 6, 136);
    pulse.lineTo(left + 13, 136);
    p.drawPath(pulse);
    p.drawLine(QPointF(left, 148), QPointF(left, bottom));
    // Rs in series above the generator.
    Resistor(p, QPointF(left, 108), QPointF(left, 62));
    p.drawLine(QPointF(left, 62), QPointF(left, top));
    // Top wire with C.
    p.drawLine(QPointF(left, top), QPointF(cap - 5, top));
    p.drawLine(QPointF(cap - 5, top - 14), QPointF(cap - 5, top + 14));
    p.drawLine(QPointF(cap + 5, top - 14), QPointF(cap + 5, top + 14));
    p.drawLine(QPointF(cap + 5, top), QPointF(out, top));
    // R from the top wire to the bottom wire.
    Resistor(p, QPointF(shunt, top), QPointF(shunt, bottom));
    p.drawLine(QPointF(left, bottom), QPointF(out, bottom));
    Dot(p, QPointF(shunt, top));
    Dot(p, QPointF(shunt, bottom));
    Terminal(p, QPointF(out, top));
    Terminal(p, QPointF(out, bottom));
    // Vo: an upward arrow between the output wires.
    p.setPen(QPen(kArrow, 2));
    const double ax = out + 18;
    p.drawLine(QPointF(ax, bottom - 8), QPointF(ax, top + 12));
    p.setBrush(kArrow);
    QPolygonF head;
    head << QPointF(ax, top + 6) << QPointF(ax - 5, top + 16) << QPointF(ax + 5, top + 16);
    p.drawPolygon(head);

    Label(p, QPointF(left - 50, 134), QStringLiteral("Vi"));
    Label(p, QPointF(left + 14, 90), QStringLiteral("Rs"));
    Label(p, QPointF(cap - 6, top - 19), QStringLiteral("C"));
    Label(p, QPointF(shunt + 12, 108), QStringLiteral("R"));
    Label(p, QPointF(ax - 34, 110), QStringLiteral("Vo"));
    Value(p, QPointF(left + 14, 104), values.rs);
    Value(p, QPointF(cap + 10, top - 19), values.c);
    Value(p, QPointF(shunt - 12, 112), values.r, true);  // inside the loop, clear of Vo
    Value(p, QPointF(10, 184), values.vi);
    p.restore();
}

}  // namespace vantelio::circuit_drawing
