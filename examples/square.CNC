/ A quarter-inch square cut 0.05 deep, with a dwell after the plunge
G90
G00 X0 Y0 Z0.1
G01 Z-0.05 F300
G04 D0.5
G01 X0.25 F600
Y0.25
X0
Y0
G00 Z0.1
M02
