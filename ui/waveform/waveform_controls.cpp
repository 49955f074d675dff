/*
 * Turns a part's table rows into placed widgets on the form, taking each from makeOwn or, where
 * that gives none, from CreateControl.
 */
#include "ui/waveform/waveform_controls.h"

namespace vantelio {

PartControls MakeControls(QWidget* form, std::span<const WaveformControlRow> rows,
                          const std::function<QWidget*(const WaveformControlRow&)>& makeOwn) {
    PartControls controls;
    for (const WaveformControlRow& row : rows) {
        QWidget* widget = makeOwn ? makeOwn(row) : nullptr;
        if (widget == nullptr) {
            widget = CreateControl(form, row.control());
        }
        const PixelRect r = ToPixels(row.rect);
        widget->setGeometry(r.x, r.y, r.width, r.height);
        // The pointer leads into the caller's table, which must outlive the returned controls.
        controls.push_back({widget, &row});
    }
    return controls;
}

}  // namespace vantelio
