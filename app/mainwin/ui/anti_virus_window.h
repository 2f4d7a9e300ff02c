/*
 * Declares the start-up notice, a Qt dialog shown through AntiVirusView, whose done() override
 * catches every way of closing it.
 */
#pragma once
// frmAntiVirus: the anti-virus notice of the start-up.
#include <QDialog>

#include "app/mainwin/view.h"

class QCheckBox;
class QPushButton;

namespace qv {

class AntiVirusWindow : public QDialog, public AntiVirusView {
public:
    explicit AntiVirusWindow(QWidget* parent = nullptr);
    void ShowModal() override;

    QCheckBox* skipBox() const { return skip_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void done(int result) override;

private:
    QCheckBox* skip_;
    QPushButton* ok_;
};

}  // namespace qv
