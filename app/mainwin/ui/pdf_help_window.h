#pragma once
// The manual's window frmPDFHelp ("QVKWN PDF Help"): a page of the PDF,
// as wide as the window, with a pane of page thumbnails beside it to go to
// another page; maximised, beside the main window. Other help files go to
// the system's viewer.
#include <QWidget>

#include "app/mainwin/help_view.h"

class QLabel;
class QListWidget;
class QPdfDocument;
class QScrollArea;

namespace qv {

class PdfHelpWindow : public QWidget, public HelpView {
public:
    PdfHelpWindow();
    bool ShowPdf(const std::string& path, int page) override;
    bool OpenHelpFile(const std::string& path, int command) override;

    // The page shown, 0 the first; -1 none.
    int currentPage() const { return page_; }
    QListWidget* thumbnails() const { return thumbnails_; }
    QLabel* pageView() const { return pageView_; }
    int pageCount() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage(int page);
    QPdfDocument* document_ = nullptr;
    QScrollArea* scroll_;
    QLabel* pageView_;
    QListWidget* thumbnails_;
    int page_ = -1;
};

}  // namespace qv
