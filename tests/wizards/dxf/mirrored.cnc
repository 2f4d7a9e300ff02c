G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X-8. Y0.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X-2. Y2.
G01 Z-.03 F 100
G03 X-3. Y1. I0. J-1.
G00 Z 1
G00 X-4.5 Y1
G01 Z-.03
G02 X-4.5 Y1 J0 I-0.5
G00 Z 1
G00 X-1.0 Y3.0
G01 Z-.03
G02 X-3. Y3. I-1. J0.75
G01 Y4.0
G00 Z 1
G00 X-6.0 Y3.0
G01 Z-.03
G03 X-8. Y3. I-1. J0.
G00 Z 1
G00 X-1.0 Y0.0
G01 Z-.03
G01 X-4.0
M5
M25
M2
