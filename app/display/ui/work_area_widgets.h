#pragma once
// The work area Picture1 and the Z ruler's frame Frame3 with Picture3 inside,
// as the main window places them. Install their canvases as gScreen.canvas
// and gScreen.ruler.
#include <QGroupBox>

#include "app/display/ui/picture_box_widget.h"

namespace qv {

// Picture1: the drawing, the tool and origin pictures, the tracking marker;
// its mouse goes to the zoom and pan handlers.
class WorkAreaWidget : public PictureBoxWidget {
public:
    explicit WorkAreaWidget(QWidget* parent = nullptr);
};

// Frame3 captioned "Z-Axis" or "Out of Range", with the ruler Picture3
// inside it where the main window's layout places it.
class ZRulerFrame : public QGroupBox {
public:
    explicit ZRulerFrame(QWidget* parent = nullptr);
    PictureBoxWidget& ruler() { return *ruler_; }

private:
    PictureBoxWidget* ruler_;
};

}  // namespace qv
