/*
 * Walks an arc in unit steps using integers alone. Start and end are first mapped to a model
 * quadrant where x grows and y shrinks, and a table turns the model's three steps back into
 * plane-axis steps. RunArcGenerator picks each step by an error term, passes it to the callback,
 * and turns the model a quarter whenever y reaches zero.
 */
#include "driver/vexlin/arc_generator.h"

#include <utility>

namespace qv::vexlin {

namespace {

struct Vec {
    int a, b;
};

// The code numbers the quadrants in the order of travel, so the difference of two codes, modulo 4,
// is the number of quarter turns between them.
struct Quadrant {
    bool exchange;
    int code;
    Vec step[3];  // 1: x grows, 2: diagonal, 3: y shrinks
};

// By 4 x (clockwise) + 2 x (A >= 0) + (B >= 0).
constexpr Quadrant kQuadrants[8] = {
    {true, 3, {{0, -1}, {1, -1}, {1, 0}}},   {false, 2, {{-1, 0}, {-1, -1}, {0, -1}}},
    {false, 0, {{1, 0}, {1, 1}, {0, 1}}},    {true, 1, {{0, 1}, {-1, 1}, {-1, 0}}},
    {false, 2, {{-1, 0}, {-1, 1}, {0, 1}}},  {true, 3, {{0, 1}, {1, 1}, {1, 0}}},
    {true, 1, {{0, -1}, {-1, -1}, {-1, 0}}}, {false, 0, {{1, 0}, {1, -1}, {0, -1}}},
};

struct Classified {
    const Quadrant* q;
    int64_t x, y;
};

// Takes a point relative to the centre. Clockwise, (4, -3) has index 6, whose exchange gives x =
// 3, y = 4.
Classified Classify(int64_t a, int64_t b, int direction) {
    const int index = 4 * (direction == 1) + 2 * (a >= 0) + (b >= 0);
    const Quadrant& q = kQuadrants[index];
    int64_t x = a < 0 ? -a : a;
    int64_t y = b < 0 ? -b : b;
    if (q.exchange) std::swap(x, y);
    return {&q, x, y};
}

int64_t Abs(int64_t v) { return v < 0 ? -v : v; }

}  // namespace

void StartDiagonal(int64_t p1, int64_t p2, int direction, int* a, int* b) {
    const Classified start = Classify(-p1, -p2, direction);
    *a = start.q->step[1].a;
    *b = start.q->step[1].b;
}

ArcResult RunArcGenerator(int64_t p1, int64_t p2, int64_t p3, int64_t p4, int direction, ArcStepFn step) {
    const Classified s = Classify(-p1, -p2, direction);
    const Classified e = Classify(p3 - p1, p4 - p2, direction);
    Vec steps[3] = {s.q->step[0], s.q->step[1], s.q->step[2]};
    const int n = (e.q->code - s.q->code + 4) % 4;
    int c = n - 1;
    // c is negative once the end's quadrant is reached. An end at or behind the start in the same
    // quadrant needs four turns first, so equal points give a full circle.
    if (n == 0) c = e.x <= s.x && e.y >= s.y ? 3 : -1;
    int64_t x = s.x;
    int64_t y = s.y;
    // Squared-radius error of the diagonal neighbour (x + 1, y - 1); every step and turn below
    // keeps it so.
    int64_t d = 2 * (x - y + 1);
    ArcResult r;
    int64_t lastDistance = Abs(p3) + Abs(p4);
    bool approaching = false;
    for (;;) {
        if (c == -2) break;
        if (x >= e.x && y <= e.y && c < 0) break;
        if (y <= 0) {
            d -= 4 * x;
            const int64_t oldX = x;
            x = -y;
            y = oldX;
            --c;
            const Vec turn2{steps[1].b * direction, -steps[1].a * direction};
            const Vec turn3{steps[2].b * direction, -steps[2].a * direction};
            steps[0] = steps[2];
            steps[1] = turn2;
            steps[2] = turn3;
            continue;
        }
        int kind;
        if (d <= 0) {
            // The sign tells which of two neighbours lies nearer the circle: with x = 0, y = 5, d
            // = -8 it is -7, so only x steps.
            kind = 2 * (d + y) - 1 > 0 ? 2 : 1;
        } else {
            kind = 2 * (d - x) - 1 <= 0 ? 2 : 3;
        }
        if (kind == 1) {
            ++x;
            d += 2 * x + 1;
        } else if (kind == 2) {
            ++x;
            --y;
            d += 2 * (x - y + 1);
        } else {
            --y;
            d += -2 * y + 1;
        }
        const Vec v = steps[kind - 1];
        if (!step(v.a, v.b)) break;
        r.travelledA += v.a;
        r.travelledB += v.b;
        const int64_t distance = Abs(p3 - r.travelledA) + Abs(p4 - r.travelledB);
        if (distance < lastDistance) {
            approaching = true;
        } else if (distance > lastDistance && approaching) {
            // Catches an end slightly off the circle: going from distance 1 to 2 stops the arc,
            // from 10 to 11 does not.
            if (distance < 3) break;
            approaching = false;
        }
        lastDistance = distance;
    }
    return r;
}

}  // namespace qv::vexlin
