#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <filesystem>

namespace tessarin::testing {

// A picture whose pixel at x, y has red x, green y and the given blue, so that a copied region
// tells where it came from.
QImage CoordinatePicture(int width, int height, int blue);

QImage SolidPicture(int width, int height, const QColor& colour);

void SavePicture(const QImage& picture, const std::filesystem::path& path);

// Cuts a PNG file in the middle of its pixel data: its header still tells format and size, but
// the picture no longer decodes.
void CutInsidePixels(const std::filesystem::path& png);

// The smallest rectangle holding every pixel that differs from the background colour.
QRect InkBounds(const QImage& image, QRgb background);

// Whether the regions cover the same pixels, however they are cut into rectangles.
bool SameArea(const QRegion& a, const QRegion& b);

// The sum over all pixels of how far their grey level lies from the background's.
long InkMass(const QImage& image, QRgb background);

}  // namespace tessarin::testing
