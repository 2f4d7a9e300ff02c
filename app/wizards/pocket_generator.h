#pragma once
// The pocket tool-path generators: a rectangular pocket cleared by an outward
// spiral around a slot on its long centre line, or a circular one cleared by
// growing full circles, each in depth passes with a finishing pass, written
// as part-program text. While they write they draw the planned path through
// the preview that the caller hands them.
#include <string>

namespace qv {

// One pocket, every number as the operator typed it (the part program's
// unit; feeds in units per minute).
struct PocketRequest {
    float X0 = 0, Y0 = 0;  // rectangle: bottom-left corner; circle: centre
    float T = 0;           // tool diameter
    float Step = 0;        // cutting width per pass
    float FinishWall = 0, FinishDepth = 0;
    float DepthStep = 0;
    float L = 0, W = 0;  // rectangle
    float D = 0;         // circle
    float Zs = 0, Zf = 0;
    float PlungeFeed = 0, CutFeed = 0;
    bool Comments = false, Incremental = false;
};

// The drawing operations the generators call; coordinates are relative to
// the pocket (the rectangle's corner, the circle's bounding square) and Ex,
// Ey are the extents to fit.
class PocketPreview {
public:
    virtual ~PocketPreview() = default;
    virtual void ClearPreview() = 0;
    virtual void DrawRectangleOutline(float Ex, float Ey) = 0;
    virtual void DrawPathLine(float x1, float y1, float x2, float y2, float Ex, float Ey) = 0;
    virtual void DrawPathCircle(float Ex, float Ey, float cx, float cy, float d) = 0;
};

// The generated text (lines joined by CR LF, none after the last), or, when
// the request is beyond what the generator can write, the reason and no text.
struct PocketText {
    std::string text;
    std::string refusal;
};

// The most depth passes (a 16-bit pass counter) and lines one text holds.
inline constexpr int kMaxPocketPasses = 32767;
inline constexpr long kMaxPocketLines = 1000000;

PocketText GenerateRectanglePocket(const PocketRequest& request, PocketPreview& preview);
PocketText GenerateCirclePocket(const PocketRequest& request, PocketPreview& preview);

}  // namespace qv
