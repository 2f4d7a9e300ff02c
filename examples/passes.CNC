/ Three passes, each 0.02 deeper, counted in the variable PASS
G28 (PASS)=0
G00 X0 Y0 Z0.1
#PASS
G28 (PASS)=[(PASS)+1]
G01 Z[-0.02*(PASS)] F300
X[0.125*2] F600
G00 Z0.1
X0
G26 [(PASS)<3] #PASS
G27 #DONE
G00 X2 Y2
#DONE
G00 Z0.5
M02
