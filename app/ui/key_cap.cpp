/*
 * Finds the legend for a keyboard scan code and paints it on a small key cap. The legend comes
 * from a search in fixed order, and the first match wins: a few codes given directly, then named
 * keys, digits and letters, the number pad and the function keys.
 */
#include "app/ui/key_cap.h"

#include <QPainter>

#include "platform/keys.h"

namespace qv {

QString KeyCapLegend(int code) {
    // The keys the jog table knows, by their codes; the rest by their usual names.
    static const struct {
        int virtualKey;
        const char* legend;
    } kNamed[] = {{VK_BACK, "Bksp"},      {VK_TAB, "Tab"},        {VK_SHIFT, "Shift"},    {VK_CONTROL, "Ctrl"},
                  {VK_SPACE, "Space"},    {VK_MULTIPLY, "Num *"}, {VK_ADD, "Num +"},      {VK_SEPARATOR, "Num Ent"},
                  {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."},  {VK_OEM_1, ";"},        {VK_OEM_PLUS, "="},
                  {VK_OEM_COMMA, ","},    {VK_OEM_MINUS, "-"},    {VK_OEM_PERIOD, "."},   {VK_OEM_2, "/"},
                  {VK_OEM_3, "`"},        {VK_OEM_4, "["},        {VK_OEM_5, "\\"},       {VK_OEM_6, "]"},
                  {VK_OEM_7, "'"}};
    if (code == 1) return "Esc";
    if (code == 28) return "Enter";
    if (code == 54) return "Shift";
    if (code == 56) return "Alt";
    if (code == 58) return "Caps";
    // The table holds virtual keys, so each is turned into its scan code for comparing. If two
    // keys share a code, the earlier entry gives the legend.
    for (const auto& k : kNamed)
        if (ScanCodeOfKey(k.virtualKey) == code) return k.legend;
    for (int vk = '0'; vk <= 'Z'; ++vk)
        if (ScanCodeOfKey(vk) == code) return QString(QChar(vk));
    for (int n = 0; n <= 9; ++n)
        if (ScanCodeOfKey(VK_NUMPAD0 + n) == code) return QString("Num %1").arg(n);
    // Counts from 0, so VK_F1 + 0 reads "F1" and the last is "F10".
    for (int n = 0; n < 10; ++n)
        if (ScanCodeOfKey(VK_F1 + n) == code) return QString("F%1").arg(n + 1);
    // An unmatched code shows as its number, so the cap is not left blank.
    return QString::number(code);
}

QPixmap KeyCapPicture(int code) {
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::darkGray, 2));
    p.setBrush(QColor(235, 235, 235));
    p.drawRoundedRect(QRectF(2, 2, 36, 36), 5, 5);
    p.setPen(Qt::black);
    QFont font = p.font();
    const QString legend = KeyCapLegend(code);
    // "Tab" gets 11 points; "Shift" or "Num 7", being longer than three characters, gets 6.
    font.setPointSize(legend.size() > 3 ? 6 : 11);
    p.setFont(font);
    p.drawText(QRectF(2, 2, 36, 36), Qt::AlignCenter | Qt::TextWordWrap, legend);
    return picture;
}

}  // namespace qv
