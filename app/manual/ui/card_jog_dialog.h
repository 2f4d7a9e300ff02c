#pragma once
// The cards' keyboard jog window frmJogTool2 on the screen: it mirrors
// gManual.frmJogTool2 and hands every key to its logic
// (app/manual/card_jog_window.h).
#include <QDialog>

class QLabel;

namespace qv {

class CardJogDialog : public QDialog {
public:
    explicit CardJogDialog(QWidget* owner);
    void Run();
    void Sync();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QLabel* keys_[8] = {};
    QLabel* positions_[4] = {};
    QWidget* aRow_[3] = {};
};

}  // namespace qv
