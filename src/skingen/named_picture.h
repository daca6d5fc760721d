#pragma once

#include <QImage>

#include <functional>
#include <string>

namespace tessarin::skingen {

// A picture of the skin, drawn on demand at a scale: 1 for its own file, 2 for the file
// <stem>@2x.png beside it.
struct NamedPicture {
    using Painter = std::function<QImage(int scale)>;

    std::string fileName;
    Painter paint;
    // Masks are drawn once: windows take their shape from the 1x file at every scale.
    bool doubled = true;
};

}  // namespace tessarin::skingen
