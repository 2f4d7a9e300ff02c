/*
 * Turns small drawing functions into images when they are asked for. Paint prepares a transparent
 * square and runs one such function on it; the named pictures look theirs up in a table, while the
 * toolbar, edit and notice pictures hand theirs over directly. Table pictures and the notice sign
 * are laid out in fractions of the side and so scale, whereas the toolbar shapes use fixed
 * coordinates on a 16 by 16 grid. The splash skips Paint and fills its own oblong pixmap, taking
 * the title's box and font from the same two functions that the header offers to callers.
 */
#include "app/ui/drawn_pictures.h"

#include "app/ui/text_fit.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>
#include <map>

namespace qv {

namespace {

using Draw = std::function<void(QPainter&, double)>;  // draws into a square of the given side

// The side reaches `draw` as a double, so fractions of it are not rounded to whole pixels. `size`
// must be positive, since a QImage without area is null and cannot be painted on.
QImage Paint(int size, const Draw& draw) {
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this fill, noise would show wherever the
    // drawing leaves the square uncovered.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, size);
    return image;
}

QPen Pen(const QColor& color, double width) { return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// A red bar across: the function is off.
void Slash(QPainter& p, double s) {
    // At a side of 100 the bar is 12 wide and runs from (15, 85) at the lower left to (85, 15) at
    // the upper right. The round caps add 6 at each end and still stay inside the square.
    p.setPen(Pen(QColor(200, 20, 20), s * 0.12));
    p.drawLine(QPointF(s * 0.15, s * 0.85), QPointF(s * 0.85, s * 0.15));
}

// The tool path on a sheet: moves are drawn.
void Graph(QPainter& p, double s, bool on) {
    p.setPen(Pen(QColor(90, 90, 90), s * 0.05));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
    p.setPen(Pen(on ? QColor(0, 70, 200) : QColor(150, 150, 150), s * 0.09));
    QPolygonF path;
    // y grows downwards, so the path starts low at the left, rises, dips and ends high at the
    // right.
    path << QPointF(s * 0.2, s * 0.75) << QPointF(s * 0.4, s * 0.35) << QPointF(s * 0.6, s * 0.6)
         << QPointF(s * 0.8, s * 0.25);
    p.drawPolyline(path);
    // Drawn last so that the bar lies over the greyed path.
    if (!on) Slash(p, s);
}

// A milling head over a table: the machine is driven.
void Machine(QPainter& p, double s, bool on) {
    const QColor body = on ? QColor(20, 140, 40) : QColor(150, 150, 150);
    // The outline is derived from the fill, 1.5 times darker, so it follows the green or grey
    // without a colour of its own.
    p.setPen(Pen(body.darker(150), s * 0.04));
    p.setBrush(body);
    p.drawRect(QRectF(s * 0.35, s * 0.1, s * 0.3, s * 0.35));         // head
    p.drawRect(QRectF(s * 0.46, s * 0.45, s * 0.08, s * 0.2));        // spindle
    p.drawRect(QRectF(s * 0.1, s * 0.72, s * 0.8, s * 0.12));         // table
    if (!on) Slash(p, s);
}

// An output button: its name on a plate and a lamp, green when on.
void Output(QPainter& p, double s, const QString& name, bool on) {
    p.setPen(Pen(QColor(70, 70, 70), s * 0.04));
    p.setBrush(QColor(225, 225, 225));
    p.drawRoundedRect(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9), s * 0.12, s * 0.12);
    p.setBrush(on ? QColor(30, 200, 50) : QColor(60, 60, 60));
    p.drawEllipse(QRectF(s * 0.32, s * 0.12, s * 0.36, s * 0.36));
    QFont font("Sans");
    // Five letters such as CHUCK get the smaller type to stay on the plate: at a side of 32 that
    // is 6 pixels, against 8 for SPIN. The cast cuts fractions off, and QFont refuses a pixel size
    // of 0, so very small sides do not get the intended type.
    font.setPixelSize(static_cast<int>(s * (name.size() > 4 ? 0.2 : 0.26)));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    // The caption's box starts at 0.52 of the side, just below the lamp, which ends at 0.48.
    p.drawText(QRectF(0, s * 0.52, s, s * 0.4), Qt::AlignCenter, name);
}

// Built on the first call and constant from then on, so the returned reference and the iterators
// into it stay valid. The keys are the names callers pass to ProgramPicture; a new entry here also
// appears in ProgramPictureNames.
const std::map<std::string, Draw>& Pictures() {
    static const std::map<std::string, Draw> pictures = [] {
        std::map<std::string, Draw> m;
        m["graph"] = [](QPainter& p, double s) { Graph(p, s, true); };
        m["nograph"] = [](QPainter& p, double s) { Graph(p, s, false); };
        m["mach"] = [](QPainter& p, double s) { Machine(p, s, true); };
        m["nomach"] = [](QPainter& p, double s) { Machine(p, s, false); };
        const std::pair<const char*, const char*> outputs[] = {
            {"out1", "SPIN"}, {"out2", "CHUCK"}, {"out4", "VAC"}, {"aux1", "AUX1"}, {"aux2", "AUX2"},
            {"aux3", "AUX3"}, {"aux4", "AUX4"},  {"cool", "COOL"}};
        for (const auto& [file, name] : outputs) {
            // The lambdas outlive this loop, so each keeps its own copy of the label. The pair
            // out1 and SPIN yields "out1-on" and "out1-off", both captioned SPIN.
            const QString label = name;
            m[std::string(file) + "-on"] = [label](QPainter& p, double s) { Output(p, s, label, true); };
            m[std::string(file) + "-off"] = [label](QPainter& p, double s) { Output(p, s, label, false); };
        }
        // These two names have no hyphen, so the loop above cannot produce them.
        m["torchon"] = [](QPainter& p, double s) { Output(p, s, "TORCH", true); };
        m["torchoff"] = [](QPainter& p, double s) { Output(p, s, "TORCH", false); };
        return m;
    }();
    return pictures;
}

// The strokes cross at (6.5, 6.5), the centre of the lens. A plus is the minus stroke with an
// upright added; another character, such as the blank of button 12, leaves the lens empty.
void Magnifier(QPainter& p, char sign) {
    p.setPen(Pen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(QRectF(2, 2, 9, 9));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    if (sign == '+' || sign == '-') p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (sign == '+') p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
}

// (x, y) is the top left corner. The white fill hides what lies beneath, so of two overlapping
// pages the later one is in front. Pen and brush stay changed for the caller.
void Page(QPainter& p, double x, double y) {
    p.setPen(Pen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(x, y, 8, 10));
}

// Expects a fresh painter on a 16 by 16 canvas. `running` matters for button 15 alone, and a
// number without a case leaves the canvas transparent.
void DrawToolbarButton(QPainter& p, int button, bool running) {
    switch (button) {
        case 1: Page(p, 4, 2); break;
        case 2:
            p.setPen(Pen(QColor(120, 90, 0), 1));
            p.setBrush(QColor(240, 200, 60));
            p.drawRect(QRectF(1.5, 4.5, 13, 9));
            p.drawRect(QRectF(1.5, 3, 5, 2));
            break;
        case 3:
            p.setPen(Pen(QColor(10, 30, 90), 1));
            p.setBrush(QColor(40, 80, 180));
            p.drawRect(QRectF(2, 2, 12, 12));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 2, 7, 4.5));
            break;
        case 4:
            p.setPen(Pen(QColor(50, 50, 50), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(160, 160, 160));
            p.drawRect(QRectF(1.5, 6.5, 13, 6));
            break;
        case 6:
            p.setPen(Pen(QColor(40, 40, 40), 1.3));
            p.drawLine(QPointF(4, 2), QPointF(11, 11));
            p.drawLine(QPointF(12, 2), QPointF(5, 11));
            // No brush has been set on this fresh painter, so both circles stay hollow.
            p.drawEllipse(QRectF(2, 10, 4, 4));
            p.drawEllipse(QRectF(10, 10, 4, 4));
            break;
        case 7:
            Page(p, 2, 1.5);
            Page(p, 6, 4.5);
            break;
        case 8:
            p.setPen(Pen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(190, 140, 70));
            p.drawRect(QRectF(2, 2.5, 10, 12));
            Page(p, 6.5, 5);
            break;
        case 10: Magnifier(p, '+'); break;
        case 11: Magnifier(p, '-'); break;
        case 12: Magnifier(p, ' '); break;
        case 13:
            p.setPen(Pen(QColor(40, 40, 40), 1.5));
            p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            for (const QPolygonF& head :
                 {QPolygonF({{8, 1}, {5.5, 4}, {10.5, 4}}), QPolygonF({{8, 15}, {5.5, 12}, {10.5, 12}}),
                  QPolygonF({{1, 8}, {4, 5.5}, {4, 10.5}}), QPolygonF({{15, 8}, {12, 5.5}, {12, 10.5}})}) {
                p.setBrush(QColor(40, 40, 40));
                p.drawPolygon(head);
            }
            break;
        case 15:
            // Without this the painter's default black pen would outline the shape.
            p.setPen(Qt::NoPen);
            if (running) {
                p.setBrush(QColor(210, 30, 30));
                p.drawRect(QRectF(3, 3, 10, 10));
            } else {
                p.setBrush(QColor(20, 160, 40));
                p.drawPolygon(QPolygonF({{4, 2}, {14, 8}, {4, 14}}));
            }
            break;
        case 16:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 80, 200));
            p.drawRect(QRectF(3.5, 2.5, 3.5, 11));
            p.drawRect(QRectF(9, 2.5, 3.5, 11));
            break;
        case 17:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 160, 40));
            p.drawPolygon(QPolygonF({{2.5, 2.5}, {10, 8}, {2.5, 13.5}}));
            p.setBrush(QColor(30, 80, 200));
            p.drawRect(QRectF(11, 2.5, 3, 11));
            break;
        case 18:
            p.setPen(Pen(QColor(90, 50, 10), 1));
            p.setBrush(QColor(170, 100, 40));
            p.drawRect(QRectF(2, 3, 12, 11));
            p.drawLine(QPointF(2, 7), QPointF(14, 7));
            p.drawLine(QPointF(2, 10.5), QPointF(14, 10.5));
            break;
        case 20:
        case 21:
            p.setPen(Pen(QColor(40, 40, 40), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(3, 3, 10, 10));
            p.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
            p.drawLine(QPointF(0.5, 8), QPointF(15.5, 8));
            // Both buttons share the circle and cross; 20 adds an arrow from the lower right with
            // its tip at (10, 10), 21 a dot centred on (8, 8).
            if (button == 20) {
                p.setPen(Pen(QColor(200, 30, 30), 1.6));
                p.drawLine(QPointF(15, 15), QPointF(10, 10));
                p.drawLine(QPointF(10, 10), QPointF(10, 13.5));
                p.drawLine(QPointF(10, 10), QPointF(13.5, 10));
            } else {
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(200, 30, 30));
                p.drawEllipse(QRectF(6, 6, 4, 4));
            }
            break;
        case 23:
            p.setPen(Pen(QColor(50, 50, 50), 1));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            for (double y : {4.5, 7.0, 9.5, 12.0}) p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
            break;
        case 25: {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(30, 80, 200));
            p.drawEllipse(QRectF(1, 1, 14, 14));
            QFont font("Sans");
            // A size in pixels keeps the sign inside the disc whatever the screen's resolution;
            // points would grow with it.
            font.setPixelSize(11);
            font.setBold(true);
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, "?");
            break;
        }
        default: break;
    }
}

}  // namespace

