G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X1. Y1.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X1.0 Y1.0
G00 X2.0 Y1.0
G00 X3.0 Y2.0
M5
M25
M2
