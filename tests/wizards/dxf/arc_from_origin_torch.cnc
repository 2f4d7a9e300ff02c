G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y-1.   /-- Set current position.
M9
M06 T1   /-- Tool Change
G00 X0. Y0.
M8
G01 F 100
G03 X2. Y0. I1. J0.
M9
M25
M2
