#pragma once
// frmSplash: the product's face, its version and the "Loading" animation
// while the start-up waits.
#include <QTimer>
#include <QWidget>

#include "app/mainwin/view.h"

class QLabel;

namespace qv {

class SplashWindow : public QWidget, public SplashView {
public:
    explicit SplashWindow(QWidget* parent = nullptr);
    void SplashChanged() override;

    QLabel* versionLabel() const { return version_; }
    QLabel* loadingLabel() const { return loading_; }

private:
    QLabel* version_;
    QLabel* loading_;
    QTimer timer_;
};

}  // namespace qv
