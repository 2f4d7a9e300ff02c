G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X-1. Y-1.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0 Y0.0
G01 Z-.03 F 100
G01 X4.0
G03 X4. Y2. I0. J1.
G01 X0.0
G03 X0. Y0. I0. J-1.
G00 Z 1
G00 X10.0 Y0.0
G01 Z-.03
G02 X12. Y0. I1. J-1.
G01 Y2.0
G01 X10.0
G01 Y0.0
G00 Z 1
G00 X20.0 Y0.0
G01 Z-.03
G03 X22. Y0. I1. J0.
G02 X24. Y0. I1. J0.
M5
M25
M2
