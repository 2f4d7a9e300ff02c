#pragma once
// The program's pictures, drawn by the program itself: the status bar's mode
// pictures and the output buttons' pictures (written once as .ico files into
// the program folder by qvpictures), the toolbar's buttons, the splash, and
// the notices' sign.
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRectF>
#include <string>
#include <vector>

namespace qv {

// The names of the pictures kept as files: "graph", "nograph", "mach",
// "nomach", "out1-on", "out1-off", ..., "torchon", "torchoff".
const std::vector<std::string>& ProgramPictureNames();
// One of them, `size` pixels square; a null image for an unknown name.
QImage ProgramPicture(const std::string& name, int size);
// Toolbar button 1..25 (16 x 16); button 15 shows run or stop.
QIcon ToolbarPicture(int button, bool running);
// The button beside the editor that toggles the edit mode.
QIcon FullScreenEditPicture();
// The splash window's face: the product name and a drawn machine.
QPixmap SplashPicture(int width, int height);
// The splash picture's title, the box it is drawn in and the font that
// shows it whole there.
inline const char* const kSplashTitle = "Quarvik Pro";
QRectF SplashTitleBox(int width, int height);
QFont SplashTitleFont(int width, int height);
// A warning sign for the notices and the About window.
QPixmap NoticePicture(int size);

}  // namespace qv
