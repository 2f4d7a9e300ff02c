/*
 * Wires the two picture boxes of the main window to the display logic. The work area fills its
 * canvas with pictures once and forwards mouse events to the free Picture1_ handlers, while the
 * ruler's frame takes its caption from gDisplay, first on construction and then on the ruler's
 * frame callback.
 */
#include "app/display/ui/work_area_widgets.h"

#include "app/display/state.h"
#include "app/display/ui/marker_pictures.h"
#include "app/display/work_area_pictures.h"
#include "app/display/zoom_pan.h"
#include "app/ui/windows1252.h"

namespace qv {

WorkAreaWidget::WorkAreaWidget(QWidget* parent) : PictureBoxWidget(Qt::white, parent) {
    setObjectName("Picture1");
    QtCanvas& c = canvas();
    c.SetImagePicture(kImage1, ToolTopPicture());
    c.SetImagePicture(kImgOrigin, OriginMarkerPicture());
    c.SetImagePicture(kImage3, TrackingMarkerPicture());
    // The tracking marker starts hidden although its picture is already loaded.
    c.ShowImage(kImage3, false);
    onMouseDown([](int16_t button, float x, float y) { Picture1_MouseDown(button, 0, x, y); });
    onMouseMove([](int16_t button, float x, float y) { Picture1_MouseMove(button, 0, x, y); });
    onMouseUp([](int16_t button, float x, float y) { Picture1_MouseUp(button, 0, x, y); });
}

ZRulerFrame::ZRulerFrame(QWidget* parent) : QGroupBox(parent), ruler_(new PictureBoxWidget(Qt::white, this)) {
    setObjectName("Frame3");
    ruler_->setObjectName("Picture3");
    setTitle(FromWindows1252(gDisplay.Frame3Caption));
    // The caption goes with the ruler's marker, at the ruler's pace.
    ruler_->onFrame([this] {
        // The caption is pulled from gDisplay here, so code that changes Frame3Caption need not
        // know this widget.
        const QString caption = FromWindows1252(gDisplay.Frame3Caption);
        if (title() != caption) setTitle(caption);
    });
}

}  // namespace qv
