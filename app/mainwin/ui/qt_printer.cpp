/*
 * Paints composed pages onto whichever QPrinter it is handed, so that the print job and the
 * preview share one layout. Print uses the printer that the dialog sets up, while Preview keeps
 * its own copy of the pages because its window asks for them again at each repaint. Positions are
 * device pixels within the printable area, converted from points by the printer's resolution. The
 * work area's snapshot is handed out separately, as BMP bytes.
 */
#include "app/mainwin/ui/qt_printer.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <algorithm>

#include "app/display/ui/qt_canvas.h"
#include "app/ui/windows1252.h"

namespace qv {

namespace {

// The font of the printer's own lines.
constexpr const char* kPrinterFont = "Times New Roman";

// The pitch of a line of the size, in points: the page's line count was
// reckoned with it.
double Pitch(float size) { return size * 1.03 + 1.1; }

// An item without a font name gets the printer's own font. A named one carries the monospace hint,
// so that a substitute for a missing font is fixed-pitch too. Qt refuses point sizes of zero or
// less, hence the floor of 1.
QFont FontOf(const PrintItem& item) {
    QFont font(item.font.empty() ? kPrinterFont : QString::fromStdString(item.font));
    if (!item.font.empty()) font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(std::max(1.0f, item.size));
    return font;
}

void PaintPicture(QPainter& p, const PrintItem& item, double y, const QSizeF& page, double dpi) {
    QImage picture(QString::fromStdString(item.text));
    if (picture.isNull()) return;
    // The picture's own size in hundredths of a millimetre, times the
    // scale, taken as twips.
    const double pictureDpi = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() * 0.0254 : 96.0;
    // Device pixels for one picture pixel. At 96 dpi, scale 1 and a 600 dpi printer this is 2540 /
    // 96 / 1440 * 600, about 11.02, so a picture 100 pixels wide takes about 1102 device pixels.
    const double toDevice = item.size * 2540.0 / pictureDpi / 1440.0 * dpi;
    QSizeF size(picture.width() * toDevice, picture.height() * toDevice);
    const double x = page.width() / 4;
    // Kept inside the page.
    const QSizeF room(page.width() - x, page.height() - y);
    // Only a picture that overflows is resized, both sides by the same factor; a smaller one keeps
    // its size.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    p.drawImage(QRectF(QPointF(x, y), size), picture);
}

}  // namespace

bool PaintPages(QPrinter& printer, const PrintDocument& pages) {
    QPainter p;
    if (!p.begin(&printer)) return false;
    const double dpi = printer.resolution();
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const double pointToDevice = dpi / 72.0;
    for (size_t n = 0; n < pages.size(); ++n) {
        // begin() has already opened the first page, so newPage() is called only between pages.
        if (n > 0 && !printer.newPage()) {
            p.end();
            return false;
        }
        // A first pass adds up the line pitches, leaving out pictures since they take no height of
        // their own. With 720 points of height, 60 lines of size 12 need 60 * 13.46 = 807.6
        // points, so the squeeze is about 0.89. It narrows the spacing only; the font size stays.
        double total = 0;
        for (const PrintItem& item : pages[n].items)
            if (item.kind == PrintItem::Kind::Line) total += Pitch(item.size) * pointToDevice;
        const double squeeze = total > page.height() ? page.height() / total : 1.0;
        double y = 0;
        float lastSize = 12;
        for (const PrintItem& item : pages[n].items) {
            if (item.kind == PrintItem::Kind::Picture) {
                // y is not advanced, so the next line starts level with the picture's top.
                PaintPicture(p, item, y, page, dpi);
                continue;
            }
            const QFont font = FontOf(item);
            p.setFont(font);
            const QFontMetricsF metrics(font, &printer);
            // drawText wants the baseline, so the ascent is added to make y the top of the line.
            p.drawText(QPointF(0, y + metrics.ascent()), FromWindows1252(item.text));
            y += Pitch(item.size) * pointToDevice * squeeze;
            lastSize = item.size;
        }
        if (pages[n].number > 0) {
            // The number takes the size of the page's last line, or 12 when the page has no lines.
            PrintItem number{PrintItem::Kind::Line, "", "", lastSize};
            const QFont font = FontOf(number);
            p.setFont(font);
            const QFontMetricsF metrics(font, &printer);
            const double x = static_cast<int>(page.width()) / 2;
            // At 95% of the height, or higher if the digits would not fit below that: a height of
            // 1000 with a font height of 80 gives 920.
            const double top = std::min(page.height() * 0.95, page.height() - metrics.height());
            p.drawText(QPointF(x, top + metrics.ascent()), QString::number(pages[n].number));
        }
    }
    return p.end();
}

QtPrinterOutput::QtPrinterOutput(QWidget* parent, QtCanvas* workArea)
    : parent_(parent), workArea_(workArea), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

// The parent widget may have deleted the preview already, in which case the QPointer is null.
// Otherwise it must go here, before the printer and the pages it paints from.
QtPrinterOutput::~QtPrinterOutput() { delete preview_.data(); }

bool QtPrinterOutput::ChoosePrinter() {
    QPrintDialog dialog(printer_.get(), parent_);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterOutput::Print(const PrintDocument& pages, std::string& error) {
    if (PaintPages(*printer_, pages)) return true;
    // Whatever was started of the job goes, not half a listing.
    printer_->abort();
    error = "The printer did not take the pages.";
    return false;
}

void QtPrinterOutput::Preview(const PrintDocument& pages) {
    // Replaced before updatePreview(), which makes the window ask for the pages again through the
    // handler below.
    previewPages_ = pages;
    if (!preview_) {
        preview_ = new QPrintPreviewDialog(printer_.get(), parent_);
        QObject::connect(preview_, &QPrintPreviewDialog::paintRequested, preview_,
                         [this](QPrinter* printer) { PaintPages(*printer, previewPages_); });
    }
    else if (auto* widget = preview_->findChild<QPrintPreviewWidget*>()) {
        widget->updatePreview();
    }
    preview_->show();
    preview_->raise();
}

bool QtPrinterOutput::WorkAreaPicture(std::string& bmp) {
    // bmp is written only on success; each failure leaves it as it was.
    if (!workArea_) return false;
    const QImage picture = workArea_->Snapshot();
    if (picture.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP")) return false;
    bmp.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

bool QtPrinterProbe::DefaultPrinterReadable() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && !printer.printerName().isEmpty();
}

}  // namespace qv
