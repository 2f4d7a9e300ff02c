G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y4.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0 Y4.0
G01 Z-.03 F 100
G01 Y5.0
G00 Z 1
G00 X4 Y5
G01 Z-.03
G02 X4 Y5 J0 I1
M5
M25
M2
