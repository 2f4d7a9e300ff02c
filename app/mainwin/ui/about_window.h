/*
 * Declares the About dialog, a Qt dialog that callers can show through the AboutView interface.
 */
#pragma once
// frmAbout ("Application Information").
#include <QDialog>

#include "app/mainwin/view.h"

class QLabel;
class QPushButton;

namespace qv {

class AboutWindow : public QDialog, public AboutView {
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    void ShowModal() override;

    QLabel* versionLabel() const { return version_; }
    QLabel* revisionLabel() const { return revision_; }
    QPushButton* okButton() const { return ok_; }

private:
    // These widgets are children of the dialog, which deletes them; the pointers don't own them.
    QLabel* version_;
    QLabel* revision_;
    QPushButton* ok_;
};

}  // namespace qv
