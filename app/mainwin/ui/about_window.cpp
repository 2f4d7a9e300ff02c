/*
 * Builds the modal About dialog once, with the picture on the left and the texts and OK button in
 * a column on the right. The constructor leaves the version and revision labels empty; ShowModal
 * fills them from gMainWin.About at each showing and then blocks until the dialog is closed.
 */
#include "app/mainwin/ui/about_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/mainwin/about.h"
#include "app/mainwin/state.h"
#include "app/ui/drawn_pictures.h"
#include "app/ui/qt_mouse_pointer.h"
#include "app/ui/windows1252.h"

namespace qv {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    setObjectName("frmAbout");
    setWindowTitle(kAboutCaption);
    setModal(true);
    auto* layout = new QHBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(ProgramPicture("mach", 48)));
    layout->addWidget(picture, 0, Qt::AlignTop);
    auto* text = new QVBoxLayout;
    auto* title = new QLabel(kAboutTitle, this);
    title->setObjectName("lblTitle");
    QFont big = title->font();
    // Scales the label's own font instead of setting a fixed size, so a 10 point font gives a 16
    // point title.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    auto* description = new QLabel(kAboutDescription, this);
    description->setObjectName("lblDescription");
    description->setWordWrap(true);
    version_ = new QLabel(this);
    version_->setObjectName("lblVersion");
    revision_ = new QLabel(this);
    revision_->setObjectName("lblVXKENRev");
    ok_ = new QPushButton("&OK", this);
    ok_->setObjectName("cmdOK");
    ok_->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(description),
                       static_cast<QWidget*>(version_), static_cast<QWidget*>(revision_)})
        text->addWidget(w);
    text->addWidget(ok_, 0, Qt::AlignRight);
    layout->addLayout(text);
    // accept() closes the dialog and so ends the exec() in ShowModal.
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutWindow::ShowModal() {
    version_->setText(FromWindows1252(gMainWin.About.lblVersion));
    QString revision = FromWindows1252(gMainWin.About.lblVXKENRev);
    // The stored text breaks its lines with CR LF; the label gets plain line feeds.
    revision_->setText(revision.replace("\r\n", "\n"));
    // Must stay a named local: it then lives until exec() has returned, whereas an unnamed
    // temporary would be gone before the dialog opens.
    const ArrowWhileModal arrow;
    exec();
}

}  // namespace qv
