/*
 * Builds the anti-virus notice and shows it as a modal dialog at the position kept in
 * gMainWin.AntiVirus. The check box writes its state straight into that record, and every way of
 * closing goes through done(), which runs the core's OK handler.
 */
#include "app/mainwin/ui/anti_virus_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainwin/anti_virus_notice.h"
#include "app/mainwin/state.h"
#include "app/ui/drawn_pictures.h"
#include "app/ui/qt_mouse_pointer.h"

namespace qv {

AntiVirusWindow::AntiVirusWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAntiVirus");
    setWindowTitle(kAntiVirusCaption);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(NoticePicture(48));
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    for (const char* line : kAntiVirusLines) text->addWidget(new QLabel(line, this));
    skip_ = new QCheckBox(kAntiVirusCheckCaption, this);
    skip_->setObjectName("chkAntiVirusMsg");
    text->addWidget(skip_);
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    text->addWidget(ok_, 0, Qt::AlignRight);
    layout->addLayout(text);
    // Stored as -1 or 0, the Visual Basic form of true and false.
    connect(skip_, &QCheckBox::toggled, this, [](bool on) { gMainWin.AntiVirus.chkAntiVirusMsg = on ? -1 : 0; });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void AntiVirusWindow::ShowModal() {
    // A box left ticked by an earlier showing emits toggled here, which also resets the stored
    // flag to 0; a box already clear emits nothing.
    skip_->setChecked(false);
    // The position is kept in twips, while move() wants pixels: at 15 twips per pixel, a Left of
    // 3000 becomes 200.
    const float tpx = gMainWin.Screen.TwipsPerPixelX, tpy = gMainWin.Screen.TwipsPerPixelY;
    move(static_cast<int>(gMainWin.AntiVirus.Left / tpx), static_cast<int>(gMainWin.AntiVirus.Top / tpy));
    const ArrowWhileModal arrow;
    exec();
}

// OK, Enter, Esc and the close box all close it as OK does.
void AntiVirusWindow::done(int result) {
    // Runs before the base class hides the dialog and lets exec() return, so the handler's work is
    // done when ShowModal's caller goes on.
    AntiVirusOk_Click();
    QDialog::done(result);
}

}  // namespace qv
