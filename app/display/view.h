#pragma once
// The main window's display controls as the display logic drives them
// through gScreen.display (app/screen.h): the status bar, the read-out, the
// machine-type and units indications and the controls greyed around long
// operations. Their texts and switches live in gDisplay; the view shows them
// again when told they changed. Pictures are loaded by the view, which alone
// can tell whether a file holds one.
#include <string>

namespace qv {

enum class MainPicture { Image2, Picture3 };

class DisplayView {
public:
    virtual ~DisplayView() = default;
    // gDisplay's window state changed: the view shows it again.
    virtual void DisplayChanged() = 0;
    virtual void ClearPicture(MainPicture picture) = 0;
    // Loads an image file into the picture: 0, or the VB error number
    // (53 file not found, 481 invalid picture).
    virtual int LoadPicture(MainPicture picture, const std::string& path) = 0;
};

}  // namespace qv
