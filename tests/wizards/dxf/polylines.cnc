G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y0.   /-- Set current position.
M9
M06 T1   /-- Tool Change
G00 X0.0 Y0.0
M8
G01 X2.0 F 100
G01 Y1.0
G01 X0.0
G01 Y0.0
M9
G00 X3.0 Y3.0
M8
G01 X4.0
G01 Y5.0
M9
M25
M2
