/*
 * Splits transfers larger than one report into consecutive chunks and sends them under a single
 * gate entry. The public calls choose the command and the base address; ReadChunks and WriteChunks
 * check the whole range first, then walk it in steps of 56 bytes. Each chunk is a complete request
 * with its own answer and status, so a transfer can stop halfway.
 */
#include "device/commands/chunked_commands.h"

#include <algorithm>
#include <optional>

#include "device/commands/command_codes.h"
#include "device/commands/command_exchange.h"
#include "device/transport/transfer_gate.h"
#include "device/transport/transfer_result.h"

namespace tessarin {
namespace {

// Blocks start at 0, 512 and 1024. The last table ends before 1024 + 378 = 1402, so the cast to 16
// bits loses nothing.
std::optional<std::uint16_t> KeyTableBase(int block) {
    if (block < 0 || block >= kKeyboardProfileCount) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(static_cast<std::size_t>(block) * kKeyTableBlockStride);
}

// Needs offset below total, since the unsigned subtraction would wrap otherwise; both loops
// guarantee it. A 378-byte table makes six chunks of 56 and a last one at offset 336 with 42
// bytes.
std::size_t ChunkLength(std::size_t offset, std::size_t total) {
    return std::min(kReportPayloadSize, total - offset);
}

// The sum cannot wrap, because both callers have checked base plus total size against 65536
// beforehand.
std::uint16_t ChunkAddress(std::uint16_t base, std::size_t offset) {
    return static_cast<std::uint16_t>(base + offset);
}

int ReadChunks(DeviceCommand command, std::uint16_t base, std::span<std::uint8_t> destination) {
    // Exactly 65536 is still allowed: the last byte then lies at address 65535, the highest that
    // 16 bits can name.
    if (base + destination.size() > kMaxChunkedSize) {
        return kResultInvalidRequest;
    }
    GateEntry entry(GetTransferGate());  // no other thread's report between the chunks
    for (std::size_t offset = 0; offset < destination.size(); offset += kReportPayloadSize) {
        const std::size_t length = ChunkLength(offset, destination.size());
        DeviceReport answer{};
        const int result =
            ExchangeReport(BuildRequest(CommandByte(command), static_cast<std::uint8_t>(length),
                                        ChunkAddress(base, offset)),
                           answer);
        if (result != kResultSuccess) {
            return result;
        }
        // Copies the chunk's own length, not the full payload; the last chunk of a key table would
        // otherwise run 14 bytes past the destination.
        std::copy_n(answer.begin() + kReportPayloadOffset, length,
                    destination.begin() + static_cast<std::ptrdiff_t>(offset));
    }
    // An empty destination skips the loop and counts as success.
    return kResultSuccess;
}

int WriteChunks(DeviceCommand command, std::uint16_t base, std::span<const std::uint8_t> source) {
    if (base + source.size() > kMaxChunkedSize) {
        return kResultInvalidRequest;
    }
    GateEntry entry(GetTransferGate());
    for (std::size_t offset = 0; offset < source.size(); offset += kReportPayloadSize) {
        const std::size_t length = ChunkLength(offset, source.size());
        DeviceReport answer{};
        const int result =
            ExchangeReport(BuildRequest(CommandByte(command), static_cast<std::uint8_t>(length),
                                        ChunkAddress(base, offset), source.subspan(offset, length)),
                           answer);
        // Stopping here leaves the keyboard with new bytes below this offset and possibly old ones
        // from it on, so a caller must treat a failed write as a mixed area.
        if (result != kResultSuccess) {
            return result;
        }
    }
    return kResultSuccess;
}

}  // namespace

int ReadKeyTable(std::span<std::uint8_t, kKeyTableSize> destination, int block) {
    const std::optional<std::uint16_t> base = KeyTableBase(block);
    return base ? ReadChunks(DeviceCommand::ReadKeyTable, *base, destination)
                : kResultInvalidRequest;
}

int WriteKeyTable(std::span<const std::uint8_t, kKeyTableSize> source, int block) {
    const std::optional<std::uint16_t> base = KeyTableBase(block);
    return base ? WriteChunks(DeviceCommand::WriteKeyTable, *base, source) : kResultInvalidRequest;
}

int ReadMacroArea(std::span<std::uint8_t> destination) {
    return ReadChunks(DeviceCommand::ReadMacroArea, 0, destination);
}

int WriteMacroArea(std::span<const std::uint8_t> source) {
    return WriteChunks(DeviceCommand::WriteMacroArea, 0, source);
}

int ReadDefaultKeyTable(std::span<std::uint8_t, kKeyTableSize> destination) {
    return ReadChunks(DeviceCommand::ReadDefaultKeyTable, 0, destination);
}

}  // namespace tessarin
