G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X-3. Y0.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X-1.0 Y0.0
G01 Z-.03 F 100
G01 X-2.0
G00 Z 1
G00 X-3.0 Y1.0
G01 Z-.03
G01 Y2.0
G00 Z 1
G00 X2.0 Y7.0
G01 Z-.03
G01 X0.0
M5
M25
M2
