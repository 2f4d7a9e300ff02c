/*
 * Holds the model behind the speeds and feeds window: five dependent lists over the material
 * database, and the two compute buttons. A choice goes through Choose, which stores the entry and
 * runs its reaction; the reaction refills the lists below and chooses their first entries in turn,
 * ending in LookupRecommended. The rows, table name and recommendation sit in the shared state,
 * which Load does not reset. The buttons pass the text fields and the recommended feeds to the
 * calculator and show either its problems or its results.
 */
#include "app/wizards/feeds_window.h"

#include "app/config/product.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/feeds_calculator.h"
#include "app/wizards/feeds_view.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

// Resetting the index to -1 matters: Choose ignores the index already chosen, so without it entry
// 0 of a refilled list would cause no reaction. The enabled flag is left to the caller.
void Empty(FeedsList& list) {
    list.items.clear();
    list.index = -1;
    list.text.clear();
}

DbFailure MissingColumn(const char* column) {
    return {kErrNoSuchColumn, std::string("Column '") + column + "' is not in the table."};
}

// The column's text in every row; false when the column is missing.
bool ColumnTexts(const DbRows& rows, const char* column, std::vector<std::string>& out) {
    // Texts are appended, so the caller passes an empty list. Entry n then belongs to row n, with
    // repeats kept.
    const int c = rows.Column(column);
    if (c < 0) return false;
    for (const auto& row : rows.rows) out.push_back(DbText(row[static_cast<size_t>(c)]));
    return true;
}

}  // namespace

CuttingSpeedWindow& CuttingSpeed() {
    // The state is constructed before the window that holds a reference to it, and so is destroyed
    // after it.
    static CuttingSpeedState state;
    static CuttingSpeedWindow window(state);
    return window;
}

FeedsList& CuttingSpeedWindow::ListOf(List list) {
    switch (list) {
        case List::Category: return cmbMaterialCategory;
        case List::Material: return cmbMaterial;
        case List::Condition: return cmbMaterialCondition;
        case List::Hardness: return cmbHardness;
        case List::ToolMaterial: break;
    }
    return cmbToolMaterial;
}

void CuttingSpeedWindow::Load() {
    cmbMaterialCategory = FeedsList{};
    cmbMaterial = FeedsList{};
    cmbMaterialCondition = cmbHardness = cmbToolMaterial = FeedsList{{}, -1, "", false};
    lblRecommendedSpeed.clear();
    lblFeedRateInchesPerTooth.clear();
    lblSpindleSpeed.clear();
    lblFeedRate.clear();
    txtCuttingSpeed = "0";
    txtNumberOfTeeth = "10";
    txtBitDiameter = "0";
    txtSpindleSpeed = "0";
    mill = MillType::End;
    optMillimeters = false;
    loaded = true;
    // This comes last because the cascade it starts fills the lists, labels and cutting speed
    // reset above, and reads the mill type.
    LoadCategories();
}

void CuttingSpeedWindow::Fail(const DbFailure& failure) { MsgBox(failure.Message(), vbExclamation, kAppTitle); }

void CuttingSpeedWindow::LoadCategories() {
    Empty(cmbMaterial);
    Empty(cmbMaterialCategory);
    // A missing or unreadable database leaves the lists empty, silently.
    if (state.db.Open(FindInProgramFolder(kMaterialDbName))) {
        DbRows rows;
        DbFailure failure;
        if (state.db.Categories(rows, failure)) ColumnTexts(rows, "Material Category", cmbMaterialCategory.items);
        if (!cmbMaterialCategory.items.empty()) Choose(List::Category, 0);
    }
    Choose(List::Category, 0);
    Choose(List::Material, 0);
}

// An index out of range, -1 included, is ignored, so a choice cannot be cleared this way. Index
// and text are stored before the reaction, because the reactions read the text and call Choose
// again for the lists below. Choosing a category can thus run through material, condition,
// hardness and tool material before it returns.
void CuttingSpeedWindow::Choose(List list, int index) {
    FeedsList& l = ListOf(list);
    if (index < 0 || index >= static_cast<int>(l.items.size()) || index == l.index) return;
    l.index = index;
    l.text = l.items[static_cast<size_t>(index)];
    switch (list) {
        case List::Category: CategoryReaction(); break;
        case List::Material: MaterialReaction(); break;
        case List::Condition:
        case List::Hardness: RefineReaction(); break;
        case List::ToolMaterial: LookupRecommended(); break;
    }
}

