/*
 * Turns raw database fields into what the wizard uses: text, numbers, tool material names and
 * recommended cutting values. Column names carry the meaning: a Tool_ column holds a speed for one
 * tool material, and FeedMin_ and FeedMax_ columns with the same ending hold its feeds.
 * ToolMaterials cuts the material out of such names, and ReadRecommended builds the names again
 * from it, so the two must agree on the prefixes.
 */
#include "app/wizards/material_db_values.h"

#include "app/vb/vb.h"

namespace qv {

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop forever. An empty search text would match everywhere and is turned away first.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    if (from.empty()) return s;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

bool GreaterThanZero(const DbValue& v) {
    double d = 0;
    return DbNumber(v, d) && d > 0;
}

// The pointer leads into `rows` and lasts as long as they are unchanged. Null stands for a missing
// column or a row out of range.
const DbValue* Field(const DbRows& rows, size_t row, const std::string& column) {
    const int c = rows.Column(column);
    if (c < 0 || row >= rows.rows.size()) return nullptr;
    return &rows.rows[row][static_cast<size_t>(c)];
}

}  // namespace

const char* MillPart(MillType type) {
    switch (type) {
        case MillType::End: return "End_";
        case MillType::Face: return "Face_";
        case MillType::Slot: return "Slot_";
        case MillType::None: break;
    }
    return "";
}

std::string DbText(const DbValue& v) {
    switch (v.kind) {
        case DbValue::Kind::Text: return v.text;
        case DbValue::Kind::Integer: return std::to_string(v.integer);
        case DbValue::Kind::Real: return vb::PlainNumber(v.real);
        case DbValue::Kind::Null: break;
    }
    return "";
}

// `out` is written on success alone; ReadRecommended counts on this to leave its values as they
// were.
bool DbNumber(const DbValue& v, double& out) {
    switch (v.kind) {
        case DbValue::Kind::Integer: out = static_cast<double>(v.integer); return true;
        case DbValue::Kind::Real: out = v.real; return true;
        case DbValue::Kind::Text: {
            if (!vb::IsNumeric(v.text)) return false;
            const auto d = vb::ValDouble(v.text);
            if (!d.ok()) return false;
            out = d.value;
            return true;
        }
        case DbValue::Kind::Null: break;
    }
    return false;
}

bool DbTruth(const DbValue& v) {
    double d = 0;
    return DbNumber(v, d) && d != 0;
}

// A column counts when the row holds a number above zero in it. For an end mill Tool_End_HSS gives
// HSS; when turning, the same column gives End_HSS, as the mill part is not looked at. Milling
// without a mill type gives an empty list.
std::vector<std::string> ToolMaterials(const DbRows& rows, size_t row, bool turning, MillType mill) {
    std::vector<std::string> out;
    if (row >= rows.rows.size()) return out;
    const std::string part = MillPart(mill);
    for (size_t c = 0; c < rows.columns.size(); ++c) {
        const std::string& name = rows.columns[c];
        if (name.rfind("Tool_", 0) != 0) continue;
        const std::string rest = name.substr(5);
        if (!GreaterThanZero(rows.rows[row][c])) continue;
        if (turning) {
            out.push_back(rest);
        } else if (!part.empty() && rest.rfind(part, 0) == 0) {
            out.push_back(ReplaceAll(rest, part, ""));
        }
    }
    return out;
}

void ReadRecommended(const DbRows& rows, size_t row, const std::string& toolMaterial, bool turning, MillType mill,
                     Recommended& values) {
    std::string prefix;
    if (turning) prefix = "Tool_";
    else if (mill != MillType::None) prefix = std::string("Tool_") + MillPart(mill);
    const std::string speedColumn = prefix + toolMaterial;
    // The names are derived from the speed column: Tool_End_HSS leads to FeedMin_End_HSS and then
    // FeedMax_End_HSS.
    const std::string minColumn = ReplaceAll(speedColumn, "Tool_", "FeedMin_");
    const std::string maxColumn = ReplaceAll(minColumn, "FeedMin_", "FeedMax_");
    double d = 0;
    if (const DbValue* v = Field(rows, row, speedColumn); v && DbNumber(*v, d)) {
        if (const auto s = vb::CSng(d); s.ok()) values.speed = s.value;
    }
    const auto feed = [&](const std::string& column, float& out) {
        if (const DbValue* v = Field(rows, row, column); v && DbNumber(*v, d)) {
            // Feeds are stored in thousandths and made whole before the division, so a stored 5
            // becomes 0.005.
            if (const auto thousandths = vb::CInt(d); thousandths.ok())
                out = static_cast<float>(static_cast<float>(thousandths.value) / 1000.0f);
        }
    };
    feed(minColumn, values.feedMin);
    feed(maxColumn, values.feedMax);
}

// Compares just neighbouring rows and minds letter case, so A, B, A gives three entries, as do
// Steel, steel, Steel. A negative column, as DbRows::Column returns for a missing one, gives an
// empty list.
std::vector<std::string> MaterialList(const DbRows& rows, int materialColumn) {
    std::vector<std::string> out;
    if (materialColumn < 0) return out;
    std::string last;
    for (const auto& row : rows.rows) {
        const std::string name = DbText(row[static_cast<size_t>(materialColumn)]);
        if (name != last) {
            out.push_back(name);
            last = name;
        }
    }
    return out;
}

}  // namespace qv
