#pragma once
// Reading the rows of the material database: values as text, truth values,
// speeds and feeds; the tool materials a row offers; the recommended values
// of a row; the material list of a category table.
#include <string>
#include <vector>

#include "app/wizards/material_db.h"

namespace qv {

// The type of mill, and the part of a column name that stands for it.
enum class MillType { None, End, Face, Slot };
const char* MillPart(MillType type);

// A value as text: empty for an empty field, numbers in their plain form.
std::string DbText(const DbValue& v);
// A yes/no value: true when it is a non-zero number (also as text).
bool DbTruth(const DbValue& v);
// A number, or false when the field is empty or holds no number.
bool DbNumber(const DbValue& v, double& out);

// The tool materials of a row in column order, duplicates kept.
std::vector<std::string> ToolMaterials(const DbRows& rows, size_t row, bool turning, MillType mill);

// The recommended speed and feeds per tooth of a row for a tool material.
// A value whose column is missing or empty, or that does not convert (a
// feed beyond the 16-bit range, a text that is no number), is left as it was.
struct Recommended {
    float speed = 0;
    float feedMin = 0;
    float feedMax = 0;
};
void ReadRecommended(const DbRows& rows, size_t row, const std::string& toolMaterial, bool turning, MillType mill,
                     Recommended& values);

// The materials of a category table's rows sorted by material: each run of
// one name gives one entry, an empty name none.
std::vector<std::string> MaterialList(const DbRows& rows, int materialColumn);

}  // namespace qv
