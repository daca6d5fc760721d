#pragma once

#include <string>

namespace tessarin {

// The next window activation (QWidget::activateWindow) of this process is made with the token a
// launcher gave another start of the program, so that the compositor lets it take the focus.
// Qt's Wayland windows take the token once from XDG_ACTIVATION_TOKEN; an empty token changes
// nothing.
void UseActivationToken(const std::string& token);

}  // namespace tessarin
