/ Four equal steps along X with one repeated block, then a move back
G90
G00 X0 Y0 Z0.1
G91
G01 X0.125 F600 L4
G00 Y0.25
G90
G00 X0 Y0
M02
