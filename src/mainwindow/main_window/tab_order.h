#pragma once

#include <array>

namespace tessarin {

// The controls of the main window in the order Tab reaches them, as they are read: the title
// bar, the flip group, the keyboard picture (one stop, between the two lists), the bottom bar,
// then the lighting panel down to OK, Cancel and Apply. Hidden and disabled ones are passed by.
inline constexpr std::array<int, 9> kTabOrderBeforePicture = {1121, 1209, 1210, 1139, 1122,
                                                              1123, 1124, 1130, 1131};
inline constexpr std::array<int, 25> kTabOrderAfterPicture = {
    1135, 1136, 1137, 1138, 1005, 1007, 1147, 1168, 1169, 1170, 1167, 1146, 1178,
    1179, 1149, 1150, 1198, 1164, 1165, 1207, 1156, 1215, 1,    2,    1006};

// The key Tab reaches in the keyboard picture until another key has had the focus: Esc.
inline constexpr int kFirstPictureKeyId = 1022;

}  // namespace tessarin