void CuttingSpeedWindow::CategoryReaction() {
    state.currentCategory = cmbMaterialCategory.text;
    // Emptied before the queries, so that a failure does not leave the materials of the previous
    // category on offer.
    Empty(cmbMaterial);
    if (!state.db.IsOpen()) return;
    DbRows rows;
    DbFailure failure;
    if (!state.db.Category(state.currentCategory, rows, failure)) return Fail(failure);
    if (rows.rows.empty()) return;
    const int table = rows.Column("Table Name"), turning = rows.Column("Turning");
    if (table < 0) return Fail(MissingColumn("Table Name"));
    state.materialTable = DbText(rows.rows[0][static_cast<size_t>(table)]);
    if (turning < 0) return Fail(MissingColumn("Turning"));
    state.turningCategory = DbTruth(rows.rows[0][static_cast<size_t>(turning)]);
    // The rows are reused for the material table's result, so the table name and turning flag must
    // have been read from them before this call, and the column is looked up afresh after it.
    if (!state.db.Materials(state.materialTable, rows, failure)) return Fail(failure);
    const int material = rows.Column("Material");
    if (material < 0) return Fail(MissingColumn("Material"));
    cmbMaterial.items = MaterialList(rows, material);
    if (!cmbMaterial.items.empty()) Choose(List::Material, 0);
}

void CuttingSpeedWindow::MaterialReaction() {
    state.currentMaterial = cmbMaterial.text;
    if (state.db.IsOpen()) {
        // Not every material table need have a Hardness column, so the query is told whether this
        // one does.
        const bool byHardness = state.db.ColumnExists(state.materialTable, "Hardness");
        DbRows rows;
        DbFailure failure;
        if (!state.db.MaterialRows(state.materialTable, state.currentMaterial, byHardness, rows, failure))
            return Fail(failure);
        state.currentRows = std::move(rows);
        state.haveRows = true;
    }
    // With no database open, the rows kept from an earlier choice serve instead.
    if (!state.haveRows || state.currentRows.rows.empty()) return;
    // The hardness of the previous material must not narrow this one's rows
    // while the conditions are chosen: the hardness list is built from the
    // rows narrowed by the condition alone.
    Empty(cmbHardness);
    cmbHardness.enabled = false;
    // Each call gets its own copy, because choosing an entry inside it can replace
    // state.currentRows through RefilterRows. The order counts too: the hardness list is built
    // from rows already narrowed by the first condition.
    FillConditionList(DbRows(state.currentRows));
    FillHardnessList(DbRows(state.currentRows));
    // When the material has neither conditions nor hardnesses, no RefineReaction has run, and this
    // call alone fills the tool list.
    FillToolMaterialList(DbRows(state.currentRows));
}

// The rows are narrowed first, since the tool list is read from them. If that fails, the list is
// built from the last good rows.
void CuttingSpeedWindow::RefineReaction() {
    RefilterRows();
    FillToolMaterialList(DbRows(state.currentRows));
    LookupRecommended();
}

// With no database open the code itself stands in for its description.
std::string CuttingSpeedWindow::ConditionDescription(const std::string& code, DbFailure& failure, bool& ok) {
    ok = true;
    if (!state.db.IsOpen()) return code;
    std::string description;
    ok = state.db.ConditionDescription(code, description, failure);
    return description;
}

void CuttingSpeedWindow::FillConditionList(const DbRows& rows) {
    Empty(cmbMaterialCondition);
    std::vector<std::string> codes;
    // The first row decides: if its code is empty, the material counts as having no conditions.
    if (!ColumnTexts(rows, "Material Condition", codes) || codes.empty() || codes[0].empty()) {
        cmbMaterialCondition.enabled = false;
        return;
    }
    // Enabled before the choice below, because Narrowing skips a disabled list and the first
    // condition would then not narrow the rows.
    cmbMaterialCondition.enabled = true;
    for (const std::string& code : codes) {
        DbFailure failure;
        bool ok = true;
        const std::string description = ConditionDescription(code, failure, ok);
        // Nothing has been chosen at this point, so the text stays empty and Narrowing sets no
        // condition.
        if (!ok) return;
        cmbMaterialCondition.items.push_back(description);
    }
    Choose(List::Condition, 0);
}

void CuttingSpeedWindow::FillHardnessList(const DbRows& rows) {
    Empty(cmbHardness);
    std::vector<std::string> texts;
    if (!ColumnTexts(rows, "Hardness", texts) || texts.empty() || texts[0].empty()) {
        cmbHardness.enabled = false;
        return;
    }
    cmbHardness.enabled = true;
    cmbHardness.items = std::move(texts);
    Choose(List::Hardness, 0);
}

void CuttingSpeedWindow::FillToolMaterialList(const DbRows& rows) {
    Empty(cmbToolMaterial);
    cmbToolMaterial.items = ToolMaterials(rows, 0, state.turningCategory, mill);
    if (!cmbToolMaterial.items.empty()) {
        // LookupRecommended returns early while this list is disabled, so the flag must be set
        // before the choice.
        cmbToolMaterial.enabled = true;
        Choose(List::ToolMaterial, 0);
    } else {
        cmbToolMaterial.enabled = false;
        lblRecommendedSpeed = "0";
        lblFeedRateInchesPerTooth = "0 ipt";
    }
}

