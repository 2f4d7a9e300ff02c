/*
 * Turns the text of a DXF file into a list of entities. Load reads the file into memory and hands
 * the bytes to LoadBytes, which takes code and value pairs from a PairReader and steers them by a
 * small state: whether the ENTITIES section is open, which kind of polyline is current, and
 * whether values go to an entity, to its last vertex or nowhere. ToWorld then mirrors the entities
 * that need it, and the finished list replaces the drawing's in one move.
 */
#include "app/wizards/dxf/dxf_drawing.h"

#include <dl_dxf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_arcs.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// dxflib reads a line into a buffer of this size; a line that fills it is
// longer than any DXF writer makes and would shift every later pair.
constexpr unsigned kLineBuffer = 4096;

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// from_chars takes no leading plus sign, so one is removed first. The whole text must be a number:
// "12.5" passes, while "12,5" stops at the comma and fails. `out` may already be overwritten when
// the result is false.
bool ParseReal(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, out, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= kDxfLargestValue;
}

// A fraction is refused, not cut: "7.0" stops at the point, short of the end. A number beyond 32
// bits fails through `ec`.
bool ParseInt(const std::string& text, int32_t& out) {
    std::string t = Trimmed(text);
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    const char* end = t.data() + t.size();
    const auto [ptr, ec] = std::from_chars(t.data(), end, out);
    return ec == std::errc() && ptr == end;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

// Keeps the count of lines read, which the messages use; the file stays the caller's to close.
class PairReader {
public:
    explicit PairReader(FILE* f) : f_(f) {}
    // 1 a pair, 0 the end of the data, -1 an error (in `error`).
    int Next(int& code, std::string& value, std::string& error) {
        std::string codeText;
        if (!Line(codeText, true, error)) return error.empty() ? 0 : -1;
        // After the last line end one more read can still give an empty line with the end of file
        // set. That is a normal end of the data, not a bad group code.
        if (codeText.empty() && std::feof(f_)) return 0;
        int32_t c = 0;
        if (!ParseInt(codeText, c) || c < 0) {
            error = "line " + std::to_string(line_) + ": a group code was expected";
            return -1;
        }
        // Running out of data after a code breaks a group, whereas running out before a code is a
        // normal end. An error already set here is the one about a line that is too long.
        if (!Line(value, false, error)) {
            if (error.empty()) error = "the file ends inside the group of line " + std::to_string(line_);
            return -1;
        }
        // dxflib keeps the blanks of a value; the line end goes.
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        code = c;
        return 1;
    }
    int line() const { return line_; }

private:
    bool Line(std::string& s, bool strip, std::string& error) {
        if (std::feof(f_)) return false;
        if (!DL_Dxf::getStrippedLine(s, kLineBuffer, f_, strip)) return false;
        ++line_;
        // The buffer also holds a terminator, so text of 4095 characters already counts as filling
        // it.
        if (s.size() + 1 >= kLineBuffer) {
            error = "line " + std::to_string(line_) + " is too long";
            return false;
        }
        return true;
    }
    FILE* f_;
    int line_ = 0;
};

// Only the sign of the Z part counts, not its length. A direction that leans by 1e-9 or more in X
// or Y does not qualify, and its entity keeps its own coordinates.
bool FacesDown(const DxfEntity& e) {
    return e.g230 < 0 && std::fabs(e.g210) < 1e-9 && std::fabs(e.g220) < 1e-9;
}

// An entity drawn in a plane that faces down, in world coordinates. LINEs
// and POINTs carry world coordinates already, as do 3-D polylines and meshes
// (flags 8, 16, 64).
void ToWorld(DxfEntity& e) {
    if (!FacesDown(e)) return;
    const std::string type = vb::UCase(e.EntityType);
    if (type == "ARC") {
        e.x0 = -e.x0;
        // Mirroring swaps the ends, so the old start is kept before g50 is overwritten. An arc
        // from 0 to 90 gets its start from 180 - 90 = 90 and its end from 180 - 0 = 180.
        const double start = e.g50;
        e.g50 = TurnDegrees(180 - e.g51);
        e.g51 = TurnDegrees(180 - start);
    } else if (type == "CIRCLE") {
        e.x0 = -e.x0;
    } else if (type == "LWPOLYLINE" || (type == "POLYLINE" && (e.g70 & (8 | 16 | 64)) == 0)) {
        for (DxfVertex& v : e.Vertexes) {
            v.x0 = -v.x0;
            v.g42 = -v.g42;
        }
    } else {
        return;
    }
    // With the direction reset, a second pass would not mirror the entity back.
    e.g210 = 0;
    e.g220 = 0;
    e.g230 = 1;
}

}  // namespace

bool DxfDrawing::Load(const std::string& path, FileError* error) {
    std::string bytes;
    FileError readError;
    if (!ReadTextFile(path, bytes, &readError)) {
        if (error) *error = readError;
        return false;
    }
    return LoadBytes(bytes, error);
}

