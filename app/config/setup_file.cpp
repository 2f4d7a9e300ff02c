/*
 * Loads and saves the machine-parameter set held in gParams. A load passes the file's bytes to
 * LoadSetupText, which splits them into entries and hands each key and value to ApplyEntry; the
 * first failure is reported and ends the load, otherwise ApplyLoadRepairs finishes it. A load does
 * not clear the set first, so most fields without an entry keep their earlier value. A save runs
 * the other way: SetupText builds the whole text in memory, and WriteSetup passes it to a file
 * writer only if that succeeded. Both directions also use gConfig.SetupOutputNumber, which
 * outlives a single load.
 */
#include "app/config/setup_file.h"

#include <algorithm>
#include <string_view>

#include "app/config/error_handler.h"
#include "app/config/input_entries.h"
#include "app/config/operators_files.h"
#include "app/config/setup_keys.h"
#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/config/work_files.h"
#include "app/interp/state.h"
#include "app/params/state.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

constexpr const char* kProcName = kSetupProcName;

// A VB run-time error raised while applying an entry: 0 = none.
struct Failure {
    int number = 0;
    std::string description;
    // True means that something went wrong, so "if (Failure f = ...)" enters the error branch.
    explicit operator bool() const { return number != 0; }
};

Failure Fail(int number) { return {number, vb::ErrorDescription(number)}; }

// The target is assigned only when the conversion succeeded; on an error it keeps the value it had
// before the entry.
template <class T>
Failure Store(T& target, const vb::Checked<T>& value) {
    if (!value.ok()) return Fail(value.error);
    target = value.value;
    return {};
}

// The kind of member pointer in the field selects the conversion, so each number is checked
// against the range of the member that receives it. A field that holds no numeric member is left
// alone and counts as success.
Failure StoreNumber(MachineParameterSet& p, const SetupField& field, const std::string& value) {
    using P = MachineParameterSet;
    if (auto f = std::get_if<int16_t P::*>(&field)) return Store(p.**f, vb::ValInt16(value));
    if (auto f = std::get_if<int32_t P::*>(&field)) return Store(p.**f, vb::ValInt32(value));
    if (auto f = std::get_if<float P::*>(&field)) return Store(p.**f, vb::ValSingle(value));
    if (auto f = std::get_if<double P::*>(&field)) return Store(p.**f, vb::ValDouble(value));
    return {};
}

// "True"/"False" in any case, or a number; anything else is a type mismatch.
Failure ReadBoolean(int16_t& target, const std::string& value) {
    const std::string text = vb::LCase(vb::Trim(value));
    // VB's True is -1, so a non-zero number such as 5 is stored as -1 too. On a type mismatch the
    // target stays unchanged.
    if (text == "true") target = -1;
    else if (text == "false") target = 0;
    else if (vb::IsNumeric(text)) target = vb::Val(text) != 0 ? -1 : 0;
    else return Fail(vb::kErrTypeMismatch);
    return {};
}

// The origin words of the three axes as the file writes them; a read takes
// them in any case, and anything else as a number.
struct OriginWord {
    SetupRead axis;
    int16_t value;
    const char* text;
};
// Reading and writing share this table, so a word added here works both ways. Z has no "Center": a
// 2 there is written as a number and read back as one.
constexpr OriginWord kOriginWords[] = {
    {SetupRead::XOrigin, 1, "Left"},  {SetupRead::XOrigin, -1, "Right"}, {SetupRead::XOrigin, 2, "Center"},
    {SetupRead::YOrigin, 1, "Front"}, {SetupRead::YOrigin, -1, "Back"},  {SetupRead::YOrigin, 2, "Center"},
    {SetupRead::ZOrigin, 1, "Top"},   {SetupRead::ZOrigin, -1, "Bottom"},
};

Failure ReadOrigin(int16_t& target, SetupRead axis, const std::string& value) {
    // Both sides are lowered for the comparison because the table keeps the spelling used for
    // writing.
    const std::string lower = vb::LCase(value);
    for (const OriginWord& w : kOriginWords) {
        if (w.axis == axis && lower == vb::LCase(w.text)) {
            target = w.value;
            return {};
        }
    }
    return Store(target, vb::ValInt16(value));
}

