#pragma once

#include <QSize>

#include <array>
#include <filesystem>
#include <optional>
#include <span>

#include "presentation/skin/skin_surface.h"

namespace tessarin {

enum class SkinDialogKind { Main, Profile, Composite };

struct SurfaceRange {
    int first = 0;
    int count = 0;
};

// The store's surfaces that belong to the dialog kind: 0 to 10 the main window's, 11 to 14 the
// profile manager's, 26 to 45 the key assignment dialog's (15 to 25 are never filled).
SurfaceRange SurfacesOf(SkinDialogKind kind);

// The drawing surfaces of every skinned dialog, each dialog kind's filled once and shared by
// all its buttons.
class SkinStore {
  public:
    static constexpr int kSurfaceCount = 46;

    // Nullptr outside 0 to 45.
    SkinSurface* Surface(int index);

    // The first time for the kind: fills its surfaces in order from the picture files (pictures
    // beyond its range are ignored) and tells whether every picture's header was read; the
    // pictures are decoded when first drawn or by Decode. Later calls load nothing and give the
    // first answer.
    bool FillOnce(SkinDialogKind kind, std::span<const std::filesystem::path> pictures,
                  QSize clientSize);
    bool IsFilled(SkinDialogKind kind) const;
    // Decodes every picture of the kind's surfaces that is not decoded yet.
    void Decode(SkinDialogKind kind);

  private:
    std::array<SkinSurface, kSurfaceCount> surfaces_;
    std::array<std::optional<bool>, 3> fillResults_;
};

// The process-wide store; it lives until the process ends.
SkinStore& GetSkinStore();

}  // namespace tessarin
