#pragma once
// The File menu's two commands that bring drawings in: "&Import .DXF" and
// "Con&vert HPGL to .DXF".
#include <string>

namespace qv {

inline constexpr const char* kNoConverter = "Could not locate converter in Quarvik Directory! Check Help File!";
inline constexpr const char* kConverterBusy =
    "The converter is still working on the last plot file. Try again when it has finished.";
inline constexpr const char* kNoBaseName = "The plot file's name has nothing before its extension to name the "
                                           "drawing after. Rename the file and try again.";
inline constexpr const char* kConverterNotStarted = "The converter could not be started.";

// Shows frmDXF modally over the main window.
void mnuFileImportDXF_Click();

// Picks a plot file, rewrites it into the DXF folder's "~Temp.PLT" and
// starts hpgl2dxf there on it, with the drawing's name (the plot file's
// name up to its last ".", followed by ".DXF"); the units go to it in
// QVKWN_UNITS. Does not wait for it; a second conversion is refused while
// the converter still runs, as it would overwrite its work file.
void mnuFileConvertHPGL_Click();

// Looks, without waiting, whether the converter has ended; when it ended
// with an error, its last word on its standard error (or how it ended) is
// shown, once. The main window calls it from its event loop; inside one of
// the program's own loops that pump events it waits for the next call.
void WatchHpglConverter();

}  // namespace qv
