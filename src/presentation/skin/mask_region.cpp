#include "presentation/skin/mask_region.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace tessarin {
namespace {

bool IsWhite(QRgb pixel) {
    return (pixel & 0x00FFFFFFu) == 0x00FFFFFFu;
}

using Run = std::pair<int, int>;  // first pixel, one past the last

// Collects the runs in blocks of at most kMaskRegionBlock y-x banded rectangles; a row whose
// runs equal those of the row above extends that row's rectangles downwards.
class RegionBuilder {
  public:
    void AddRow(int y, std::vector<Run>& runs) {
        if (extendable_ && runs == aboveRuns_) {
            for (std::size_t i = bandStart_; i < block_.size(); ++i) {
                block_[i].setBottom(y);
            }
            return;
        }
        if (block_.size() + runs.size() > kBlockSize) {
            Flush();
        }
        bandStart_ = block_.size();
        extendable_ = !runs.empty();
        for (const Run& run : runs) {
            block_.emplace_back(run.first, y, run.second - run.first, 1);
            if (block_.size() == kBlockSize) {
                Flush();
                extendable_ = false;
            }
        }
        aboveRuns_.swap(runs);
    }

    QRegion Finish() {
        Flush();
        return region_;
    }

  private:
    static constexpr std::size_t kBlockSize = kMaskRegionBlock;

    void Flush() {
        if (block_.empty()) {
            return;
        }
        QRegion part;
        part.setRects(block_.data(), static_cast<int>(block_.size()));
        region_ += part;
        block_.clear();
    }

    std::vector<QRect> block_;
    std::vector<Run> aboveRuns_;
    std::size_t bandStart_ = 0;
    bool extendable_ = false;
    QRegion region_;
};

// Formats whose pixels already hold the plain colour in their low 24 bits are read as they
// are; converting a whole window-sized picture costs more than the scan.
QImage ReadablePixels(const QImage& mask) {
    switch (mask.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
            return mask;
        default:
            return mask.convertToFormat(QImage::Format_ARGB32);
    }
}

}  // namespace

QRegion RegionFromMask(const QImage& mask) {
    const QImage pixels = ReadablePixels(mask);
    RegionBuilder builder;
    const int width = pixels.width();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        std::vector<Run> runs;
        int x = 0;
        while (x < width) {
            while (x < width && IsWhite(row[x])) {
                ++x;
            }
            const int start = x;
            while (x < width && !IsWhite(row[x])) {
                ++x;
            }
            if (x > start) {
                runs.emplace_back(start, x);
            }
        }
        builder.AddRow(y, runs);
    }
    return builder.Finish();
}

}  // namespace tessarin