std::string ToolPictureName(const std::string& value) {
    // Only the given name is lowered; the program folder is joined afterwards and keeps its case,
    // which matters on case-sensitive file systems. An empty name stays empty instead of turning
    // into the folder itself. The joined path is what the set holds, so the next save writes that
    // and not the bare name.
    std::string name = vb::LCase(value);
    // A bare file name lies in the program folder. Names written on Windows
    // carry "\"; names written here carry "/".
    if (!name.empty() && name.find('\\') == std::string::npos && name.find('/') == std::string::npos)
        name = JoinPath(ProgramFolder(), name);
    return name;
}

// What a load carries from one entry to the next.
struct LoadCursor {
    int16_t tool = 0;
};

// The read kind and the field of a table row must agree: std::get throws std::bad_variant_access
// when, say, a Lower row carries a numeric member. Number is the exception, since StoreNumber
// tests the kinds itself.
Failure ApplyKeyed(MachineParameterSet& p, const SetupKey& k, const std::string& value) {
    switch (k.read) {
        case SetupRead::Ignored: return {};
        case SetupRead::Number: return StoreNumber(p, k.field, value);
        case SetupRead::Lower: p.*std::get<std::string MachineParameterSet::*>(k.field) = vb::LCase(value); return {};
        case SetupRead::AsIs: p.*std::get<std::string MachineParameterSet::*>(k.field) = value; return {};
        case SetupRead::Boolean: return ReadBoolean(p.*std::get<int16_t MachineParameterSet::*>(k.field), value);
        case SetupRead::Flag:
            p.*std::get<int16_t MachineParameterSet::*>(k.field) = vb::LCase(value) == "1" ? 1 : 0;
            return {};
        case SetupRead::XOrigin:
        case SetupRead::YOrigin:
        case SetupRead::ZOrigin: return ReadOrigin(p.*std::get<int16_t MachineParameterSet::*>(k.field), k.read, value);
        case SetupRead::Axis4:
            // The type is reset first, so a name other than "rotary" or "spindle" gives 0 while
            // the name itself is still kept.
            p.Axis4Type = 0;
            p.Axis4TypeName = vb::LCase(value);
            if (p.Axis4TypeName == "rotary") p.Axis4Type = 1;
            else if (p.Axis4TypeName == "spindle") p.Axis4Type = 2;
            return {};
        case SetupRead::StepsPerDeg: {
            Failure f = Store(p.StepsPerDegRPM, vb::ValSingle(value));
            // Replaced here and not in ApplyLoadRepairs, so a file without this key does not get
            // the 80.
            if (!f && p.StepsPerDegRPM == 0) p.StepsPerDegRPM = 80;
            return f;
        }
    }
    return {};
}

