#pragma once
// A part on the machine table for a touch probe to find: walls, rectangular
// and round pockets and bosses, each optionally only up to a top height, and
// the probe that touches them (which controller input it is wired to and the
// diameter of its tip).
//
// Positions are machine coordinates as the motors physically stand: a motor's
// physical step position divided by its steps per unit. Loading the counters
// moves nothing on the table, so the part stays where the machine has it.
//
// The probe touches when its tip (a circle of `tipDiameter` around the tool
// position, in the XY plane) reaches material at or below the tool's Z. A
// probe pushed on through a wall keeps touching (its stylus deflects); it
// reads open again once the tool is back in free space.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qv::sim {

struct ProbeShape {
    enum Kind {
        kWall,         // material on one side of a plane: `axis` 0 X, 1 Y, 2 Z
        kPocket,       // material all round the rectangle (x0, y0)-(x1, y1)
        kBoss,         // material inside the rectangle (x0, y0)-(x1, y1)
        kRoundPocket,  // material all round the circle (cx, cy) radius r
        kRoundBoss,    // material inside the circle (cx, cy) radius r
    };
    Kind kind = kWall;
    // Wall: material from `at` towards the side (+1: at and above, -1: at and
    // below).
    int axis = 0;
    double at = 0;
    int side = 1;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double cx = 0, cy = 0, r = 0;
    // The material's top: above it the probe touches nothing of this shape.
    double top = std::numeric_limits<double>::infinity();
};

struct ProbePart {
    std::vector<ProbeShape> shapes;
    // The controller input the probe is wired to, 1..8.
    int probeInput = 1;
    // Steps per unit of X, Y and Z (signed: a motor that counts backwards).
    double stepsPerUnit[3] = {2000, 2000, 2000};
    double tipDiameter = 0;

    // Whether the probe at machine position (x, y, z) touches the part.
    bool Touching(double x, double y, double z) const;
    // The same for the motors' physical step positions.
    bool TouchingAtSteps(int64_t xSteps, int64_t ySteps, int64_t zSteps) const;

    // Shorthands for tests.
    ProbePart& Wall(char axis, double at, int side);
    ProbePart& Pocket(double x0, double y0, double x1, double y1);
    ProbePart& Boss(double x0, double y0, double x1, double y1);
    ProbePart& RoundPocket(double cx, double cy, double r);
    ProbePart& RoundBoss(double cx, double cy, double r);
    // Gives the shape added last a top height.
    ProbePart& Top(double z);
};

// The probe of examples/QB710-COM1.qvs, the setup that ./run.sh --sim starts
// with: input 8; 8000 steps an inch on X (counting backwards) and Y, 16000 on
// Z. qb710sim reads a part description after it.
inline constexpr const char* kExampleSetupProbe = "input=8;scale=-8000,8000,16000";

// Reads a part description, entries separated by ";":
//   input=N                     the probe's input, 1..8 (default 1)
//   scale=S or scale=SX,SY,SZ   steps per unit (default 2000)
//   tip=D                       the tip's diameter (default 0)
//   wall=X>2.5[,TOP]            material from X 2.5 upwards ("Y<-1": from Y -1
//                               downwards; "Z<0": a surface at Z 0, material below)
//   pocket=X0,Y0,X1,Y1[,TOP]    rectangular pocket
//   boss=X0,Y0,X1,Y1[,TOP]      rectangular boss
//   roundpocket=CX,CY,R[,TOP]   round pocket
//   roundboss=CX,CY,R[,TOP]     round boss
// False with `error` naming the bad entry.
bool ParseProbePart(const std::string& text, ProbePart& part, std::string& error);

}  // namespace qv::sim
