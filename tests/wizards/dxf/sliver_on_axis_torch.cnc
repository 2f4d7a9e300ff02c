G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X-3. Y0.   /-- Set current position.
M9
M06 T1   /-- Tool Change
G00 X-1.0 Y0.0
M8
G01 X-2.0 F 100
M9
G00 X-3.0 Y1.0
M8
G01 Y2.0
M9
G00 X2.0 Y7.0
M8
G01 X0.0
M9
M25
M2
