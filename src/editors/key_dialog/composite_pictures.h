#pragma once

#include <QSize>

#include "editors/key_dialog/composite_controls.h"
#include "presentation/skin/png_button.h"

namespace tessarin {

// Loads the dialog's five picture sets from the Skins folder the first time in the process;
// later calls give the first answer. False when a picture could not be loaded.
bool LoadCompositePictures(QSize clientSize);

// A set's normal, pointer-over, pressed and disabled pictures; the checked look is the
// pressed picture.
ButtonStateSurfaces CompositeSurfaces(composite::PictureSet set);

}  // namespace tessarin
