#pragma once
// The Qt window of the pocketing wizard: shows a PocketingWindow and calls
// its handlers; its tool-path preview is a picture box drawn in twips.
#include <QDialog>
#include <string>
#include <vector>

#include "app/wizards/pocketing_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace qv {

class PictureBoxWidget;

class PocketingWindowUi : public QDialog, public PocketingView {
public:
    explicit PocketingWindowUi(QWidget* parent = nullptr);

    void Show(PocketingWindow& window) override;
    void Changed() override;
    void Close() override;
    Canvas& Preview() override;
    double PreviewWidth() const override;
    double PreviewHeight() const override;

    PictureBoxWidget* preview() const { return picture_; }

protected:
    void reject() override;

private:
    struct Box {
        QLineEdit* edit;
        std::string PocketingWindow::*field;
    };
    PocketingWindow* model_ = nullptr;
    bool showing_ = false;
    std::vector<Box> boxes_;
    QRadioButton *rectangle_, *circle_, *absolute_, *incremental_;
    QLabel *lblX_, *lblY_, *lblLength_, *lblWidth_, *lblDiameter_;
    QLineEdit *length_, *width_, *diameter_;
    QCheckBox* comments_;
    PictureBoxWidget* picture_;
    QPlainTextEdit* gcode_;
};

}  // namespace qv
