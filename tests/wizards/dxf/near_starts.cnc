G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y-0.9996   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X20.0 Y0.0
G01 Z-.03 F 100
G01 X25.0
G01 X25.0004
G03 X26.0004 Y1. I0. J1.
G00 Z 1
G00 X0.0 Y2.0
G01 Z-.03
G01 X9.0003
G01 X9.0
G02 X9 Y2 J0 I1
G00 Z 1
G00 X30.0 Y0.0
G01 Z-.03
G01 X31.0
G01 X31.0008
G03 X33. Y0. I0.9996 J0.
M5
M25
M2
