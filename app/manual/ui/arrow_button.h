#pragma once
// A press-and-hold jog arrow: pressing it starts a jog that lasts while the
// button is held (the jog loop runs inside the press and reads the left
// button from the key-state table). The release, and losing the mouse grab,
// count as letting go.
#include <QToolButton>
#include <functional>

namespace qv {

class ArrowButton : public QToolButton {
public:
    // `onPress` gets the button number: 1 left, 2 right, 4 middle.
    // `caption` names the jog under the arrow ("X+"): the arrows alone do not
    // tell the axes apart.
    ArrowButton(const QString& name, Qt::ArrowType arrow, const QString& caption, QWidget* parent);
    void SetOnPress(std::function<void(int button)> onPress) { onPress_ = std::move(onPress); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    std::function<void(int)> onPress_;
};

}  // namespace qv
