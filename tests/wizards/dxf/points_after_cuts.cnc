G90   /-- Absolute Programming Mode
G75   /-- Multiple Quadrant Arc Mode
/G92 X0. Y0.   /-- Set current position.
G00 Z 1
M5   /-- Stop Spindle
M06 T1   /-- Tool Change
M3   /-- Start Spindle
G00 X0.0 Y0.0
G01 Z-.03 F 100
G01 X1.0
G00 Z 1
G00 X7.0 Y7.0
G00 X3.70711 Y3.70711
G01 Z-.03
G02 X3.70711 Y3.70711 J-0.70711 I-0.70711
G00 Z 1
G00 X9.0 Y1.0
G01 Z-.03
G01 Y2.0
M5
M25
M2
