#pragma once
// The speeds-and-feeds window frmCuttingSpeed ("Cutting Speeds and Feeds"):
// the cascade of material category, material, condition, hardness and tool
// material over the material database, the recommended cutting speed and
// feed per tooth of the choice, and the calculator. The choice's database
// state and the last recommendation live as long as the program; the
// controls start afresh at every loading.
#include <string>
#include <vector>

#include "app/wizards/material_db.h"
#include "app/wizards/material_db_values.h"

namespace qv {

inline constexpr const char* kCuttingSpeedCaption = "Cutting Speeds and Feeds";

// A list box of the window with its label.
struct FeedsList {
    std::vector<std::string> items;
    int index = -1;  // the chosen entry, -1 none
    std::string text;
    bool enabled = true;  // the list and its label
};

// What the window keeps between openings.
struct CuttingSpeedState {
    MaterialDb db;
    DbRows currentRows;
    bool haveRows = false;
    std::string materialTable, currentMaterial, currentCategory;
    Recommended recommended;
    bool turningCategory = false;
};

class CuttingSpeedWindow {
public:
    enum class List { Category, Material, Condition, Hardness, ToolMaterial };

    // Form_Load: the controls afresh, then the categories from the database
    // in the program folder and the cascade from the first one.
    void Load();
    void Unload() { loaded = false; }
    bool loaded = false;

    // The operator (or the cascade) chooses an entry; choosing the entry
    // already chosen does nothing.
    void Choose(List list, int index);
    // A mill-type option selected: the number of teeth and the tool list.
    void SelectMill(MillType mill);
    void SelectMillimeters(bool millimeters) { optMillimeters = millimeters; }
    void cmdComputeSpeed_Click();
    void cmdComputeFeed_Click();

    FeedsList& ListOf(List list);

    // The controls.
    FeedsList cmbMaterialCategory, cmbMaterial, cmbMaterialCondition, cmbHardness, cmbToolMaterial;
    std::string lblRecommendedSpeed, lblFeedRateInchesPerTooth, lblSpindleSpeed, lblFeedRate;
    std::string txtCuttingSpeed = "0", txtNumberOfTeeth = "10", txtBitDiameter = "0", txtSpindleSpeed = "0";
    MillType mill = MillType::End;
    bool optMillimeters = false;

    CuttingSpeedState& state;
    explicit CuttingSpeedWindow(CuttingSpeedState& s) : state(s) {}

private:
    void LoadCategories();
    void CategoryReaction();
    void MaterialReaction();
    void RefineReaction();
    void FillConditionList(const DbRows& rows);
    void FillHardnessList(const DbRows& rows);
    void FillToolMaterialList(const DbRows& rows);
    bool RefilterRows();
    void LookupRecommended();
    void Fail(const DbFailure& failure);
    // The condition and hardness chosen, as the statements take them.
    bool Narrowing(std::optional<std::string>& condition, std::optional<std::string>& hardness, DbFailure& failure);
    std::string ConditionDescription(const std::string& code, DbFailure& failure, bool& ok);
};

// The program's one window and its kept state.
CuttingSpeedWindow& CuttingSpeed();

}  // namespace qv
