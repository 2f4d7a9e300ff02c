#include "tests/support/recording_screen.h"

namespace qv::test {

RecordingScreen::RecordingScreen() : previous_(gScreen) {
    gScreen.dialogs = &dialogs;
    gScreen.canvas = &canvas;
    gScreen.ruler = &ruler;
    gScreen.mousePointer = &mousePointer;
    gScreen.clipboard = &clipboard;
    gScreen.shell = &shell;
    gScreen.editor = &editor;
    gScreen.display = &display;
    gScreen.outputButtons = &outputButtons;
    gScreen.spindleSpeedDialog = &spindleSpeedDialog;
    gScreen.setToolLength = &setToolLength;
    gScreen.commLog = &commLog;
    gScreen.jogWindow = &jogWindow;
    gScreen.diagnostics = &diagnostics;
    gScreen.commError = &commError;
    gScreen.syntaxError = &syntaxError;
    gScreen.keyPause = &keyPause;
    gScreen.stopDialog = &stopDialog;
    gScreen.yesNoDialog = &yesNoDialog;
    gScreen.interactiveCommand = &interactiveCommand;
    gScreen.runFromLine = &runFromLine;
    gScreen.splash = &splash;
    gScreen.terms = &terms;
    gScreen.antiVirus = &antiVirus;
    gScreen.about = &about;
    gScreen.plainWindows = &plainWindows;
    gScreen.gridDialog = &gridDialog;
    gScreen.materialSize = &materialSize;
    gScreen.findReplace = &findReplace;
    gScreen.boltCircle = &boltCircle;
    gScreen.pocketing = &pocketing;
    gScreen.engrave = &engrave;
    gScreen.dxfImport = &dxfImport;
    gScreen.dxfFinal = &dxfFinal;
    gScreen.toolChest = &toolChest;
    gScreen.toolStart = &toolStart;
    gScreen.newToolPos = &newToolPos;
    gScreen.machParam = &machParam;
    gScreen.passwordPrompt = &passwordPrompt;
    gScreen.assignJogKey = &assignJogKey;
    gScreen.cuttingSpeed = &cuttingSpeed;
    gScreen.printDialog = &printDialog;
    gScreen.help = &help;
    gScreen.collectGeometry = &collectGeometry;
    gScreen.findEdges = &findEdges;
}

RecordingScreen::~RecordingScreen() { gScreen = previous_; }

}  // namespace qv::test
