/ A half circle over the top in XY, a quarter circle up in XZ and one down
/ in YZ, the centres given as signed offsets from each arc's start
G90
G75
G00 X0 Y0 Z0.1
G17
G02 X0.5 Y0 I0.25 J0 F600
G18
G02 X0.75 Z0.35 I0.25 K0
G19
G03 Y0.25 Z0.1 J0.25 K0
M02