// Taken from the table itself, so the list cannot drift from what ProgramPicture knows. The map
// sorts its keys, so the order is alphabetical, starting with "aux1-off", and not the order of
// insertion.
const std::vector<std::string>& ProgramPictureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& entry : Pictures()) n.push_back(entry.first);
        return n;
    }();
    return names;
}

// The name must match exactly, including case. The image is painted anew on each call.
QImage ProgramPicture(const std::string& name, int size) {
    const auto it = Pictures().find(name);
    if (it == Pictures().end()) return {};
    return Paint(size, it->second);
}

QIcon ToolbarPicture(int button, bool running) {
    // Capturing by reference is sound because Paint runs the function before it returns. QPixmap
    // needs the GUI application to exist already.
    return QIcon(QPixmap::fromImage(Paint(16, [&](QPainter& p, double) { DrawToolbarButton(p, button, running); })));
}

QIcon FullScreenEditPicture() {
    return QIcon(QPixmap::fromImage(Paint(16, [](QPainter& p, double) {
        p.setPen(Pen(QColor(40, 40, 40), 1.4));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(4.5, 11.5), QPointF(11.5, 4.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(7.5, 4.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(11.5, 8.5));
    })));
}

// The gradient covers the whole pixmap, which starts out uninitialised.
QPixmap SplashPicture(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(20, 50, 110));
    sky.setColorAt(1, QColor(70, 130, 200));
    p.fillRect(pixmap.rect(), sky);
    // A milling machine: column, head, spindle, table and a part.
    const double s = height / 3.0, x = width - s * 1.4, y = height * 0.2;
    // For 600 by 300 the unit s is 100, x is 460 and y is 60. The table then starts at 450, right
    // of the title's box, which ends at 390; a splash narrower than about 1.43 times its height
    // would bring the two together.
    p.setPen(Pen(QColor(30, 30, 30), 2));
    p.setBrush(QColor(200, 205, 210));
    p.drawRect(QRectF(x + s * 0.75, y, s * 0.25, s * 1.7));
    p.drawRect(QRectF(x + s * 0.2, y + s * 0.1, s * 0.6, s * 0.45));
    p.drawRect(QRectF(x + s * 0.42, y + s * 0.55, s * 0.16, s * 0.4));
    p.drawRect(QRectF(x - s * 0.1, y + s * 1.15, s * 1.2, s * 0.2));
    p.setBrush(QColor(240, 180, 60));
    // The part's lower edge, at 1.15 of the unit, meets the table's top; change them together.
    p.drawRect(QRectF(x + s * 0.25, y + s * 0.98, s * 0.5, s * 0.17));
    p.setFont(SplashTitleFont(width, height));
    p.setPen(Qt::white);
    p.drawText(SplashTitleBox(width, height), Qt::AlignLeft | Qt::AlignVCenter, kSplashTitle);
    return pixmap;
}

