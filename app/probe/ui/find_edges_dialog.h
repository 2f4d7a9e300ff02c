#pragma once
// The window of "Find Part Edges" frmFindEdges: shows a FindEdgesWindow, runs
// its probe-test timer, hands every key to its Form_KeyPress first and calls
// its handlers.
#include <QDialog>
#include <QTimer>
#include <vector>

#include "app/probe/find_edges_window.h"
#include "app/probe/view.h"

class QGridLayout;
class QLabel;
class QPushButton;

namespace qv {

class FindEdgesDialog : public QDialog, public FindEdgesView {
public:
    explicit FindEdgesDialog(QWidget* parent = nullptr);

    void ShowModal(FindEdgesWindow& window) override;
    void Changed() override;
    void Close() override;

    // A control by its name ("cmdFindEdge", "txtXAxisMax", ...).
    template <class W>
    W* control(const char* name) const {
        return findChild<W*>(name);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    struct Bound {
        QWidget* widget;
        FindEdgesControl FindEdgesControls::*control;
    };
    template <class W>
    W* Bind(W* widget, const char* name, FindEdgesControl FindEdgesControls::*control);
    bool KeyPress(QKeyEvent* key);

    FindEdgesWindow* model_ = nullptr;
    bool showing_ = false;
    std::vector<Bound> bound_;
    QTimer timer_;
    QGridLayout* step1_;
    QLabel* pointer_;
    QPushButton* findEdge_;
    QPushButton* exit_;
};

}  // namespace qv
