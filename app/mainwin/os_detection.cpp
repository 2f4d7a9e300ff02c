/*
 * Finds the operating system's tag in os.dat, starting osprobe when the file is absent, and
 * decides from the message word and the Windows version whether an anti-virus notice is due.
 */
#include "app/mainwin/os_detection.h"

#include "app/config/input_entries.h"
#include "app/config/registry_settings.h"
#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/program_starter.h"
#include "platform/text_file.h"

namespace qv {

std::string OsDatPath() { return JoinPath(ProgramFolder(), "os.dat"); }

// A failed read leaves tag and word untouched; a missing field becomes an empty string.
bool ReadOsDat(const std::string& path, std::string& tag, std::string& word) {
    std::string bytes;
    if (!ReadTextFile(path, bytes)) return false;
    const std::vector<std::string> fields = SplitInputEntries(bytes);
    tag = fields.empty() ? "" : fields[0];
    word = fields.size() > 1 ? fields[1] : "";
    return true;
}

std::string DetectOperatingSystem() {
    std::string word;
    // The file is looked for before each start, so an existing os.dat is used at once; osprobe is
    // started at most three times.
    for (int tries = 0;; ++tries) {
        if (tries == 3) {
            MsgBox("Cannot Detect Operating System! Encoder support disabled!", vbCritical, kSystemMessage);
            gMainWin.OSVersion.clear();
            return word;
        }
        const std::string path = OsDatPath();
        if (FileExists(path)) {
            gConfig.FilePathBuf = path;
            std::string tag;
            ReadOsDat(path, tag, word);
            gMainWin.OSVersion = tag;
            // Any tag without 95 or 98 gets a non-empty word, which AntiVirusNoticeDue treats as
            // no notice.
            if (tag.find("95") == std::string::npos && tag.find("98") == std::string::npos) word = "No_Msg";
            return word;
        }
        // A missing osprobe costs only the wait.
        GetProgramStarter().Start(JoinPath(ProgramFolder(), "osprobe"), {ProgramFolder()});
        WaitTime(3, -1);
    }
}

// A failed query counts as an older system: result 1 with major 5 gives -1, major 4 gives 0.
int16_t IsWin2000OrLaterOf(const OsVersionInfo& version) {
    return version.result == 1 && version.major >= 5 ? -1 : 0;
}

int16_t IsWin2000OrLater() { return IsWin2000OrLaterOf(QueryOsVersion()); }

bool AntiVirusNoticeDue(const std::string& messageWord) {
    const bool product = RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, "Software\\Symantec\\Norton AntiVirus") ||
                         RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, "Software\\McAfee\\VirusScan");
    return product && messageWord.empty() && !IsWin2000OrLater();
}

}  // namespace qv
