#pragma once
// The material-size dialog frmBlankSize ("Material Size"): the blank's
// length, width and height, its shape and where the program origin lies on
// it; Accept stores them, may save the setup file and write them into the
// part program as meta-command lines, and lays the work area out again when
// anything changed. Created afresh for each showing.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr const char* kMaterialSizeCaption = "Material Size";
inline constexpr const char* kLengthCaption = "Length (X-axis)";
inline constexpr const char* kDiameterCaption = "Diameter of Circle";
inline constexpr const char* kWidthCaption = "Width  (Y-axis)";
inline constexpr const char* kHeightCaption = "Height (Z-axis)";
inline constexpr const char* kShapeCaption = " Shape ";
inline constexpr const char* kOriginCaption = "Origin (0, 0, 0)";
inline constexpr const char* kSaveValuesCaption = "Save values to setup file.";
inline constexpr const char* kWriteValuesCaption = "Write values to part program";

class MaterialSizeDialog {
public:
    // Form_Load and Form_Activate.
    void Load();
    void Activate();
    // The shape's option buttons chosen (also when Load selects one).
    void optCircle_Click();
    void optRectangle_Click();
    // cmdApply ("&Accept"): true when the dialog closes; false when it stays
    // open (a refused dimension, or a number beyond the single range).
    bool cmdApply_Click();

    // The meta-command texts Accept writes into the part program, in order.
    std::vector<std::string> MetaLines() const;

    enum { Left, LRCenter, Right };
    enum { Front, FBCenter, Back };
    enum { Top, Bottom };

    // The controls.
    std::string txtLengthX = "0.0000", txtWidthY = "0.0000", txtHeightZ = "0.0000";
    std::string Label1 = kLengthCaption;
    bool widthRowVisible = true;     // Label2 and txtWidthY
    int heightRow = 2;               // Label3 and txtHeightZ: row 1 (under the length) or 2
    bool optCircle = false;          // else optRectangle
    int xOrigin = Left, yOrigin = Front, zOrigin = Top;
    bool chkSaveValues = false, chkWriteValues = false;
    // Where the focus goes when the dialog is activated.
    std::string focus;

private:
    int16_t loadedX_ = 0, loadedY_ = 0, loadedZ_ = 0;
    bool changed_ = false;
};

}  // namespace qv
