/*
 * Shows the card jog state as labels and key pictures and passes each key press to the jog logic.
 * Run loads the state first, because Sync fills in nothing while the window is not loaded. After
 * each key the dialog syncs again, which also ends the modal loop once the logic no longer has the
 * window loaded.
 */
#include "app/manual/ui/card_jog_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/manual/card_jog_window.h"
#include "app/manual/state.h"
#include "app/ui/key_cap.h"
#include "app/ui/qt_keys.h"

namespace qv {

namespace {

CardJogWindow& W() { return gManual.frmJogTool2; }

}  // namespace

CardJogDialog::CardJogDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("frmJogTool2");
    setWindowTitle("Jog");
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* names[] = {"imgXM", "imgXP", "imgYM", "imgYP", "imgZM", "imgZP", "imgAM", "imgAP"};
    const char* captions[] = {"X-axis:", "Y-axis:", "Z-axis:", "A-axis:"};
    const char* labels[] = {"lblX", "lblY", "lblZ", "lblA"};
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(captions[row], this);
        positions_[row] = new QLabel("0.0000", this);
        positions_[row]->setObjectName(labels[row]);
        grid->addWidget(caption, row, 0);
        for (int k = 0; k < 2; ++k) {
            // Minus key at k = 0, plus key at k = 1: row 2 (Z) puts imgZM in keys_[4] and imgZP in
            // keys_[5], the order in which Sync lists its pictures.
            keys_[row * 2 + k] = new QLabel(this);
            keys_[row * 2 + k]->setObjectName(names[row * 2 + k]);
            keys_[row * 2 + k]->setAlignment(Qt::AlignCenter);
            grid->addWidget(keys_[row * 2 + k], row, 1 + k);
        }
        grid->addWidget(positions_[row], row, 3);
        // Row 3 is the A axis; its caption and its keys (3 * 2 = 6, and 7) are kept so that Sync
        // can show or hide them together.
        if (row == 3) aRow_[0] = caption, aRow_[1] = keys_[6], aRow_[2] = keys_[7];
    }
    top->addLayout(grid);
    auto* hint = new QLabel(
        "Press a keyboard key pictured above to move associated axis. Keypad + selects fast jog. Keypad - selects "
        "slow jog. Press axis letter (X,Y,Z,A) to zero it.",
        this);
    hint->setWordWrap(true);
    top->addWidget(hint);
    setFocusPolicy(Qt::StrongFocus);
}

void CardJogDialog::Run() {
    LoadCardJog();
    Sync();
    exec();
}

void CardJogDialog::Sync() {
    const CardJogWindow& w = W();
    if (!w.Loaded) {
        if (isVisible()) done(0);
        return;
    }
    // The key caps: the picture of the key each jog key's scan code names.
    const int16_t pictures[] = {w.imgXM, w.imgXP, w.imgYM, w.imgYP, w.imgZM, w.imgZP, w.imgAM, w.imgAP};
    for (int i = 0; i < 8; ++i) keys_[i]->setPixmap(KeyCapPicture(pictures[i]));
    const std::string* texts[] = {&w.lblX, &w.lblY, &w.lblZ, &w.lblA};
    for (int i = 0; i < 4; ++i) positions_[i]->setText(QString::fromStdString(*texts[i]));
    for (QWidget* part : aRow_) part->setVisible(w.ARowVisible);
    // The A position is not among aRow_, so it has to follow the flag separately.
    positions_[3]->setVisible(w.ARowVisible);
}

// Every key reaches the logic, also one without a key code (0): the keypad
// by its own codes, which the default jog keys and the fast and slow jog are.
void CardJogDialog::keyPressEvent(QKeyEvent* e) {
    CardJogKeyDown(JogVirtualKeyOf(*e));
    Sync();
}

void CardJogDialog::closeEvent(QCloseEvent* e) {
    // done() is called here directly because QDialog's own close handling goes through reject(),
    // which does nothing in this class.
    UnloadCardJog();
    e->accept();
    done(0);
}

// Esc reaches the logic as a key.
void CardJogDialog::reject() {}

}  // namespace qv
