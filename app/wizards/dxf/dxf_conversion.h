#pragma once
// DXF drawing to part program: walks the drawing's entities once in the
// reader's order and writes the blocks that trace them. The layer picks the
// tool; the tool goes up and down between entities with Z moves, torch
// codes or both. The state is the import window's and outlives one
// conversion (the last Z written decides the next opening tool-up).
// The whole file is built in memory and written through a temporary file:
// a conversion that fails leaves any older file whole and no partial one.
#include <cstdint>
#include <string>
#include <vector>

#include "app/wizards/dxf/dxf_drawing.h"
#include "platform/text_file.h"

namespace qv {

inline constexpr const char* kDxfConversionErrorTitle = "DXF Conversion Error";

struct DxfConversionSettings {
    std::string depthText = ".03";  // txtZdepth
    std::string feedText = "10";    // txtDXFfeedRate
    bool zAxis = false;             // chkZAxis
    bool torch = false;             // chkTorch
};

class DxfConversion {
public:
    // Measures the drawing; a usable box becomes the drawing's extents and
    // the drawing is redrawn.
    void ComputeDrawingExtents(DxfDrawing& drawing);
    // Writes the part program to `path`. False with the run-time error when
    // the feed does not fit, or the file cannot be written; the entities
    // that have no rule are named afterwards in a message that names
    // `dxfFileName`.
    bool ConvertDrawing(DxfDrawing& drawing, const std::string& path, const DxfConversionSettings& settings,
                        const std::string& dxfFileName, FileError* error = nullptr);

    // The line writers, each adding to the file in progress.
    void DXFGtoolup();
    void DXFGtooldown();
    void DXFGposition(double X, double Y);
    void DXFGcut(double X, double Y);

    float currentX = 0, currentY = 0, currentZ = 0;
    bool toolDown = false, feedPending = false, firstVertex = false;
    float firstVertexX = 0, firstVertexY = 0;
    float greatestX = 0, greatestY = 0, leastX = 0, leastY = 0;
    // The lines of the file in progress (kept after the conversion for a look).
    std::vector<std::string> lines;

private:
    bool Near(double x, double y, double tolerance = 0.0005) const;
    void Line(const DxfEntity& e);
    void Polyline(const DxfEntity& e);
    // One polyline segment from `from`: straight, or the arc of its bulge.
    void Segment(const DxfVertex& from, double toX, double toY);
    using NumberForm = std::string (*)(double);
    // A straight cut with an X word in `formX` and a Y word in `formY`, each
    // left out where its form is null.
    void Cut(double X, double Y, NumberForm formX, NumberForm formY);
    // An arc or circle starts as a line does: with a rapid to its start (its
    // words in `form`) when the tool is elsewhere or nowhere yet, the tool
    // down, and the feed in force.
    void StartCurve(double sx, double sy, NumberForm form);
    // An arc block's I and J are taken from its drawn start, and a circle's
    // block ends on its start as the block writes it (`form`): when the tool
    // stands only near that start (chained within the tolerance), the block
    // would start on another circle about the centre than it ends on, and
    // the run would stop to ask about it, or cut a circle as a sliver. A
    // short cut, with the tool down, takes the tool to the start first, with
    // a word for each number of the start that is not the tool's; a start
    // whose numbers are the tool's needs none.
    void CutToArcStart(double sx, double sy, NumberForm form);
    // Arc blocks carry no F word: without Z moves nothing before the first
    // one has carried it, so a G01 of its own does.
    void FeedBeforeArc();
    void Arc(const DxfEntity& e);
    void Circle(const DxfEntity& e);
    void Point(const DxfEntity& e);
    void Widen(float x, float y);
    // A block has taken the tool to its words `x` and `y`.
    void WroteTo(const std::string& x, const std::string& y);

    // The file has put the tool somewhere: until then where it stands is
    // unknown (the 0, 0 of the start is only a belief), and the first entity
    // is reached by a rapid wherever it lies.
    bool placed_ = false;
    // Where the blocks written so far leave the tool, as the block reader
    // takes their X and Y words (single). The current position is the
    // drawing's point held as single, whose digits in the hundreds are not
    // the words' five decimals.
    float wordX_ = 0, wordY_ = 0;
    DxfConversionSettings settings_;
    float depth_ = 0;       // minus the absolute depth
    int16_t feed_ = 0;      // ten times the feed typed
};

}  // namespace qv
