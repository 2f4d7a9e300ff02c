-- The sample speeds-and-feeds database shipped so that the window works on a
-- fresh machine. EXAMPLE VALUES ONLY: round figures of the usual order for
-- each material, not measured data. Replace them with your shop's own
-- figures (or a handbook's) before cutting. Speeds are in feet per minute,
-- feeds per tooth in thousandths of an inch.
CREATE TABLE MaterialCategory ("Material Category" TEXT, Milling INTEGER, Turning INTEGER, "Table Name" TEXT);
INSERT INTO MaterialCategory VALUES
  ('Aluminum Alloys (example values)', 1, 0, 'ExampleAluminum'),
  ('Carbon Steels (example values)', 1, 0, 'ExampleCarbonSteel'),
  ('Plastics (example values)', 1, 0, 'ExamplePlastics');

CREATE TABLE MaterialCodes (ConditionCode TEXT, Description TEXT);
INSERT INTO MaterialCodes VALUES
  ('A', 'Annealed'), ('CD', 'Cold Drawn'), ('HR', 'Hot Rolled'), ('ST', 'Solution Treated and Aged');

CREATE TABLE ExampleAluminum (Material TEXT, "Material Condition" TEXT, Hardness TEXT,
  Tool_End_HSS REAL, FeedMin_End_HSS INTEGER, FeedMax_End_HSS INTEGER,
  Tool_End_Carbide REAL, FeedMin_End_Carbide INTEGER, FeedMax_End_Carbide INTEGER,
  Tool_Face_HSS REAL, FeedMin_Face_HSS INTEGER, FeedMax_Face_HSS INTEGER,
  Tool_Face_Carbide REAL, FeedMin_Face_Carbide INTEGER, FeedMax_Face_Carbide INTEGER,
  Tool_Slot_HSS REAL, FeedMin_Slot_HSS INTEGER, FeedMax_Slot_HSS INTEGER);
INSERT INTO ExampleAluminum VALUES
  ('6061', 'A', '30', 800, 4, 6, 1500, 4, 6, 900, 8, 12, 1800, 8, 12, 700, 3, 5),
  ('6061', 'ST', '95', 700, 4, 6, 1300, 4, 6, 800, 8, 12, 1600, 8, 12, 600, 3, 5),
  ('7075', 'ST', '150', 500, 3, 5, 1000, 3, 5, 600, 6, 10, 1200, 6, 10, 450, 3, 4);

CREATE TABLE ExampleCarbonSteel (Material TEXT, "Material Condition" TEXT, Hardness TEXT,
  Tool_End_HSS REAL, FeedMin_End_HSS INTEGER, FeedMax_End_HSS INTEGER,
  Tool_End_Carbide REAL, FeedMin_End_Carbide INTEGER, FeedMax_End_Carbide INTEGER,
  Tool_Face_Carbide REAL, FeedMin_Face_Carbide INTEGER, FeedMax_Face_Carbide INTEGER,
  Tool_Slot_HSS REAL, FeedMin_Slot_HSS INTEGER, FeedMax_Slot_HSS INTEGER);
INSERT INTO ExampleCarbonSteel VALUES
  ('1018', 'CD', '125', 100, 2, 4, 350, 2, 4, 500, 6, 10, 90, 2, 3),
  ('1018', 'HR', '110', 110, 2, 4, 380, 2, 4, 550, 6, 10, 100, 2, 3),
  ('1045', 'A', '180', 80, 2, 3, 300, 2, 3, 400, 5, 8, 70, 2, 3);

CREATE TABLE ExamplePlastics (Material TEXT,
  Tool_End_HSS REAL, FeedMin_End_HSS INTEGER, FeedMax_End_HSS INTEGER,
  Tool_End_Carbide REAL, FeedMin_End_Carbide INTEGER, FeedMax_End_Carbide INTEGER,
  Tool_Face_HSS REAL, FeedMin_Face_HSS INTEGER, FeedMax_Face_HSS INTEGER);
INSERT INTO ExamplePlastics VALUES
  ('Acetal', 500, 4, 8, 800, 4, 8, 600, 6, 10),
  ('Acrylic', 400, 3, 6, 600, 3, 6, 0, 0, 0);
