G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y-1.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0 Y0.0
G01 Z-.03 F 100
G01 X1.0
G00 Z 1
M5   /-- Stop Spindle
M06 T2   /-- Tool Change
M3   /-- Start Spindle
G01 Z-.03
G01 Y1.0
G01 X0.0
G00 Z 1
M5   /-- Stop Spindle
M06 T3   /-- Tool Change
M3   /-- Start Spindle
G01 Z-.03
G01 Y0.0
G00 Z 1
M5   /-- Stop Spindle
M06 T4   /-- Tool Change
M3   /-- Start Spindle
G01 Z-.03
G03 X1. Y-1. I1. J0.
M5
M25
M2
