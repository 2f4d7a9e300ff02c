/*
 * Shows a PDF one rendered page at a time beside a column of small page pictures. ShowPdf loads a
 * file, swaps it in for the previous document and builds the thumbnails; ShowPage draws, and is
 * also reached by picking a thumbnail or resizing the window. They share document_ and page_,
 * which stay null and -1 until a first file loads. Other help files are handed to the desktop.
 */
#include "app/mainwin/ui/pdf_help_window.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPdfDocument>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>

#include "app/mainwin/help.h"

namespace qv {

namespace {
// Thumbnails of a long manual: the first pages only.
constexpr int kMostThumbnails = 200;
constexpr int kThumbnailWidth = 90;

// Keeps the page's proportions at the given width: a page of 595 by 842 points at width 90 gives
// 90 * 842 / 595, cut to 127. A page without width becomes a square, and the height is at least 1
// so the image is never empty.
QSize PageSize(QPdfDocument& document, int page, int width) {
    const QSizeF points = document.pagePointSize(page);
    const int height = points.width() > 0 ? static_cast<int>(width * points.height() / points.width()) : width;
    return {width, std::max(1, height)};
}
}  // namespace

PdfHelpWindow::PdfHelpWindow() : QWidget(nullptr, Qt::Window) {
    setObjectName("frmPDFHelp");
    setWindowTitle(kPdfHelpCaption);
    pageView_ = new QLabel;
    pageView_->setObjectName("AcroPDF1");
    pageView_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_ = new QScrollArea;
    scroll_->setWidget(pageView_);
    scroll_->setWidgetResizable(true);
    scroll_->setAlignment(Qt::AlignHCenter);
    thumbnails_ = new QListWidget;
    thumbnails_->setObjectName("thumbs");
    thumbnails_->setViewMode(QListView::ListMode);
    thumbnails_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    thumbnails_->setIconSize(QSize(kThumbnailWidth, kThumbnailWidth * 4 / 3));
    thumbnails_->setFixedWidth(kThumbnailWidth + 40);
    connect(thumbnails_, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item.
        if (row >= 0) ShowPage(row);
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(thumbnails_);
    layout->addWidget(scroll_, 1);
}

int PdfHelpWindow::pageCount() const { return document_ ? document_->pageCount() : 0; }

bool PdfHelpWindow::ShowPdf(const std::string& path, int page) {
    // A file that is no PDF at all is refused before the reader sees it (the
    // reader keeps memory of a failed load).
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly) || !file.read(5).startsWith("%PDF-")) return false;
    file.close();
    // A fresh document for every opening: the file may have changed.
    auto* document = new QPdfDocument(this);
    if (document->load(QString::fromStdString(path)) != QPdfDocument::Error::None || document->pageCount() < 1) {
        // The previous document, its thumbnails and its page are left as they were.
        delete document;
        return false;
    }
    delete document_;
    document_ = document;
    // Clearing and selecting would otherwise call ShowPage before the window has its final size;
    // the page is drawn explicitly at the end instead.
    thumbnails_->blockSignals(true);
    thumbnails_->clear();
    for (int i = 0; i < std::min(document_->pageCount(), kMostThumbnails); ++i) {
        const QImage image = document_->render(i, PageSize(*document_, i, kThumbnailWidth));
        thumbnails_->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(i + 1)));
    }
    // The caller counts pages from 1: in a file of 10 pages, 3 gives index 2, 0 gives 0 and 50
    // gives 9.
    const int target = std::clamp(page - 1, 0, document_->pageCount() - 1);
    thumbnails_->setCurrentRow(target);
    thumbnails_->blockSignals(false);
    // Maximised also where no window manager does it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
    raise();
    activateWindow();
    ShowPage(target);
    return true;
}

void PdfHelpWindow::ShowPage(int page) {
    // A resize during ShowPdf can still bring the previous file's page number, which a shorter
    // document does not have.
    if (!document_ || page < 0 || page >= document_->pageCount()) return;
    page_ = page;
    const int width = std::max(200, scroll_->viewport()->width() - 20);
    pageView_->setPixmap(QPixmap::fromImage(document_->render(page, PageSize(*document_, page, width))));
    scroll_->verticalScrollBar()->setValue(0);
}

void PdfHelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (page_ >= 0) ShowPage(page_);
}

bool PdfHelpWindow::OpenHelpFile(const std::string& path, int) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

}  // namespace qv
