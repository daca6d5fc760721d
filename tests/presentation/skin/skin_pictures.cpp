/*
 * Builds, saves, damages and measures the small pictures used by the skin tests. The measuring
 * functions first convert to one pixel format, so they accept images of different formats.
 */
#include "presentation/skin/skin_pictures.h"

#include <QString>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace tessarin::testing {

QImage CoordinatePicture(int width, int height, int blue) {
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A colour channel keeps 8 bits, so coordinates are unambiguous only up to 255.
            picture.setPixel(x, y, qRgb(x, y, blue));
        }
    }
    return picture;
}

QImage SolidPicture(int width, int height, const QColor& colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

void SavePicture(const QImage& picture, const std::filesystem::path& path) {
    // A failed assertion leaves only this helper, not the calling test.
    ASSERT_TRUE(picture.save(QString::fromStdString(path.string()), "PNG")) << path;
}

void CutInsidePixels(const std::filesystem::path& png) {
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t data = bytes.find("IDAT");
    ASSERT_NE(data, std::string::npos) << png;
    // In a PNG the chunk's big-endian length stands just before its name. The low two bytes
    // suffice for chunks below 65536 bytes; the unsigned casts keep bytes above 127 from turning
    // negative.
    const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[data - 2]) << 8 |
                                                 static_cast<unsigned char>(bytes[data - 1]));
    // Keeps the name and half the data: a length of 200 leaves 100 bytes.
    std::filesystem::resize_file(png, data + 4 + length / 2);
}

QRect InkBounds(const QImage& image, QRgb background) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The mask drops alpha. With no differing pixel, the result stays a null rectangle.
            if ((pixels.pixel(x, y) & 0xFFFFFFu) != (background & 0xFFFFFFu)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

bool SameArea(const QRegion& a, const QRegion& b) {
    return a.xored(b).isEmpty();
}

long InkMass(const QImage& image, QRgb background) {
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    long mass = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        for (int x = 0; x < pixels.width(); ++x) {
            // The absolute value keeps lighter and darker pixels from cancelling out.
            mass += std::abs(qGray(pixels.pixel(x, y)) - qGray(background));
        }
    }
    return mass;
}

}  // namespace tessarin::testing
