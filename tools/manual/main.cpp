// Writes the program's manual as a PDF from its text:
//   qvmanual manual.txt qvkwn_manual.pdf
// The text, one block a line:
//   "= " the title, and the line after it the subtitle (page 1)
//   "# " a chapter, which starts a page; "## " a section within it
//   "- " a bullet item; "1. " (any number) a step, its number kept
//   ": term | text" a row of a two-column table
//   "! a.png [b.png ...] | caption" pictures side by side, from the folder
//   "pictures" beside the text; "a.png@60" draws one at 60 per cent
//   "> " a note; any other line a paragraph
// "**" around words sets them in bold. Page 2 holds the table of contents. The
// PDF is written beside the target and renamed over it.
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextDocument>
#include <QTextStream>
#include <QAbstractTextDocumentLayout>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

enum class Kind { Section, Paragraph, Bullet, Step, Row, Picture, Note };

struct Block {
    Kind kind;
    QString text;          // the paragraph, heading or caption
    QString term;          // a step's number or a table row's first column
    QStringList pictures;  // files of a picture block
};

struct Chapter {
    QString title;
    std::vector<Block> blocks;
    int firstPage = 0;
};

// The page's printable area and the fonts, in the writer's units.
struct Page {
    QPdfWriter& writer;
    QRectF area;
    QFont body{"DejaVu Serif", 10};
    QFont heading{"DejaVu Sans", 18, QFont::Bold};
    QFont section{"DejaVu Sans", 12, QFont::Bold};
    QFont caption{"DejaVu Sans", 8};
    QFont folio{"DejaVu Sans", 8};
    // Device units of one pixel of a window picture.
    double pixel() const { return writer.resolution() / 96.0 * 0.72; }
};

QString Html(const QString& text) {
    QString html = text.toHtmlEscaped();
    // **bold**
    for (;;) {
        const int open = html.indexOf("**");
        if (open < 0) break;
        const int close = html.indexOf("**", open + 2);
        if (close < 0) break;
        html.replace(close, 2, "</b>");
        html.replace(open, 2, "<b>");
    }
    return html;
}

// A block of text laid out for the page width; drawn at a given height.
class TextBox {
public:
    TextBox(const Page& page, const QString& html, const QFont& font, double indent = 0) : indent_(indent) {
        doc_.documentLayout()->setPaintDevice(&page.writer);
        doc_.setDefaultFont(font);
        doc_.setDocumentMargin(0);
        doc_.setTextWidth(page.area.width() - indent);
        doc_.setHtml(html);
    }
    double height() const { return doc_.size().height(); }
    void Draw(QPainter& p, double y) {
        p.save();
        p.translate(indent_, y);
        doc_.drawContents(&p);
        p.restore();
    }

private:
    QTextDocument doc_;
    double indent_;
};

QString RowHtml(const Block& b) {
    return QString("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                   "<td width=\"30%\" valign=\"top\"><b>%1</b></td>"
                   "<td width=\"70%\" valign=\"top\">%2</td></tr></table>")
        .arg(Html(b.term), Html(b.text));
}

class Layout {
public:
    Layout(Page& page, QString folder) : page_(page), folder_(std::move(folder)) {}

    // Lays the chapters out from page 3 on; paints only when given a painter.
    // False when a picture cannot be read.
    bool Run(std::vector<Chapter>& chapters, QPainter* p) {
        p_ = p;
        pageNo_ = 3;
        for (Chapter& chapter : chapters) {
            if (p_) NewPage();
            chapter.firstPage = pageNo_;
            y_ = 0;
            TextBox title(page_, Html(chapter.title), page_.heading);
            Put(title, title.height() * 0.6);
            for (size_t i = 0; i < chapter.blocks.size(); ++i)
                if (!Place(chapter.blocks, i)) return false;
            Folio();
            ++pageNo_;
        }
        return true;
    }

private:
    double Gap() const { return QFontMetricsF(page_.body, &page_.writer).height() * 0.45; }

    void NewPage() {
        if (p_) page_.writer.newPage();
    }
    void Folio() {
        if (!p_) return;
        p_->setFont(page_.folio);
        const QFontMetricsF m(page_.folio, &page_.writer);
        p_->drawText(QRectF(0, page_.area.height() + m.height() * 0.5, page_.area.width(), m.height() * 1.5),
                     Qt::AlignHCenter, QString::number(pageNo_));
    }
    void Break() {
        Folio();
        ++pageNo_;
        NewPage();
        y_ = 0;
    }
    // Room for `height` on this page, or a fresh page.
    void Room(double height) {
        if (y_ > 0 && y_ + height > page_.area.height()) Break();
    }
    void Put(TextBox& box, double after) {
        Room(box.height());
        if (p_) box.Draw(*p_, y_);
        y_ += box.height() + after;
    }