Failure ApplyEntry(MachineParameterSet& p, LoadCursor& cursor, const std::string& key, const std::string& value) {
    // Keys must arrive in lower case, as LoadSetupText delivers them. The table is asked first, so
    // a key listed there never reaches the special cases below.
    if (const SetupKey* k = FindSetupKey(key)) return ApplyKeyed(p, *k, value);

    constexpr std::string_view measured = kMeasuredJogMoveKey;
    // Exactly one character may follow the prefix and it must be 1 to 6, which keeps the index
    // inside the seven-element array. A key ending in "10" is too long, fits no later case and is
    // skipped.
    if (key.size() == measured.size() + 1 && key.compare(0, measured.size(), measured) == 0 &&
        key.back() >= '1' && key.back() <= '6') {
        const int index = static_cast<int>(vb::TextToNumber(key.substr(measured.size())));
        return Store(p.JogMeasuredMoves[index], vb::ValSingle(value));
    }

    if (key == "tool number") {
        // The number stays in the cursor for the tool fields that follow, up to the next "tool
        // number". It is not range-checked here; the first field that uses it does that.
        if (Failure f = Store(cursor.tool, vb::ValInt16(value))) return f;
        // Saves write tools 1..ToolNumberKey: a gap in the numbering (1, 2, 5)
        // must not push the highest tool out of the next save, and repeated
        // records must not count past the table, or no later save could succeed.
        p.ToolNumberKey = std::min<int16_t>(p.ToolNumberKey + 1, 99);
        // For tools 1, 2 and 5 the count goes 1, 2, then 3 from the increment, and this line lifts
        // it to 5.
        if (cursor.tool <= 99) p.ToolNumberKey = std::max(p.ToolNumberKey, cursor.tool);
        return {};
    }
    const bool toolField = key == "tool name" || key == "tool picture filename" || key == "tool diameter" ||
                           key == "tool length" || key == "x tool offset" || key == "y tool offset";
    if (toolField) {
        const int16_t t = cursor.tool;
        // Fields that come before any "tool number" land in slot 0, which exists but is not
        // written by a save. A number such as 120 fails here, before it can index past the tables.
        if (t < 0 || t > 99) return Fail(vb::kErrSubscript);
        if (key == "tool name") p.ToolName[t] = value;
        else if (key == "tool picture filename") p.ToolPicture[t] = ToolPictureName(value);
        else if (key == "tool diameter") return Store(p.ToolDiameter[t], vb::ValSingle(value));
        else if (key == "tool length") return Store(p.ToolLength[t], vb::ValSingle(value));
        else if (key == "x tool offset") return Store(p.ToolXOffset[t], vb::ValSingle(value));
        else return Store(p.ToolYOffset[t], vb::ValSingle(value));
        return {};
    }

    if (key == "output number") return Store(gConfig.SetupOutputNumber, vb::ValInt16(value));
    if (key == "output name" || key == "delay after on" || key == "delay after off") {
        // Unlike the tool number, this one is program-wide and not reset by a load, so it may
        // still come from an earlier file or save. Record 0 is accepted here although saves write
        // only 1 to 8.
        const int16_t n = gConfig.SetupOutputNumber;
        if (n < 0 || n > 8) return Fail(vb::kErrSubscript);
        if (key == "output name") p.OutputName[n] = vb::LCase(value);
        else if (key == "delay after on") return Store(p.DelayOn[n], vb::ValSingle(value));
        else return Store(p.DelayOff[n], vb::ValSingle(value));
        return {};
    }
    return {};  // unknown keys are skipped
}

void ApplyLoadRepairs(MachineParameterSet& p) {
    // Runs after the last entry because the step rate and units factor depend on the controller
    // type and units, which may stand anywhere in the file. The type is raised to upper case since
    // it is normally held in lower case.
    p.MaxStepRate = vb::UCase(p.ControllerType) == "QB710" ? 150000 : 32760;
    if (p.DefaultTool < 0) p.DefaultTool = 0;
    p.UnitsFactor = UnitsFactorFor(p.Units);
    // Zero counts as "not set" from here on: distances become 0.1, origins 1 (Left, Front, Top)
    // and polarities their default sign, which is negative for X only.
    for (float* d : {&p.XDiagDistance, &p.YDiagDistance, &p.ZDiagDistance})
        if (*d == 0) *d = 0.1f;
    for (int16_t* o : {&p.XOrigin, &p.YOrigin, &p.ZOrigin})
        if (*o == 0) *o = 1;
    if (p.XPolarity == 0) p.XPolarity = -1;
    if (p.YPolarity == 0) p.YPolarity = 1;
    if (p.ZPolarity == 0) p.ZPolarity = 1;
}

// A numeric field as `text` (Str or the plain form) gives it; a Single keeps
// its 7 significant digits.
template <class Text>
std::string NumberText(const MachineParameterSet& p, const SetupField& field, Text text) {
    using P = MachineParameterSet;
    // Every kind is passed on as a double, so the second argument has to say which values began as
    // a Single. Without it 0.1f, widened to 0.10000000149, could show digits the field never held.
    if (auto f = std::get_if<int16_t P::*>(&field)) return text(p.**f, false);
    if (auto f = std::get_if<int32_t P::*>(&field)) return text(p.**f, false);
    if (auto f = std::get_if<float P::*>(&field)) return text(p.**f, true);
    if (auto f = std::get_if<double P::*>(&field)) return text(p.**f, false);
    return "";
}

