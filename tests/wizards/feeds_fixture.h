#pragma once
// A small material database written by the test into the program folder,
// with the awkward cases a real file can hold: a turning category, a table
// without hardness or condition, conditions listed twice, feeds that round
// or overflow, empty fields and text in number columns, categories naming
// missing or forbidden tables.
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "app/wizards/material_db.h"

namespace qv::test {

inline const char* const kFeedsFixtureSql = R"sql(
CREATE TABLE MaterialCategory ("Material Category" TEXT, Milling INTEGER, Turning INTEGER, "Table Name" TEXT);
INSERT INTO MaterialCategory VALUES
  ('Aluminum', -1, 0, 'Aluminum'),
  ('Brass Turning', 1, 1, 'BrassTurning'),
  ('carbon steel', 1, 0, 'CarbonSteel'),
  ('Drilling Only', 0, 0, 'Aluminum'),
  ('Forbidden', 1, 0, 'sqlite_master'),
  ('Ghost', 1, 0, 'NoSuchTable'),
  ('Injection', 1, 0, 'x; DROP TABLE y'),
  ('Plastics', 1, 0, 'Plastics');
CREATE TABLE MaterialCodes (ConditionCode TEXT, Description TEXT);
INSERT INTO MaterialCodes VALUES ('CD', 'Cold Drawn'), ('A', 'Annealed'), ('Q''T', 'Quenched ''n Tempered');
CREATE TABLE Aluminum (Material TEXT, "Material Condition" TEXT, Hardness TEXT,
  Tool_End_HSS REAL, FeedMin_End_HSS, FeedMax_End_HSS,
  Tool_End_Carbide REAL, FeedMin_End_Carbide, FeedMax_End_Carbide,
  Tool_Face_Carbide REAL, FeedMin_Face_Carbide, FeedMax_Face_Carbide,
  Tool_Slot_HSS, FeedMin_Slot_HSS, FeedMax_Slot_HSS);
INSERT INTO Aluminum VALUES
  ('6061', 'CD', '95', 600, 4, 6, 1200, 5, 5, 0, 4, 4, NULL, 4, 4),
  ('6061', 'CD', '80', 650, 4.5, 5.5, 1300, 40000, 7, 0, 4, 4, 'fast', 4, 4),
  ('6061', 'A', '30', 700, NULL, 'abc', 1400, 6, 8, 0, 4, 4, 0, 4, 4),
  ('2024', 'Q''T', '120', 500, 3, 4, 900, 4, 6, 800, 6, 9, 300, 2, 3);
CREATE TABLE CarbonSteel (Material TEXT, "Material Condition" TEXT, " Hardness " TEXT,
  Tool_End_HSS REAL, FeedMin_End_HSS, FeedMax_End_HSS);
CREATE TABLE BrassTurning (Material TEXT, "Material Condition" TEXT, Hardness TEXT,
  Tool_HSS REAL, FeedMin_HSS, FeedMax_HSS, Tool_Carbide REAL, FeedMin_Carbide, FeedMax_Carbide);
INSERT INTO BrassTurning VALUES ('C360', 'A', '60', 300, 5, 10, 0, 1, 1);
CREATE TABLE Plastics (Material TEXT, Tool_End_HSS REAL, FeedMin_End_HSS, FeedMax_End_HSS,
  Tool_Face_HSS REAL, FeedMin_Face_HSS, FeedMax_Face_HSS);
INSERT INTO Plastics VALUES ('Acetal', 500, 3, 3, 0, 1, 1), ('Acetal', 520, 4, 4, 0, 1, 1),
  ('Nylon', 400, 2, 4, 0, 1, 1), ('O''Brien Resin', 450, 8, 9, 0, 1, 1);
CREATE TABLE y (keep INTEGER);
INSERT INTO y VALUES (1);
)sql";

// Writes the SQL into a new database file at `path`.
inline void WriteDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + path);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL: " + text);
}

inline void WriteFeedsFixture(const std::string& path) { WriteDatabase(path, kFeedsFixtureSql); }

}  // namespace qv::test
