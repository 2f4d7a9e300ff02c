G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X4. Y4.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X4.29289 Y4.29289
G01 Z-.03 F 100
G02 X4.29289 Y4.29289 J0.70711 I0.70711
M5
M25
M2
