#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "generated_skin.h"

namespace tessarin::test {
namespace {

std::filesystem::path DoubleOf(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + "@2x.png");
}

bool IsDouble(const std::filesystem::path& file) {
    return file.stem().string().ends_with("@2x");
}

bool IsPicture(const std::filesystem::path& file) {
    const auto extension = file.extension();
    return extension == ".jpg" || extension == ".bmp" || extension == ".png";
}

// Every picture file of the skin and its icons.
std::vector<std::filesystem::path> PictureFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : {SkinFolder(), SkinFolder() / "Icons"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file() && IsPicture(entry.path())) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Windows take their shape from the masks' own files at every scale.
std::set<std::filesystem::path> MaskFiles() {
    std::set<std::filesystem::path> masks;
    for (const std::string ini : {"Main.ini", "Composite.ini", "Profile.ini"}) {
        masks.insert(SkinFolder() / *SkinValue(ini, "SCREEN", "Mask"));
    }
    return masks;
}

// The pictures drawn at both scales, with their @2x files.
std::vector<std::filesystem::path> DoubledPictures() {
    const std::set<std::filesystem::path> masks = MaskFiles();
    std::vector<std::filesystem::path> pictures;
    for (const auto& file : PictureFiles()) {
        if (!IsDouble(file) && !masks.contains(file)) {
            pictures.push_back(file);
        }
    }
    return pictures;
}

QImage Read(const std::filesystem::path& file) {
    return QImage(QString::fromStdString(file.string()))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

const QRgb* Row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Each pixel the mean of the 2 by 2 pixels it covers.
QImage Halved(const QImage& doubled) {
    QImage half(doubled.size() / 2, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < half.height(); ++y) {
        const QRgb* upper = Row(doubled, 2 * y);
        const QRgb* lower = Row(doubled, 2 * y + 1);
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            const QRgb four[] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            int r = 2, g = 2, b = 2, a = 2;
            for (const QRgb pixel : four) {
                r += qRed(pixel);
                g += qGreen(pixel);
                b += qBlue(pixel);
                a += qAlpha(pixel);
            }
            out[x] = qRgba(r / 4, g / 4, b / 4, a / 4);
        }
    }
    return half;
}

// The mean over the pixels of the larger of the brightness and the opacity differences
// (brightness: a JPEG keeps it at full resolution, unlike the colour).
double MeanDifference(const QImage& a, const QImage& b) {
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = Row(a, y)[x];
            const QRgb q = Row(b, y)[x];
            sum += std::max(std::abs(qGray(p) - qGray(q)), std::abs(qAlpha(p) - qAlpha(q)));
        }
    }
    return static_cast<double>(sum) / (a.width() * a.height());
}

// The share of 2 by 2 blocks whose pixels are not all alike; none in a picture enlarged by
// repeating its pixels.
double MixedBlockShare(const QImage& doubled) {
    long mixed = 0;
    for (int y = 0; y + 1 < doubled.height(); y += 2) {
        for (int x = 0; x + 1 < doubled.width(); x += 2) {
            const QRgb p = Row(doubled, y)[x];
            mixed += Row(doubled, y)[x + 1] != p || Row(doubled, y + 1)[x] != p ||
                             Row(doubled, y + 1)[x + 1] != p
                         ? 1
                         : 0;
        }
    }
    return static_cast<double>(mixed) / (doubled.width() / 2 * (doubled.height() / 2));
}

// The sum of the squared steps between neighbours along the rows: an edge drawn sharp at a
// scale keeps its whole step in one pixel, an enlarged one spreads it and loses most of it.
double EdgeEnergy(const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = Row(image, y);
        for (int x = 0; x + 1 < image.width(); ++x) {
            const double brightness = qGray(row[x + 1]) - qGray(row[x]);
            const double opacity = qAlpha(row[x + 1]) - qAlpha(row[x]);
            sum += brightness * brightness + opacity * opacity;
        }
    }
    return sum;
}

