#include "app/machine/meta_command.h"

#include <cctype>

#include "app/mainwin/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kToolKey = "{TOOL}:  #";

bool IsMetaLine(const std::string& line) {
    if (line.empty() || line[0] != '/') return false;
    const size_t open = line.find('{');
    return open != std::string::npos && line.find("}: ", open) != std::string::npos;
}

double ToolNumberAt(const std::string& s, size_t at) { return vb::Val(s.substr(at, 2)); }

}  // namespace

std::string WithMetaCommand(const std::string& text, const std::string& metaText) {
    const size_t open = metaText.find('{');
    if (open == std::string::npos) return text;
    const size_t close = metaText.find('}', open);
    if (close == std::string::npos) return text;
    std::string key = metaText.substr(open, close - open + 1);
    const bool newIsTool = key == "{TOOL}";
    double newTool = 0;
    if (newIsTool) {
        key = metaText.substr(open, close - open + 1 + 6);
        const size_t hash = metaText.find('#', close);
        if (hash != std::string::npos) newTool = ToolNumberAt(metaText, hash + 1);
    }
    const std::string upperKey = vb::UCase(key);
    const std::string newLine = "/*  " + metaText;

    size_t firstGM = 0;
    size_t insertAt = std::string::npos;
    double lastTool = 0;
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
                if (vb::UCase(line).find(upperKey) != std::string::npos)
                    return text.substr(0, start) + newLine + text.substr(end);
                if (IsMetaLine(line)) {
                    const size_t tool = line.find(kToolKey);
                    if (tool != std::string::npos) lastTool = ToolNumberAt(line, tool + 10);
                    if (!newIsTool || lastTool < newTool) insertAt = next;
                }
            }
        }
        start = next;
    }
    const size_t at = insertAt != std::string::npos ? insertAt : firstGM;
    return text.substr(0, at) + newLine + "\r\n" + text.substr(at);
}

void WriteMetaCommand(const std::string& metaText) {
    ProgramEditor& editor = *gScreen.editor;
    editor.SetText(WithMetaCommand(editor.Text(), metaText));
}

}  // namespace qv
