// Draws the circuit picture (circuit.jpg, 361 x 207), the alarm-clock window icon (icon-32.png,
// icon-16.png, 16 colours) and the icons for menus and docks (icon-48.png to icon-256.png) into
// the folder given as argument.
//   cmake --build build --target vantelio_make_assets
//   QT_QPA_PLATFORM=offscreen build/assets/vantelio_make_assets assets

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cstdio>

#include "circuit_drawing.h"

namespace {

QImage Circuit() {
    QImage image(vantelio::circuit_drawing::kWidth, vantelio::circuit_drawing::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    vantelio::circuit_drawing::Draw(p);
    return image;
}

// The 16 colours of the icon: 15 of the classic palette and a transparent entry.
QList<QRgb> IconColours() {
    return {qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
            qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
            qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// The 16 x 16 icon, pixel by pixel: at this size a scaled drawing blurs the second hand into
// one dark pixel and merges the bell into the frame.
QImage Clock16() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRgb frame = qRgb(255, 0, 0);
    const QRgb dark = qRgb(128, 0, 0);  // bell and feet
    const QRgb black = qRgb(0, 0, 0);
    const QRgb magenta = qRgb(255, 0, 255);
    const double cx = 8, cy = 9.5;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= 4.8) {
                image.setPixel(x, y, qRgb(255, 255, 255));
            } else if (d <= 6.5) {
                image.setPixel(x, y, frame);
            }
        }
    }
    // The bell, two rows above a gap, on its stem; the feet below the frame.
    for (int x = 5; x <= 10; ++x) {
        image.setPixel(x, 0, dark);
    }
    for (int x = 4; x <= 11; ++x) {
        image.setPixel(x, 1, dark);
    }
    image.setPixel(7, 2, dark);
    image.setPixel(8, 2, dark);
    for (int x : {2, 3, 12, 13}) {
        for (int y : {14, 15}) {
            if (qAlpha(image.pixel(x, y)) == 0) {
                image.setPixel(x, y, dark);
            }
        }
    }
    // Marks at 12, 3, 6 and 9 o'clock; the hour hand up, the minute hand to the right, and the
    // second hand down to the left in magenta.
    for (const auto& [x, y] :
         {std::pair{7, 5}, {8, 5}, {12, 9}, {12, 10}, {7, 13}, {8, 13}, {3, 9}, {3, 10}}) {
        image.setPixel(x, y, black);
    }
    for (const auto& [x, y] : {std::pair{8, 7}, {8, 8}, {8, 9}, {9, 9}, {10, 9}}) {
        image.setPixel(x, y, black);
    }
    for (const auto& [x, y] : {std::pair{7, 10}, {6, 11}, {5, 12}}) {
        image.setPixel(x, y, magenta);
    }
    return image.convertToFormat(QImage::Format_Indexed8, IconColours(), Qt::ThresholdDither);
}

// The alarm clock drawn on a 32 x 32 grid at the given size: the window icon in the 16 colours
// of the classic palette, or, for menus and docks (48 pixels and more), antialiased in full
// colour.
QImage Clock(int size) {
    const bool large = size > 32;
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, large);
    p.scale(size / 32.0, size / 32.0);
    const QPointF c(16, 17.5);
    // Two feet and the bell on top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(QRectF(6, 27, 4, 4));
    p.drawRect(QRectF(22, 27, 4, 4));
    p.setBrush(QColor(255, 0, 0));
    p.drawChord(QRectF(10, 0, 12, 10), 0, 180 * 16);
    p.setBrush(QColor(128, 0, 0));
    p.drawRect(QRectF(15, 3, 2, 4));
    // Red frame, white face.
    p.setBrush(QColor(255, 0, 0));
    p.drawEllipse(c, 13, 13);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 9.5, 9.5);
    // Hour marks.
    p.setPen(QPen(Qt::black, size >= 32 ? 1.5 : 2.5));
    for (int h = 0; h < 12; h += (size >= 32 ? 1 : 3)) {
        const double a = h * M_PI / 6;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.drawLine(c + dir * 7, c + dir * 9);
    }
    // Two black hands and a magenta second hand.
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(c, c + QPointF(0, -6.5));
    p.drawLine(c, c + QPointF(4.5, 1));
    p.setPen(QPen(QColor(255, 0, 255), 1));
    p.drawLine(c, c + QPointF(-4, 5.5));
    p.end();
    if (large) {
        return image;
    }
    return image.convertToFormat(QImage::Format_Indexed8, IconColours(), Qt::ThresholdDither);
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    bool ok = Circuit().save(dir.filePath(QStringLiteral("circuit.jpg")), "JPG", 92);
    ok = Clock(32).save(dir.filePath(QStringLiteral("icon-32.png"))) && ok;
    ok = Clock16().save(dir.filePath(QStringLiteral("icon-16.png"))) && ok;
    for (int size : {48, 64, 128, 256}) {
        ok = Clock(size).save(dir.filePath(QStringLiteral("icon-%1.png").arg(size))) && ok;
    }
    return ok ? 0 : 1;
}
