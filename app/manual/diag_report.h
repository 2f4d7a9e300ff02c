#pragma once
// The figures and texts of the motor speed test's results: the per-axis
// summary and the results table that end every axis test in diag.log, and the
// inches-a-minute figure the results dialog shows too.
#include <cstdint>
#include <string>

namespace qv {

// Steps per unit of length of "X", "Y" or "Z": steps per revolution x screw
// pitch (0 for any other letter).
float StepsPerUnit(char axis);
// `rate` steps a second as units a minute, rounded to 1 decimal (ties to
// even); 0 when the axis has no steps per unit, so that a machine set up
// without them gives a figure instead of a failed test.
double UnitsPerMinute(double rate, double stepsPerUnit);

// CR LF "Unramped:" TAB letter " = " ... the three lines of one axis.
std::string AxisSummaryText(char axis, int32_t unrampedResult, int32_t rampedResult);
// The table of all three axes, results as they stand ("N/A  " for an axis
// not selected); a cell wider than its 7 characters is written whole.
std::string ResultsTableText();

}  // namespace qv
