/*
 * Judges whether a file can be taken as a profile, and holds the header rules that the profile
 * reader shares. A check opens the file, bounds its size, reads it whole and only then tests the
 * header. A header that breaks the rules is the one failure that also shows a message; the others
 * are told by the result code alone.
 */
#include <cstring>
#include <memory>
#include <new>

#include "common/message_sink.h"
#include "common/text.h"
#include "model/profile/file_input.h"
#include "model/profile/profile_file.h"
#include "presentation/language/language.h"

namespace tessarin {
namespace {

constexpr std::uint64_t kLargestCheckedFile = std::uint64_t{1} << 32;

void ShowFormatError(const std::filesystem::path& path) {
    constexpr std::string_view kKey = "PROFILE_FORMAT_ERROR";
    ShowMessage({.key = kKey,
                 .text = FormatWithText(LangText(kKey), Utf16FromUtf8(path.string())),
                 .buttons = MessageButtons::Ok});
}

int Check(const std::filesystem::path& path) {
    FileInput input;
    switch (input.Open(path)) {
        case FileOpenResult::Missing:
            return kProfileFileInvalid;
        case FileOpenResult::Unreadable:
            return kProfileFileUnreadable;
        case FileOpenResult::Opened:
            break;
    }
    // Tested before the allocation, so the buffer stays below 4 GiB and holds at least a full
    // header.
    if (input.size() >= kLargestCheckedFile || input.size() < kProfileImageSize) {
        return kProfileFileInvalid;
    }
    // Read to the end: a file that cannot be read whole is unreadable, whatever its header.
    const auto size = static_cast<std::size_t>(input.size());
    // The nothrow form yields null on failure, which becomes the out-of-memory result.
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
    if (!bytes) {
        return kProfileFileOutOfMemory;
    }
    if (!input.ReadExactly(bytes.get(), size)) {
        return kProfileFileUnreadable;
    }
    ImageHeader header;
    std::memcpy(&header, bytes.get(), sizeof header);
    if (!ImageHeaderIsValid(header)) {
        ShowFormatError(path);
        return kProfileFileInvalid;
    }
    return kProfileFileValid;
}

}  // namespace

bool ImageHeaderIsValid(const ImageHeader& header) {
    // Summed in 64 bits so that a huge stringPoolSize cannot wrap round to a matching total. Two
    // macros and a 100-byte pool must give 33,024 + 100 + 32,832 = 65,956.
    const std::uint64_t expectedTotal = std::uint64_t{header.macroCount} * kMacroBlockSize +
                                        header.stringPoolSize + kProfileImageSize;
    return header.magic == kImageMagic && header.headerSize == sizeof(ImageHeader) &&
           header.version == kImageVersion && header.subVersion == kImageSubVersion &&
           header.totalSize >= kProfileImageSize && header.entryCount == kEntryCount &&
           header.macroCount <= kMaxMacros && header.flag < 2 &&
           header.totalSize == expectedTotal && header.checksum == ImageHeaderChecksum(header);
}

int CheckProfileFile(const std::filesystem::path& path) {
    try {
        // Building the message text can also run out of memory, beyond the buffer handled in
        // Check.
        return Check(path);
    } catch (const std::bad_alloc&) {
        return kProfileFileOutOfMemory;
    }
}

}  // namespace tessarin
