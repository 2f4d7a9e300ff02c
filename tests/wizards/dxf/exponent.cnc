G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X-0.9998 Y4.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0002 Y4
G01 Z-.03 F 100
G02 X0.0002 Y4 J1 I0.00005
M5
M25
M2