// Both the drawing and the font's fitting use this box, so the title is measured against the width
// it is drawn in. For 600 by 300 it is 360 wide and 75 high.
QRectF SplashTitleBox(int width, int height) { return QRectF(width * 0.05, height * 0.12, width * 0.6, height * 0.25); }

QFont SplashTitleFont(int width, int height) {
    QFont title("Sans");
    // Whole-number division: a height of 300 gives 50 pixels, which leaves room in the 75 of the
    // box. Only the width is passed on for fitting below.
    title.setPixelSize(height / 6);
    title.setBold(true);
    // Whatever "Sans" is on this system, the whole title shows.
    return FontFitting(title, kSplashTitle, SplashTitleBox(width, height).width());
}

QPixmap NoticePicture(int size) {
    return QPixmap::fromImage(Paint(size, [](QPainter& p, double s) {
        p.setPen(Pen(QColor(120, 80, 0), s * 0.05));
        p.setBrush(QColor(250, 200, 40));
        p.drawPolygon(QPolygonF({{s * 0.5, s * 0.06}, {s * 0.95, s * 0.9}, {s * 0.05, s * 0.9}}));
        QFont font("Sans");
        font.setPixelSize(static_cast<int>(s * 0.55));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::black);
        // The box reaches from 0.25 to 0.9 of the side, which puts the mark low, where the
        // triangle is wide enough for it.
        p.drawText(QRectF(0, s * 0.25, s, s * 0.65), Qt::AlignCenter, "!");
    }));
}

}  // namespace qv
