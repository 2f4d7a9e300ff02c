/*
 * Mirrors the shared state gMainWin.Splash in a frameless window. SplashChanged copies the texts,
 * font size, timer and visibility from that state to the widgets, and on showing writes the
 * window's position back to it. Timer ticks are passed on to SplashTimerTick.
 */
#include "app/mainwin/ui/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "app/mainwin/splash.h"
#include "app/mainwin/state.h"
#include "app/ui/drawn_pictures.h"

namespace qv {

namespace {
constexpr int kWidth = 480, kHeight = 270;
}

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setFixedSize(kWidth, kHeight);
    // Created first, so that the labels made after it are stacked above the picture.
    auto* face = new QLabel(this);
    face->setPixmap(SplashPicture(kWidth, kHeight));
    face->setGeometry(0, 0, kWidth, kHeight);
    const auto white = [](QLabel* label) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
    };
    version_ = new QLabel(this);
    version_->setObjectName("lblVersion");
    version_->setGeometry(24, 120, 240, 24);
    white(version_);
    loading_ = new QLabel(this);
    loading_->setObjectName("lblLoading");
    loading_->setGeometry(24, kHeight - 48, 240, 28);
    white(loading_);
    connect(&timer_, &QTimer::timeout, this, [] { SplashTimerTick(); });
}

void SplashWindow::SplashChanged() {
    const SplashForm& s = gMainWin.Splash;
    version_->setText(QString::fromStdString(s.lblVersion));
    loading_->setText(QString::fromStdString(s.lblLoading));
    if (s.lblLoadingFontSize > 0) {
        QFont font = loading_->font();
        font.setPointSizeF(s.lblLoadingFontSize);
        loading_->setFont(font);
    }
    // Started only when idle: start() on a running timer begins its interval again, so frequent
    // calls here could hold off the tick.
    if (s.tmrLoadTimerEnabled && !timer_.isActive()) timer_.start(s.tmrLoadTimerInterval);
    if (!s.tmrLoadTimerEnabled) timer_.stop();
    if (s.Loaded && !isVisible()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
        show();
        // The position is stored in twips: at 15 twips per pixel, x = 719 becomes 10785.
        const float tpx = gMainWin.Screen.TwipsPerPixelX, tpy = gMainWin.Screen.TwipsPerPixelY;
        gMainWin.Splash.Left = static_cast<float>(x() * tpx);
        gMainWin.Splash.Top = static_cast<float>(y() * tpy);
    }
    if (!s.Loaded && isVisible()) hide();
    // Paints at once instead of waiting for the event loop to get round to it.
    repaint();
}

}  // namespace qv