std::string OriginText(const SetupKey& k, int16_t value) {
    // The leading blank matches the one Str puts before a positive number. A value without a word
    // for this axis is written as a number, which ReadOrigin accepts.
    for (const OriginWord& w : kOriginWords)
        if (w.axis == k.read && w.value == value) return std::string(" ") + w.text;
    return vb::Str(value);
}

// The reader ends a value at its first comma or line end and takes what
// follows as further entries, which could set other keys or stop the next
// load. Only the part that reads back is written, so every line stays one
// entry and a saved set always loads again.
std::string EntryText(const std::string& value) { return value.substr(0, value.find_first_of(",\r\n")); }

std::string ValueText(const MachineParameterSet& p, const SetupKey& k) {
    using P = MachineParameterSet;
    switch (k.form) {
        case SetupForm::Signed:
            return NumberText(p, k.field, [](double v, bool single) { return vb::Str(v, single); });
        case SetupForm::Plain:
            return NumberText(p, k.field, [](double v, bool single) { return vb::PlainNumber(v, single); });
        case SetupForm::Boolean: return p.*std::get<int16_t P::*>(k.field) != 0 ? "True" : "False";
        case SetupForm::Text: return EntryText(p.*std::get<std::string P::*>(k.field));
        // The first letter is cut before EntryText, so the result is at most one character.
        case SetupForm::FirstLetter: return EntryText(vb::Left(p.*std::get<std::string P::*>(k.field), 1));
        case SetupForm::Word: return OriginText(k, p.*std::get<int16_t P::*>(k.field));
        case SetupForm::Zero: return "0";
        case SetupForm::NotWritten: return "";
    }
    return "";
}

// The text without the blanks around it, as Trim gives it, without a copy.
std::string_view Trimmed(std::string_view text) {
    // For "  ab " first is 2 and the last non-blank is 3, giving a length of 2. Text of blanks
    // only must return early, since substr would throw for a start of npos. The result points into
    // the caller's text and must not outlive it.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string SetupFilePath(const std::string& name, const std::string& folder) {
    std::string base = ProgramFolder();
    // A relative folder is ignored, not joined to the program folder.
    const bool givenFolder = !folder.empty() && ((folder.size() >= 2 && folder[1] == ':') || IsAbsolutePath(folder));
    if (givenFolder) {
        base = NormalizeSeparators(folder);
        // The size test keeps a lone "/" intact; removing it would leave an empty base.
        if (base.size() > 1 && base.back() == '/') base.pop_back();
    }
    return ResolvePath(JoinPath(base, NormalizeSeparators(name)));
}

bool LoadSetupFile(const std::string& path) {
    // Both paths are set before the read, so the error routine can quote the file, and they stay
    // set when the load fails.
    gParams.LastConfigFile = path;
    gConfig.FilePathBuf = path;
    std::string bytes;
    FileError error;
    if (!ReadTextFile(path, bytes, &error)) {
        ReportFileError(error, vb::kErrFileNotFound, kProcName);
        return false;
    }
    return LoadSetupText(bytes);
}

bool LoadSetupText(const std::string& bytes) {
    MachineParameterSet& p = gParams;
    // These values are set before the loop so that an entry for the same field can still override
    // them. The tool count must restart at 0, or tools of the previous set would be counted in.
    p.SetupChanged = 0;
    p.ToolNumberKey = 0;
    p.ExtraCommDelay = 0.003f;
    gInterp.KeyPauseOption2 = -1;
    p.ReturnToStartPrompt = -1;
    LoadCursor cursor;

    InputEntryReader entries(bytes);
    // One key and one value buffer for the whole file.
    std::string key;
    std::string value;
    for (std::string_view entry; entries.Next(entry);) {
        // Only the first "=" splits, so a value may contain more of them. An entry without one is
        // skipped silently.
        const auto eq = entry.find('=');
        if (eq == std::string_view::npos) continue;
        vb::LCaseInto(Trimmed(entry.substr(0, eq)), key);
        value.assign(Trimmed(entry.substr(eq + 1)));
        PumpEvents();
        // Entries applied before the failing one stay in gParams; nothing is rolled back and the
        // repairs do not run.
        if (Failure f = ApplyEntry(p, cursor, key, value)) {
            ErrorHandler(static_cast<int16_t>(f.number), kProcName, f.description);
            return false;
        }
        PumpEvents();
    }
    ApplyLoadRepairs(p);
    return true;
}

