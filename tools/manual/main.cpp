// Writes the program's manual as a PDF from its text:
//   qvmanual manual.txt qvkwn_manual.pdf
// The text: "= " the title and the line after it the subtitle (page 1),
// "# " a chapter, which starts a page, any other line a paragraph. Page 2
// holds the table of contents. The PDF is written beside the target and
// renamed over it.
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

struct Chapter {
    QString title;
    QStringList paragraphs;
    int firstPage = 0;
};

// Lays the chapters out from page 3 on; paints only when given a painter.
int LayOut(std::vector<Chapter>& chapters, QPdfWriter& writer, QPainter* p) {
    const QRectF area(0, 0, writer.width(), writer.height());
    const QFont heading("DejaVu Sans", 18, QFont::Bold);
    const QFont body("DejaVu Serif", 11);
    int page = 3;
    for (Chapter& chapter : chapters) {
        if (p) writer.newPage();
        chapter.firstPage = page;
        double y = 0;
        const QFontMetricsF headingMetrics(heading, &writer);
        if (p) {
            p->setFont(heading);
            p->drawText(QRectF(0, y, area.width(), headingMetrics.height() * 2), chapter.title);
        }
        y += headingMetrics.height() * 2;
        const QFontMetricsF metrics(body, &writer);
        for (const QString& paragraph : chapter.paragraphs) {
            const QRectF needed = metrics.boundingRect(QRectF(0, 0, area.width(), 1e9), Qt::TextWordWrap, paragraph);
            if (y + needed.height() > area.height()) {
                ++page;
                y = 0;
                if (p) writer.newPage();
            }
            if (p) {
                p->setFont(body);
                p->drawText(QRectF(0, y, area.width(), needed.height()), Qt::TextWordWrap, paragraph);
            }
            y += needed.height() + metrics.height() * 0.8;
        }
        ++page;
    }
    return page - 1;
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
            chapters.back().paragraphs << line;
        }
    }

    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString temp = target + ".tmp";
    {
        QPdfWriter writer(temp);
        writer.setTitle(title + " - " + subtitle);
        writer.setCreator("qvmanual");
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(25, 25, 25, 25), QPageLayout::Millimeter);
        writer.setResolution(300);
        LayOut(chapters, writer, nullptr);  // the page of every chapter first

        QPainter p;
        if (!p.begin(&writer)) {
            std::fprintf(stderr, "qvmanual: cannot write %s\n", qPrintable(temp));
            return 1;
        }
        const QFont big("DejaVu Sans", 32, QFont::Bold);
        const QFont medium("DejaVu Sans", 16);
        const QRectF area(0, 0, writer.width(), writer.height());
        p.setFont(big);
        p.drawText(QRectF(0, area.height() * 0.3, area.width(), area.height() * 0.1), Qt::AlignCenter, title);
        p.setFont(medium);
        p.drawText(QRectF(0, area.height() * 0.42, area.width(), area.height() * 0.05), Qt::AlignCenter, subtitle);

        writer.newPage();
        p.setFont(QFont("DejaVu Sans", 20, QFont::Bold));
        const QFontMetricsF headMetrics(p.font(), &writer);
        p.drawText(QRectF(0, 0, area.width(), headMetrics.height() * 2), "Contents");
        const QFont entry("DejaVu Serif", 12);
        p.setFont(entry);
        const QFontMetricsF metrics(entry, &writer);
        double y = headMetrics.height() * 2.5;
        for (const Chapter& chapter : chapters) {
            const QRectF row(0, y, area.width(), metrics.height());
            p.drawText(row, Qt::AlignLeft, chapter.title);
            p.drawText(row, Qt::AlignRight, QString::number(chapter.firstPage));
            y += metrics.height() * 1.6;
        }
        LayOut(chapters, writer, &p);
        if (!p.end()) {
            QFile::remove(temp);
            return 1;
        }
    }
    QFile::remove(target);
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        std::fprintf(stderr, "qvmanual: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