TEST(DoubleScalePicturesTest, EveryPictureButTheMasksHasItsDoubleBesideIt) {
    const std::vector<std::filesystem::path> pictures = DoubledPictures();
    // The window pictures, the lighting bitmaps, the icons and the focus frame.
    EXPECT_GE(pictures.size(), 85U);
    for (const auto& file : pictures) {
        SCOPED_TRACE(file.filename().string());
        const QString doubled = QString::fromStdString(DoubleOf(file).string());
        QImageReader reader(doubled);
        ASSERT_TRUE(reader.canRead());
        EXPECT_EQ(reader.format(), "png");
        EXPECT_EQ(reader.size(), QImageReader(QString::fromStdString(file.string())).size() * 2);
    }
    for (const auto& file : PictureFiles()) {
        if (IsDouble(file)) {
            const std::string stem = file.stem().string();
            const std::string single = stem.substr(0, stem.size() - 3);
            EXPECT_TRUE(std::ranges::any_of(pictures, [&](const auto& picture) {
                return picture.parent_path() == file.parent_path() && picture.stem() == single;
            })) << file.filename();
        }
    }
}

// Both scales come from the same layout: the double, shrunk back, is the picture. And the double
// is drawn at its own size, not enlarged from the picture, neither by repeating pixels nor
// smoothly (the colour ramps are left out of that: a ramp enlarged is a ramp drawn).
TEST(DoubleScalePicturesTest, TheDoubleIsTheSameLayoutDrawnNotEnlarged) {
    for (const auto& file : DoubledPictures()) {
        SCOPED_TRACE(file.filename().string());
        const QImage single = Read(file);
        const QImage doubled = Read(DoubleOf(file));
        ASSERT_EQ(doubled.size(), single.size() * 2);
        EXPECT_LT(MeanDifference(Halved(doubled), single), 3.0);
        if (file.stem().string().starts_with("main_color")) {
            continue;
        }
        const QImage enlarged =
            single.scaled(single.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_GT(MixedBlockShare(doubled), 0.005);
        EXPECT_GT(EdgeEnergy(doubled), 1.5 * EdgeEnergy(enlarged));
    }
}

// A nine-patch of 6-pixel corners: transparent inside, a 2-pixel opaque ring, and every row
// and column between the corners alike, so that the middle stretches to any length.
TEST(DoubleScalePicturesTest, TheFocusFrameIsANinePatchRing) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const auto file = SkinFolder() / (scale == 1 ? "focus_frame.png" : "focus_frame@2x.png");
        const QImage frame =
            QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(frame.size(), QSize(24, 24) * scale);
        const int ring = 2 * scale;
        const int corner = 6 * scale;
        const int middle = 12 * scale;
        for (int depth = 0; depth < ring; ++depth) {
            for (const QPoint point : {QPoint(depth, middle), QPoint(middle, depth),
                                       QPoint(frame.width() - 1 - depth, middle),
                                       QPoint(middle, frame.height() - 1 - depth)}) {
                EXPECT_EQ(qAlpha(frame.pixel(point)), 255) << point.x() << "," << point.y();
                // Bright against the dark skin.
                EXPECT_GT(qGray(frame.pixel(point)), 120);
            }
        }
        EXPECT_EQ(qAlpha(frame.pixel(ring + 1, middle)), 0);
        EXPECT_EQ(qAlpha(frame.pixel(middle, middle)), 0);
        EXPECT_EQ(qAlpha(frame.pixel(0, 0)), 0);
        for (int along = corner; along < frame.width() - corner; ++along) {
            for (int across = 0; across < frame.width(); ++across) {
                EXPECT_EQ(frame.pixel(along, across), frame.pixel(corner, across));
                EXPECT_EQ(frame.pixel(across, along), frame.pixel(across, corner));
            }
        }
    }
}

}  // namespace
}  // namespace tessarin::test