namespace {

bool WriteSetup(const std::string& path, bool workFile) {
    std::string bytes;
    // SetupText has already reported its own failure, so there is no second message, and the file
    // has not been touched yet.
    if (!SetupText(bytes)) return false;
    FileError error;
    // Any outcome other than Written counts as a failure and is reported below.
    const bool written = workFile ? WriteWorkFile(path, bytes, &error)
                                  : WriteOperatorsFile(path, bytes, Consent::Given, &error) == WriteOutcome::Written;
    if (!written) {
        ReportFileError(error, vb::kErrPathFileAccess, kProcName);
        return false;
    }
    return true;
}

}  // namespace

bool SaveSetupFile(const std::string& path) {
    if (!WriteSetup(path, false)) return false;
    // Only a set that is in its file counts as saved: after a failed write
    // the exit still asks.
    gParams.SetupChanged = 0;
    return true;
}

bool SaveSetupWorkFile(const std::string& path) { return WriteSetup(path, true); }

std::string ActiveSetupFilePath() {
    return SetupFilePath(gParams.CurrentSetupFile, gParamsEditor.CurrentSetupFolder);
}

bool SaveActiveSetup() { return SaveSetupFile(ActiveSetupFilePath()); }

bool SetupText(std::string& bytes) {
    const MachineParameterSet& p = gParams;
    bytes.clear();
    // About 170 lines of some 25 bytes, more with tools: one buffer, grown rarely.
    bytes.reserve(4096);
    // Gives lines such as "tool number =1"; the load trims the blanks around key and value again.
    const auto line = [&bytes](std::string_view key, std::string_view value) {
        bytes.append(key).append(" =").append(value).append("\r\n");
    };
    for (const SetupKey& k : SetupKeyTable())
        if (k.form != SetupForm::NotWritten) line(k.key, ValueText(p, k));
    for (int i = 1; i <= 6; ++i)
        line(kMeasuredJogMoveKey + std::to_string(i), vb::PlainNumber(p.JogMeasuredMoves[i], true));
    for (int n = 1; n <= 8; ++n) {
        line("output number", vb::PlainNumber(n));
        line("output name", EntryText(p.OutputName[n]));
        line("delay after on", vb::PlainNumber(p.DelayOn[n], true));
        line("delay after off", vb::PlainNumber(p.DelayOff[n], true));
    }
    // Leaves the number one past the last record. The reader rejects 9, so after a save a file
    // must give an "output number" before its first output field.
    gConfig.SetupOutputNumber = 9;
    for (int t = 1; t <= p.ToolNumberKey; ++t) {
        PumpEvents();
        // Tested before the tables are indexed, because slot 99 is their last. A load caps the
        // count at 99, but it is a plain field that other code can set.
        if (t > 99) {
            // Nothing is written: the previous file stays whole.
            ErrorHandler(vb::kErrSubscript, kProcName, vb::ErrorDescription(vb::kErrSubscript));
            bytes.clear();
            return false;
        }
        // The number has to come first in each record, since the reader assigns the fields after
        // it to that tool.
        line("tool number", vb::PlainNumber(t));
        line("tool name", EntryText(p.ToolName[t]));
        line("tool picture filename", EntryText(p.ToolPicture[t]));
        line("tool diameter", vb::Str(p.ToolDiameter[t], true));
        line("tool length", vb::Str(p.ToolLength[t], true));
        line("x tool offset", vb::Str(p.ToolXOffset[t], true));
        line("y tool offset", vb::Str(p.ToolYOffset[t], true));
    }
    return true;
}

}  // namespace qv
