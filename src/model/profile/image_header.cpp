/*
 * Computes the checksum of an image header and fills in the header that describes an image with
 * its macros and string pool.
 */
#include <cstring>

#include "model/profile/profile_file.h"

namespace tessarin {

std::uint8_t ImageHeaderChecksum(const ImageHeader& header) {
    std::uint8_t bytes[sizeof header];
    std::memcpy(bytes, &header, sizeof header);
    std::uint8_t sum = 0;
    // Stops before the checksum byte itself, so a stored header can be verified without clearing
    // that field first.
    for (std::size_t i = 0; i < offsetof(ImageHeader, checksum); ++i) {
        sum = static_cast<std::uint8_t>(sum + bytes[i]);
    }
    return sum;
}

void FillImageHeader(ProfileImage& image, std::uint16_t macroCount, std::uint32_t stringPoolSize,
                     std::uint8_t flag) {
    ImageHeader& header = image.header;
    header.magic = kImageMagic;
    header.headerSize = sizeof(ImageHeader);
    header.version = kImageVersion;
    header.subVersion = kImageSubVersion;
    // One macro and a 10-byte pool give 16,512 + 10 + 32,832 = 49,354.
    header.totalSize = static_cast<std::uint32_t>(macroCount * kMacroBlockSize + stringPoolSize +
                                                  kProfileImageSize);
    header.entryCount = kEntryCount;
    header.macroCount = macroCount;
    header.stringPoolSize = stringPoolSize;
    header.flag = flag;
    // Must come last, since the sum covers the fields set above.
    header.checksum = ImageHeaderChecksum(header);
}

}  // namespace tessarin
