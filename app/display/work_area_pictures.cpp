/*
 * Routes both file pictures to the ruler's canvas, Image2 as an image control and Picture3 as the
 * box's own background, so gScreen.ruler must be installed first.
 */
#include "app/display/work_area_pictures.h"

#include "app/screen.h"

namespace qv {

int LoadMainPicture(MainPicture picture, const std::string& path) {
    if (picture == MainPicture::Image2) return gScreen.ruler->LoadImage(kImage2, path);
    return gScreen.ruler->LoadPicture(path);
}

void ClearMainPicture(MainPicture picture) {
    if (picture == MainPicture::Image2) gScreen.ruler->ClearImage(kImage2);
    else gScreen.ruler->ClearPicture();
}

}  // namespace qv
