G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y-1.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0 Y0.0
G01 Z-.03 F 100
G01 X5.0
G00 Z 1
G00 X25. Y0.
G01 Z-.03
G00 Z 1
G00 X40.98481 Y0.17365
G01 Z-.03
G03 X40.98481 Y0.17365 I-0.98481 J-0.17365
M5
M25
M2
