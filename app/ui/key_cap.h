#pragma once
// The key-cap pictures of the image list imglstKeycaps: picture n shows the
// key whose set-1 scan code is n (1..94), drawn as a key with its legend.
#include <QPixmap>
#include <QString>

namespace qv {

// The legend of the key with scan code `code` ("A", ",", "Num 7" ...).
QString KeyCapLegend(int code);
QPixmap KeyCapPicture(int code);

}  // namespace qv
