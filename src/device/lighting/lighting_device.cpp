/*
 * Carries lighting settings between the keyboard and a LightingMirror. A read fetches the offered
 * modes first, since they decide whether the key selection area is read at all, then copies the
 * raw blocks and derives the mirror's values from them. Changes go the other way: the mirror is
 * altered first and the bytes are sent from it, so after a failed write the mirror is ahead of the
 * keyboard until it is read again.
 */
#include "device/lighting/lighting_device.h"

#include <algorithm>

#include "device/commands/session_commands.h"
#include "device/transport/transfer_result.h"
#include "shell/settings/settings_file.h"

namespace tessarin {
namespace {

// The profiles' settings blocks lie end to end: with 42-byte blocks, byte 15 of profile 2 is at 2
// * 42 + 15 = 99.
std::uint16_t SettingsAddress(int profile, std::size_t offset) {
    return static_cast<std::uint16_t>(static_cast<std::size_t>(profile) * kSettingsBlockSize +
                                      offset);
}

// Steps shared by both reads; false when the status could not be read.
bool ReadModesAndSettings(LightingMirror& mirror, bool withArea) {
    mirror.offeredModes.fill(0);
    DeviceStatus status;
    if (ReadDeviceStatus(status) != kResultSuccess) {
        return false;
    }
    mirror.offeredModes = status.offeredModes;
    DeviceSession session;
    if (withArea && OffersPerKeyMode(mirror.offeredModes)) {
        // Four pieces at offsets 0, 54, 108 and 162 cover bytes 0 to 215, which takes in all 210
        // pattern bytes. A piece that fails is skipped: its bytes in the mirror stay as they were,
        // and the read as a whole still succeeds.
        for (std::size_t piece = 0; piece < kAreaPieces; ++piece) {
            std::array<std::uint8_t, kReportPayloadSize> answer{};
            const std::size_t offset = piece * kAreaPieceSize;
            if (ReadKeyColours(answer, kAreaPieceSize, static_cast<std::uint16_t>(offset),
                               mirror.profile) == kResultSuccess) {
                std::copy_n(answer.begin(), kAreaPieceSize, mirror.Area().begin() + offset);
            }
        }
    }
    // All three records are read, although only the lighting profile's is parsed afterwards. A
    // record that fails keeps its earlier bytes.
    for (int profile = 0; profile < kLightingProfiles; ++profile) {
        std::array<std::uint8_t, kReportPayloadSize> answer{};
        if (ReadSettingsBlock(answer, kSettingsBlockSize, SettingsAddress(profile, 0)) ==
            kResultSuccess) {
            std::copy_n(answer.begin(), kSettingsBlockSize,
                        mirror.settings[static_cast<std::size_t>(profile)].begin());
        }
    }
    return true;
}

// A session the keyboard did not open is not written into: a keyboard that has stopped
// answering costs the waits of one report less.
int WriteSessionSettings(std::span<const std::uint8_t> data, std::uint16_t address) {
    DeviceSession session;
    if (session.beginResult() != kResultSuccess) {
        return session.beginResult();
    }
    return WriteSettingsBlock(data, address);
}

}  // namespace

int ReadLighting(LightingMirror& mirror) {
    if (!ReadModesAndSettings(mirror, true)) {
        return -1;
    }
    ParseLightingValues(mirror, true);
    mirror.viewOn = ReadSettingsSwitch(kKeyColorSection, kLightingViewKey);
    return 0;
}

int ReadLightingSettings(LightingMirror& mirror) {
    if (!ReadModesAndSettings(mirror, false)) {
        return -1;
    }
    ParseLightingValues(mirror, false);
    mirror.viewOn = ReadSettingsSwitch(kKeyColorSection, kLightingViewKey);
    return 0;
}

int WriteLightingByte(int profile, LightingByte byte, std::uint8_t value) {
    const std::uint8_t data[1] = {value};
    return WriteSessionSettings(data, SettingsAddress(profile, static_cast<std::size_t>(byte)));
}

int SetLightingByte(LightingMirror& mirror, LightingByte byte, std::uint8_t value) {
    // The mirror changes before the write and is not put back when the write fails.
    StoreLightingByte(mirror, byte, value);
    return WriteLightingByte(mirror.profile, byte, value);
}

int WriteSelectionBytes(LightingMirror& mirror, std::size_t offset, std::size_t count) {
    // Checked before a session is opened, so a range past the end of the area sends nothing.
    if (offset + count > kKeyColourAreaSize) {
        return kResultInvalidRequest;
    }
    DeviceSession session;
    if (session.beginResult() != kResultSuccess) {
        return session.beginResult();
    }
    return WriteKeyColours(std::span<const std::uint8_t>(mirror.Area().data() + offset, count),
                           static_cast<std::uint16_t>(offset), mirror.profile);
}

int ToggleKeyInPattern(LightingMirror& mirror, int led, bool set) {
    if (led < 0 || static_cast<std::size_t>(led) >= kPatternSize * 8) {
        return -1;
    }
    // LED 61 is byte 7, bit 5 (mask 0x20); in pattern 2 that byte goes out at area offset 2 * 21 +
    // 7 = 49.
    const auto byte = static_cast<std::size_t>(led / 8);
    const auto bit = static_cast<std::uint8_t>(1u << (led % 8));
    std::uint8_t& target = mirror.CurrentPattern()[byte];
    target = static_cast<std::uint8_t>(set ? target | bit : target & ~bit);
    return WriteSelectionBytes(mirror, mirror.values.pattern * kPatternSize + byte, 1);
}

int FillCurrentPattern(LightingMirror& mirror, bool fill) {
    const std::span<std::uint8_t, kPatternSize> pattern = mirror.CurrentPattern();
    std::fill(pattern.begin(), pattern.end(), fill ? 0xFF : 0x00);
    return WriteSelectionBytes(mirror, mirror.values.pattern * kPatternSize, kPatternSize);
}

int ResetLightingRecords(LightingMirror& mirror) {
    int result = kResultSuccess;
    // Keeps the first failure: later results are dropped, but the writes that gave them have still
    // been made.
    const auto keep = [&result](int written) {
        if (result == kResultSuccess) {
            result = written;
        }
    };
    SettingsRecord& record = mirror.Record();
    // Bytes 35 to 41 of the record stay as read. The zeroed part includes the pattern index, the
    // report rate and the brush, so the parse below has to take in the rate and brush too.
    std::fill_n(record.begin(), kResetRecordSize, std::uint8_t{0});
    record[static_cast<std::size_t>(LightingByte::Mode)] = kDefaultLightingMode;
    record[static_cast<std::size_t>(LightingByte::Brightness)] = kLightingLevelMax;
    record[static_cast<std::size_t>(LightingByte::Speed)] = 3;
    ParseLightingValues(mirror, true);
    if (OffersPerKeyMode(mirror.offeredModes)) {
        std::copy(DefaultPatterns().begin(), DefaultPatterns().end(), mirror.Area().begin());
        for (std::size_t piece = 0; piece < kAreaPieces; ++piece) {
            keep(WriteSelectionBytes(mirror, piece * kAreaPieceSize, kAreaPieceSize));
        }
    }
    keep(WriteSessionSettings(std::span<const std::uint8_t>(record.data(), kResetRecordSize),
                              SettingsAddress(mirror.profile, 0)));
    return result;
}

}  // namespace tessarin
