/*
 * Puts meta lines into the head of a part program, replaces them there and takes tool lines out.
 * The work is done on plain strings by WithMetaCommand and WithoutToolMetaLines; two thin wrappers
 * apply them to the editor's text, which needs gScreen.editor to be set. ToolMetaText makes a
 * tool's text in the form WithMetaCommand takes.
 */
#include "app/machine/meta_command.h"

#include <cctype>

#include "app/config/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kToolKey = "{TOOL}:  #";
// Must equal the length of kToolKey, since the tool number is read right behind its '#'.
constexpr size_t kToolKeyLength = 10;

bool IsMetaLine(const std::string& line) {
    if (line.empty() || line[0] != '/') return false;
    const size_t open = line.find('{');
    return open != std::string::npos && line.find("}: ", open) != std::string::npos;
}

// Reads at most two characters: "1," gives 1 and "12" gives 12. A position past the end gives 0.
double ToolNumberAt(const std::string& s, size_t at) { return at < s.size() ? vb::Val(s.substr(at, 2)) : 0; }

std::string WithoutLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

void ReplaceEditorText(const std::string& text) {
    ProgramEditor& editor = *gScreen.editor;
    if (editor.Text() != text) editor.SetText(text);
}

}  // namespace

std::string WithMetaCommand(const std::string& text, const std::string& metaTextAsGiven) {
    const std::string metaText = WithoutLineBreaks(metaTextAsGiven);
    const size_t open = metaText.find('{');
    if (open == std::string::npos) return text;
    const size_t close = metaText.find('}', open);
    if (close == std::string::npos) return text;
    std::string key = metaText.substr(open, close - open + 1);
    const bool newIsTool = key == "{TOOL}";
    double newTool = 0;
    if (newIsTool) {
        // The key takes the tool number and what follows it, so that tool 1
        // ("#1,") is not tool 12 ("#12").
        key = metaText.substr(open, close - open + 1 + 6);
        const size_t hash = metaText.find('#', close);
        if (hash != std::string::npos) newTool = ToolNumberAt(metaText, hash + 1);
    }
    const std::string upperKey = vb::UCase(key);
    const std::string newLine = "/*  " + metaText;

    size_t firstGM = 0;
    size_t insertAt = std::string::npos;
    double lastTool = 0;
    // Walks the lines that end in CR LF, up to the first one starting with G or M.
    for (size_t start = 0;;) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        const size_t next = end + 2;
        if (!line.empty()) {
            const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
            if (first == 'M' || first == 'G') {
                firstGM = start;
                break;
            }
            if (line[0] == '/') {
                // The rest of the text starts with the old line's CR LF, so the new line adds
                // none.
                if (vb::UCase(line).find(upperKey) != std::string::npos)
                    return text.substr(0, start) + newLine + text.substr(end);
                if (IsMetaLine(line)) {
                    const size_t tool = line.find(kToolKey);
                    if (tool != std::string::npos) lastTool = ToolNumberAt(line, tool + kToolKeyLength);
                    // With tools 1 and 5 present, a new tool 3 gets its place after tool 1; the
                    // line of tool 5 no longer moves it, nor do other meta lines behind that,
                    // because lastTool stays 5.
                    if (!newIsTool || lastTool < newTool) insertAt = next;
                }
            }
        }
        start = next;
    }
    // Without a G or M line firstGM is still 0, which is the top of the text.
    const size_t at = insertAt != std::string::npos ? insertAt : firstGM;
    return text.substr(0, at) + newLine + "\r\n" + text.substr(at);
}

std::string WithoutToolMetaLines(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) break;
        const std::string line = text.substr(start, end - start);
        const bool toolLine = !line.empty() && line[0] == '/' && vb::UCase(line).find(kToolKey) != std::string::npos;
        // A tool line goes together with its CR LF, so no blank line is left behind.
        if (!toolLine) out.append(text, start, end + 2 - start);
        start = end + 2;
    }
    // What follows the last CR LF is copied without being tested.
    out.append(text, start, std::string::npos);
    return out;
}

std::string ToolMetaText(int16_t tool) {
    // Two digits are all ToolNumberAt reads back. The empty text has no brace, so WithMetaCommand
    // then leaves the program unchanged.
    if (tool < 0 || tool > 99) return std::string();
    return std::string(kToolKey) + std::to_string(tool) + ", " + gParams.ToolName[tool] +
           ", DIAMETER = " + vb::PlainNumber(gParams.ToolDiameter[tool]);
}

void WriteMetaCommand(const std::string& metaText) { ReplaceEditorText(WithMetaCommand(gScreen.editor->Text(), metaText)); }

void RemoveToolMetaLines() { ReplaceEditorText(WithoutToolMetaLines(gScreen.editor->Text())); }

}  // namespace qv