    // The height a block takes on the page; 0 for one that cannot be laid out.
    double Height(const Block& b) {
        switch (b.kind) {
            case Kind::Section: return TextBox(page_, Html(b.text), page_.section).height() + Gap() * 2;
            case Kind::Paragraph: return TextBox(page_, Html(b.text), page_.body).height() + Gap();
            case Kind::Note: return TextBox(page_, Html(b.text), page_.body, Indent()).height() + Gap();
            case Kind::Bullet:
            case Kind::Step: return TextBox(page_, Html(b.text), page_.body, Indent()).height() + Gap() * 0.5;
            case Kind::Row: return TextBox(page_, RowHtml(b), page_.body).height();
            case Kind::Picture: {
                PictureRow row;
                return Measure(b, row) ? row.height + TextBox(page_, Caption(b), page_.caption).height() : 0;
            }
        }
        return 0;
    }

    double Indent() const { return page_.area.width() * 0.045; }

    bool Place(const std::vector<Block>& blocks, size_t i) {
        const Block& b = blocks[i];
        const double gap = Gap();
        switch (b.kind) {
            case Kind::Section: {
                TextBox box(page_, Html(b.text), page_.section);
                // A heading stays with what follows it.
                const double next = i + 1 < blocks.size() ? Height(blocks[i + 1]) : 0;
                Room(box.height() + gap * 2 + std::min(next, page_.area.height() * 0.4));
                y_ += y_ > 0 ? gap : 0;
                Put(box, gap);
                return true;
            }
            case Kind::Paragraph: {
                TextBox box(page_, Html(b.text), page_.body);
                Put(box, gap);
                return true;
            }
            case Kind::Note: {
                TextBox box(page_, "<i>" + Html(b.text) + "</i>", page_.body, Indent());
                Put(box, gap);
                return true;
            }
            case Kind::Bullet:
            case Kind::Step: {
                const QString mark = b.kind == Kind::Bullet ? QString("\u2022") : b.term;
                TextBox box(page_, Html(b.text), page_.body, Indent());
                TextBox markBox(page_, Html(mark), page_.body);
                Room(box.height());
                if (p_) {
                    markBox.Draw(*p_, y_);
                    box.Draw(*p_, y_);
                }
                y_ += box.height() + gap * 0.5;
                return true;
            }
            case Kind::Row: {
                TextBox box(page_, RowHtml(b), page_.body);
                Put(box, i + 1 < blocks.size() && blocks[i + 1].kind == Kind::Row ? 0 : gap);
                return true;
            }
            case Kind::Picture: return Pictures(b);
        }
        return true;
    }

    QString Caption(const Block& b) const { return "<i>" + Html(b.text) + "</i>"; }

    // The pictures of a block, read and scaled to the page: "name.png@60"
    // draws it at 60 per cent of its usual size.
    struct PictureRow {
        std::vector<QImage> images;
        std::vector<double> sizes;  // each picture's own scale
        double scale = 1, width = 0, height = 0, spacing = 0;
    };
    bool Measure(const Block& b, PictureRow& row) {
        row.spacing = page_.area.width() * 0.02;
        double width = 0, height = 0;
        for (const QString& entry : b.pictures) {
            const int at = entry.indexOf('@');
            const QString name = at < 0 ? entry : entry.left(at);
            const double size = at < 0 ? 1.0 : entry.mid(at + 1).toDouble() / 100;
            QImage image(folder_ + "/" + name);
            if (image.isNull() || size <= 0) {
                std::fprintf(stderr, "qvmanual: cannot read the picture %s\n", qPrintable(folder_ + "/" + entry));
                return false;
            }
            width += image.width() * page_.pixel() * size;
            height = std::max(height, image.height() * page_.pixel() * size);
            row.images.push_back(image);
            row.sizes.push_back(size);
        }
        width += row.spacing * (row.images.size() - 1);
        // Never wider than the page, nor taller than most of it.
        row.scale = std::min({1.0, page_.area.width() / width, page_.area.height() * 0.62 / height});
        row.width = width * row.scale;
        row.height = height * row.scale + Gap() * 0.4;
        return true;
    }

    bool Pictures(const Block& b) {
        PictureRow row;
        if (!Measure(b, row)) return false;
        TextBox caption(page_, Caption(b), page_.caption);
        Room(row.height + caption.height());
        if (p_) {
            double x = (page_.area.width() - row.width) / 2;
            for (size_t k = 0; k < row.images.size(); ++k) {
                const QImage& image = row.images[k];
                const double s = page_.pixel() * row.sizes[k] * row.scale;
                const QRectF target(x, y_, image.width() * s, image.height() * s);
                p_->drawImage(target, image);
                p_->setPen(QPen(Qt::gray, 1));
                p_->drawRect(target);
                x += target.width() + row.spacing * row.scale;
            }
        }
        y_ += row.height;
        Put(caption, Gap() * 1.5);
        return true;
    }