// An output left empty means that the rows are not narrowed by it. The condition list shows
// descriptions, so the chosen one is turned back into its code; hardness is used as shown.
bool CuttingSpeedWindow::Narrowing(std::optional<std::string>& condition, std::optional<std::string>& hardness,
                                   DbFailure& failure) {
    if (cmbMaterialCondition.enabled && !cmbMaterialCondition.text.empty()) {
        std::string code;
        if (!state.db.ConditionCode(cmbMaterialCondition.text, code, failure)) return false;
        condition = code;
    }
    if (cmbHardness.enabled && !cmbHardness.text.empty()) hardness = cmbHardness.text;
    return true;
}

bool CuttingSpeedWindow::RefilterRows() {
    if (!state.db.IsOpen()) return true;
    std::optional<std::string> condition, hardness;
    DbFailure failure;
    DbRows rows;
    // A failure is shown and the rows stay those of the last good choice.
    if (!Narrowing(condition, hardness, failure) ||
        !state.db.FilteredRows(state.materialTable, cmbMaterial.text, condition, hardness, rows, failure)) {
        Fail(failure);
        return false;
    }
    state.currentRows = std::move(rows);
    state.haveRows = true;
    return true;
}

// Runs its own query and leaves state.currentRows alone. Unlike RefilterRows it shows no message:
// on a failure, no rows or no tool material, the previous recommendation stays.
void CuttingSpeedWindow::LookupRecommended() {
    state.currentMaterial = cmbMaterial.text;
    if (!state.db.IsOpen()) return;
    std::optional<std::string> condition, hardness;
    DbFailure failure;
    DbRows rows;
    if (!Narrowing(condition, hardness, failure) ||
        !state.db.FilteredRows(state.materialTable, state.currentMaterial, condition, hardness, rows, failure) ||
        rows.rows.empty())
        return;
    if (!cmbToolMaterial.enabled || cmbToolMaterial.text.empty()) return;
    Recommended& r = state.recommended;
    ReadRecommended(rows, 0, cmbToolMaterial.text, state.turningCategory, mill, r);
    // The recommendation also overwrites the cutting speed field, including a value the operator
    // typed.
    lblRecommendedSpeed = txtCuttingSpeed = vb::CStr(r.speed);
    // Feeds of 0.002 and 0.005 show as "0.002 to 0.005 ipt", while two equal feeds of 0.002 show
    // as "0.002 ipt".
    const std::string low = vb::Format(r.feedMin, "#0.000");
    lblFeedRateInchesPerTooth =
        r.feedMin != r.feedMax ? low + " to " + vb::Format(r.feedMax, "#0.000") + " ipt" : low + " ipt";
}

void CuttingSpeedWindow::SelectMill(MillType type) {
    // Set before the refill, because ToolMaterials and LookupRecommended both depend on the mill
    // type.
    mill = type;
    txtNumberOfTeeth = type == MillType::End ? "3" : type == MillType::Face ? "10" : "8";
    FillToolMaterialList(state.haveRows ? DbRows(state.currentRows) : DbRows{});
}

namespace {
FeedsCalculatorInput CalculatorInput(const CuttingSpeedWindow& w) {
    // The values are matched by position, so their order must follow the fields of
    // FeedsCalculatorInput; two swapped strings would still compile. The feeds come from the
    // stored recommendation, not from the label.
    return {w.txtCuttingSpeed, w.txtNumberOfTeeth, w.txtBitDiameter, w.txtSpindleSpeed, w.optMillimeters,
            w.state.recommended.feedMin, w.state.recommended.feedMax};
}
}  // namespace

void CuttingSpeedWindow::cmdComputeSpeed_Click() {
    const FeedsCalculatorResult r = ComputeSpeed(CalculatorInput(*this));
    if (!r.problems.empty()) {
        // The answer is not read, so Cancel acts like OK, and the earlier results stay in the
        // window.
        MsgBox(r.problems, vbOKCancel | vbExclamation, kAppTitle);
        return;
    }
    lblSpindleSpeed = r.spindleSpeedRpm;
    // The bare number goes into the spindle speed field, where cmdComputeFeed_Click can pick it
    // up.
    txtSpindleSpeed = r.spindleSpeed;
    lblFeedRate = r.feedRate;
}

void CuttingSpeedWindow::cmdComputeFeed_Click() {
    const FeedsCalculatorResult r = ComputeFeed(CalculatorInput(*this));
    if (!r.problems.empty()) {
        MsgBox(r.problems, vbOKCancel | vbExclamation, kAppTitle);
        return;
    }
    lblFeedRate = r.feedRate;
}

// The silent view shows nothing.
namespace {
class SilentView : public CuttingSpeedView {
public:
    void Show(CuttingSpeedWindow&) override {}
};
}  // namespace

// One shared view that lives until the program ends; the caller does not own it.
CuttingSpeedView& SilentCuttingSpeedView() {
    static SilentView view;
    return view;
}

}  // namespace qv