bool DxfDrawing::LoadBytes(const std::string& bytes, FileError* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            error->number = vb::kErrInvalidFileFormat;
            error->description = vb::ErrorDescription(vb::kErrInvalidFileFormat) + ": " + why;
        }
        return false;
    };
    if (bytes.empty()) return fail("the file is empty");
    // The stream reads straight from `bytes` without a copy, so it must be closed before they go;
    // mode "r" keeps the const_cast from leading to a write.
    std::unique_ptr<FILE, FileCloser> f(fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "r"));
    if (!f) return fail("the file cannot be read");
    PairReader reader(f.get());

    // Entities gather here and not in entities_, so that each early return leaves the loaded
    // drawing untouched.
    std::vector<DxfEntity> entities;
    std::string section;
    bool expectSectionName = false, inEntities = false, sawEof = false;
    // Where the groups that follow go: the last entity, its last vertex, or
    // nowhere (a SEQEND, a stray VERTEX).
    enum class Target { None, Entity, Vertex } target = Target::None;
    bool polylineOpen = false, lwPolyline = false;
    int code = 0;
    std::string value, why;
    for (;;) {
        const int got = reader.Next(code, value, why);
        if (got < 0) return fail(why);
        if (got == 0) break;
        // The reader has just counted the value's line, so this is the line of the group code and
        // line + 1 that of its value.
        const int line = reader.line() - 1;
        // Comments are skipped before the state is looked at, so one standing between SECTION and
        // its name does no harm.
        if (code == 999) continue;
        if (code == 0) {
            const std::string name = Trimmed(value);
            const std::string upper = vb::UCase(name);
            expectSectionName = false;
            if (upper == "EOF") {
                sawEof = true;
                break;
            }
            if (upper == "SECTION") {
                expectSectionName = true;
                inEntities = false;
                target = Target::None;
                continue;
            }
            if (upper == "ENDSEC") {
                inEntities = false;
                target = Target::None;
                polylineOpen = false;
                continue;
            }
            if (!inEntities) continue;
            // While polylineOpen holds, the last entity is the POLYLINE itself, so its vertices
            // can go to entities.back().
            if (polylineOpen && upper == "VERTEX") {
                entities.back().Vertexes.emplace_back();
                target = Target::Vertex;
                continue;
            }
            if (upper == "SEQEND" || upper == "VERTEX") {
                // The end of a polyline's vertices, or a vertex with no
                // polyline before it: neither is an entity of its own.
                polylineOpen = false;
                target = Target::None;
                continue;
            }
            entities.push_back({});
            entities.back().EntityType = name;
            target = Target::Entity;
            // Set afresh for each entity, so a polyline that lacks its SEQEND is closed by the
            // next entity.
            polylineOpen = upper == "POLYLINE";
            lwPolyline = upper == "LWPOLYLINE";
            continue;
        }
        // Only the pair right after SECTION can name it. With another code there the section stays
        // unnamed and its records are passed over.
        if (expectSectionName) {
            expectSectionName = false;
            if (code == 2) {
                section = vb::UCase(Trimmed(value));
                inEntities = section == "ENTITIES";
            }
            continue;
        }
        // Past this point an entity exists, which entities.back() below relies on.
        if (target == Target::None) continue;
        auto real = [&](double& out) {
            if (!ParseReal(value, out)) {
                why = "line " + std::to_string(line + 1) + ": group " + std::to_string(code) +
                      " needs a number of at most " + vb::PlainNumber(kDxfLargestValue) + " in size";
                return false;
            }
            return true;
        };
        DxfEntity& e = entities.back();
        if (target == Target::Vertex) {
            DxfVertex& v = e.Vertexes.back();
            // Other groups of a vertex are dropped, so its layer does not replace the polyline's.
            if ((code == 10 && !real(v.x0)) || (code == 20 && !real(v.Y0)) || (code == 42 && !real(v.g42)))
                return fail(why);
            continue;
        }
        bool ok = true;
        switch (code) {
            case 8: e.LayerName = value; break;
            case 10:
                // A LWPOLYLINE has no VERTEX records: each group 10 opens a vertex and the 20 and
                // 42 after it fill that one.
                if (lwPolyline) {
                    e.Vertexes.emplace_back();
                    ok = real(e.Vertexes.back().x0);
                } else {
                    ok = real(e.x0);
                }
                break;
            case 20:
                if (lwPolyline) {
                    // back() on an empty list is undefined, so a Y that comes before any X gets a
                    // vertex first.
                    if (e.Vertexes.empty()) e.Vertexes.emplace_back();
                    ok = real(e.Vertexes.back().Y0);
                } else {
                    ok = real(e.Y0);
                }
                break;
            case 11: ok = real(e.x1); break;
            case 21: ok = real(e.y1); break;
            case 40: ok = real(e.g40); break;
            case 50: ok = real(e.g50); break;
            case 51: ok = real(e.g51); break;
            case 42:
                // A LWPOLYLINE's bulge belongs to the vertex before it.
                if (lwPolyline && !e.Vertexes.empty()) ok = real(e.Vertexes.back().g42);
                break;
            case 210: ok = real(e.g210); break;
            case 220: ok = real(e.g220); break;
            case 230: ok = real(e.g230); break;
            case 70:
                if (!ParseInt(value, e.g70)) {
                    why = "line " + std::to_string(line + 1) + ": group 70 needs a whole number";
                    ok = false;
                }
                break;
            default: break;
        }
        if (!ok) return fail(why);
    }
    // A file cut off between two groups reads without an error up to here; the absent EOF record
    // is what gives it away.
    if (!sawEof) return fail("the file ends without its EOF record");
    // Mirroring waits until the groups are all read, because the extrusion direction can follow
    // the coordinates it applies to.
    for (DxfEntity& e : entities) ToWorld(e);
    entities_ = std::move(entities);
    return true;
}

// Ten steps from 1 reach the limit of 1024. Further steps leave the zoom as it is but still ask
// for a redraw.
void DxfDrawing::ZoomIn() {
    zoom = std::min(zoom * 2, 1024.0);
    Redraw();
}

void DxfDrawing::ZoomOut() {
    zoom = std::max(zoom / 2, 1.0 / 1024);
    Redraw();
}

}  // namespace qv
