#pragma once
// A DXF drawing as the import lists it: every entity of the ENTITIES section
// in file order by its type name, with its layer, the values named after the
// group codes the conversion reads, and a polyline's vertices. Block
// definitions are not listed; an INSERT, SPLINE or TEXT is listed by its
// name so that the conversion can name what it skipped. The file is read
// pair by pair through dxflib; numbers are read with "." whatever the
// locale. A file that is not a complete DXF drawing is refused whole and the
// drawing already loaded stays.
//
// CAD programs write mirrored geometry as arcs, circles and flat polylines
// whose plane faces down (extrusion direction 0,0,-1), with their points in
// that plane's own coordinates, where X runs the other way. Such an entity
// is listed in world coordinates: X negated, an arc running from 180 degrees
// less its end angle to 180 degrees less its start angle, bulges turned the
// other way; its extrusion then reads 0,0,1.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_file.h"

namespace qv {

struct DxfVertex {
    double x0 = 0, Y0 = 0;
    // The segment from this vertex to the next is an arc (group 42).
    double g42 = 0;
};

struct DxfEntity {
    std::string EntityType;  // as written in the file
    std::string LayerName;
    double x0 = 0, Y0 = 0, x1 = 0, y1 = 0, g40 = 0, g50 = 0, g51 = 0;
    int32_t g70 = 0;
    std::vector<DxfVertex> Vertexes;
    // The extrusion direction, groups 210, 220, 230.
    double g210 = 0, g220 = 0, g230 = 1;
};

// A polyline is closed when bit 1 of its flags is set, whatever the others.
inline bool IsClosedPolyline(const DxfEntity& e) { return (e.g70 & 1) != 0; }

// The largest coordinate, radius or angle the reader takes: beyond it the
// single-precision arithmetic of the conversion has no digits left.
inline constexpr double kDxfLargestValue = 1.0e9;

class DxfDrawing {
public:
    // Reads the file at `path`; on failure the drawing stays as it was and
    // `error` gets the run-time number and a description naming the line.
    bool Load(const std::string& path, FileError* error = nullptr);
    // The same from the file's bytes (the name only labels messages).
    bool LoadBytes(const std::string& bytes, FileError* error = nullptr);

    const std::vector<DxfEntity>& Entities() const { return entities_; }
    void SetEntities(std::vector<DxfEntity> entities) { entities_ = std::move(entities); }

    // The view extents the program reads and writes.
    float minx = 0, maxx = 100, miny = 0, maxy = 100;
    // The view's magnification: 1 shows the extents, each zoom step doubles
    // or halves it.
    double zoom = 1;
    // Counts the redraws asked for, so a view (and a test) sees each one.
    int redraws = 0;

    void Redraw() { ++redraws; }
    void ZoomIn();
    void ZoomOut();

private:
    std::vector<DxfEntity> entities_;
};

}  // namespace qv
