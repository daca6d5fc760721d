// Treats arbitrary bytes as what the session bus sends to `tessarinctl doctor` after the login:
// messages one after the other, each measured by its head and parsed as the client does until
// one is refused or the bytes end. A refused message must say why; a parsed one must be
// written back no longer than it came and read again the same, and its value must read as the
// client reads the replies it waits for.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "inputs/fuzz_inputs.h"
#include "platform/health/session_bus.h"
#include "support/fuzz_scratch.h"

namespace tessarin::fuzz {
namespace {

void CheckMessage(const BusMessage& message, FuzzInput bytes) {
    Require(message.body.size() <= bytes.size() - kBusMessageHeadSize);
    const std::vector<std::uint8_t> written = FormatBusMessage(message);
    Require(written.size() <= bytes.size());
    std::string error;
    const std::optional<BusMessage> again = ParseBusMessage(written, error);
    Require(again.has_value() && *again == message);
    for (const char* signature : {"b", "u"}) {
        const std::optional<std::uint32_t> value = BusReplyNumber(message, signature);
        Require(value.has_value() ==
                (message.signature == signature && message.body.size() >= sizeof(std::uint32_t)));
        Require(!value || *value == ReadU32(message.body.data()));
    }
}

}  // namespace

void SessionBusInput(FuzzInput input) {
    // Bytes that are not one whole message are refused with a reason.
    std::string wholeError;
    if (const std::optional<BusMessage> whole = ParseBusMessage(input, wholeError)) {
        CheckMessage(*whole, input);
    } else {
        Require(!wholeError.empty());
    }
    while (input.size() >= kBusMessageHeadSize) {
        std::string error;
        const std::optional<std::size_t> length =
            BusMessageLength(input.first<kBusMessageHeadSize>(), error);
        if (!length) {
            Require(!error.empty());
            return;
        }
        Require(*length >= kBusMessageHeadSize);
        if (*length > input.size()) {
            return;  // the bus would still be sending
        }
        const FuzzInput bytes = input.first(*length);
        const std::optional<BusMessage> message = ParseBusMessage(bytes, error);
        if (!message) {
            Require(!error.empty());
            return;
        }
        CheckMessage(*message, bytes);
        input = input.subspan(*length);
    }
}

}  // namespace tessarin::fuzz