    Page& page_;
    QString folder_;
    QPainter* p_ = nullptr;
    double y_ = 0;
    int pageNo_ = 3;
};

Block Parse(const QString& line) {
    if (line.startsWith("## ")) return {Kind::Section, line.mid(3), {}, {}};
    if (line.startsWith("- ")) return {Kind::Bullet, line.mid(2), {}, {}};
    if (line.startsWith("> ")) return {Kind::Note, line.mid(2), {}, {}};
    if (line.startsWith(": ")) {
        const int bar = line.indexOf(" | ");
        if (bar > 0) return {Kind::Row, line.mid(bar + 3), line.mid(2, bar - 2).trimmed(), {}};
    }
    if (line.startsWith("! ")) {
        const int bar = line.indexOf(" | ");
        const QString files = bar > 0 ? line.mid(2, bar - 2) : line.mid(2);
        return {Kind::Picture, bar > 0 ? line.mid(bar + 3) : QString(), {},
                files.split(' ', Qt::SkipEmptyParts)};
    }
    int digits = 0;
    while (digits < line.size() && line[digits].isDigit()) ++digits;
    if (digits > 0 && line.mid(digits, 2) == ". ") return {Kind::Step, line.mid(digits + 2), line.left(digits + 1), {}};
    return {Kind::Paragraph, line, {}, {}};
}

// The contents on page 2: every chapter and its first page, spaced to fit.
void Contents(QPainter& p, Page& page, const std::vector<Chapter>& chapters) {
    p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
    const QFontMetricsF head(p.font(), &page.writer);
    p.drawText(QRectF(0, 0, page.area.width(), head.height() * 2), "Contents");
    const QFont entry("DejaVu Serif", 11);
    p.setFont(entry);
    const QFontMetricsF metrics(entry, &page.writer);
    const double top = head.height() * 2.5;
    const double step = std::min(metrics.height() * 1.6, (page.area.height() - top) / std::max<size_t>(1, chapters.size()));
    double y = top;
    for (const Chapter& chapter : chapters) {
        const QRectF row(0, y, page.area.width(), metrics.height());
        p.drawText(row, Qt::AlignLeft, chapter.title);
        p.drawText(row, Qt::AlignRight, QString::number(chapter.firstPage));
        y += step;
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qvmanual manual.txt manual.pdf\n");
        return 2;
    }
    QFile in(argv[1]);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "qvmanual: cannot read %s\n", argv[1]);
        return 1;
    }
    QString title, subtitle;
    std::vector<Chapter> chapters;
    QTextStream text(&in);
    bool afterTitle = false;
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith("= ")) {
            title = line.mid(2);
            afterTitle = true;
        } else if (afterTitle) {
            subtitle = line;
            afterTitle = false;
        } else if (line.startsWith("# ")) {
            chapters.push_back({line.mid(2), {}, 0});
        } else if (!chapters.empty()) {
            chapters.back().blocks.push_back(Parse(line));
        }
    }

    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString temp = target + ".tmp";
    const QString folder = QFileInfo(in.fileName()).absolutePath() + "/pictures";
    bool ok = true;
    {
        QPdfWriter writer(temp);
        writer.setTitle(title + " - " + subtitle);
        writer.setCreator("qvmanual");
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(22, 20, 22, 22), QPageLayout::Millimeter);
        writer.setResolution(300);
        Page page{writer, QRectF(0, 0, writer.width(), writer.height())};
        Layout layout(page, folder);
        ok = layout.Run(chapters, nullptr);  // the page of every chapter first

        QPainter p;
        if (ok && !p.begin(&writer)) {
            std::fprintf(stderr, "qvmanual: cannot write %s\n", qPrintable(temp));
            ok = false;
        }
        if (ok) {
            const QFont big("DejaVu Sans", 32, QFont::Bold);
            const QFont medium("DejaVu Sans", 16);
            p.setFont(big);
            p.drawText(QRectF(0, page.area.height() * 0.3, page.area.width(), page.area.height() * 0.1),
                       Qt::AlignCenter, title);
            p.setFont(medium);
            p.drawText(QRectF(0, page.area.height() * 0.42, page.area.width(), page.area.height() * 0.05),
                       Qt::AlignCenter, subtitle);
            writer.newPage();
            Contents(p, page, chapters);
            ok = layout.Run(chapters, &p);
            if (!p.end()) ok = false;
        }
    }
    if (!ok) {
        QFile::remove(temp);
        return 1;
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        std::fprintf(stderr, "qvmanual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
