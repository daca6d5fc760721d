#pragma once

#include <QColor>

namespace tessarin::skingen {

// The colours of the skin: a dark keyboard tool with an orange accent (the program draws
// hovered captions in orange) and teal for keys that carry an assignment.
namespace palette {

inline const QColor kWindow{0x15, 0x17, 0x1C};
inline const QColor kWindowEdge{0x2C, 0x30, 0x3A};
inline const QColor kTitleBar{0x0F, 0x11, 0x15};
inline const QColor kCard{0x1C, 0x1F, 0x26};
inline const QColor kCardEdge{0x2A, 0x2E, 0x38};
inline const QColor kPlate{0x1A, 0x1D, 0x23};
inline const QColor kSeparator{0x2C, 0x30, 0x39};

inline const QColor kCapTop{0x33, 0x37, 0x41};
inline const QColor kCapBottom{0x27, 0x2A, 0x32};
inline const QColor kCapEdge{0x3E, 0x43, 0x4F};
inline const QColor kCapOverTop{0x3F, 0x44, 0x50};
inline const QColor kCapOverBottom{0x32, 0x36, 0x40};
inline const QColor kCapDownTop{0xE6, 0x74, 0x00};
inline const QColor kCapDownBottom{0xC4, 0x60, 0x00};
inline const QColor kCapAssignedTop{0x1B, 0xA8, 0xB5};
inline const QColor kCapAssignedBottom{0x12, 0x7E, 0x8A};
inline const QColor kCapDisabled{0x20, 0x23, 0x29};

inline const QColor kLegend{0xDC, 0xE0, 0xE6};
inline const QColor kLegendDim{0x8A, 0x90, 0x9A};
inline const QColor kLegendOver{0xFF, 0xB8, 0x70};
inline const QColor kLegendDown{0x1A, 0x12, 0x08};
inline const QColor kLegendAssigned{0xFF, 0xFF, 0xFF};
inline const QColor kLegendDisabled{0x4E, 0x53, 0x5C};

inline const QColor kAccent{0xFF, 0x82, 0x00};
inline const QColor kAccentSoft{0xFF, 0x82, 0x00, 0x50};
inline const QColor kTeal{0x1B, 0xA8, 0xB5};
inline const QColor kLedOff{0x3A, 0x3E, 0x47};
inline const QColor kLedOn{0x3D, 0xE0, 0x6A};
// The keyboard focus: apart from the orange of hover and choice and the teal of assignments.
inline const QColor kFocus{0x4C, 0xA8, 0xFF};

inline const QColor kButton{0x2A, 0x2E, 0x37};
inline const QColor kButtonOver{0x35, 0x3A, 0x45};
inline const QColor kButtonDown{0x1E, 0x21, 0x27};
inline const QColor kButtonDim{0x1F, 0x22, 0x28};

}  // namespace palette
}  // namespace tessarin::skingen
