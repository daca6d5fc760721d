// Seeds for instance_request_fuzzer: the requests a second start sends, as its own encoder
// writes them, one cut short and one followed by more bytes.
#include <array>
#include <cstdint>
#include <vector>

#include "device/events/message_codes.h"
#include "platform/instance/instance_channel.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

template <typename Bytes>
void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes,
           std::size_t size) {
    WriteSeed(folder, name, bytes.data(), size);
}

const RegisterSeeds kSeeds("instance_request_fuzzer", [](const std::filesystem::path& folder) {
    const auto show = EncodeInstanceRequest({kMessageShowOrCheck, kCodeOpen});
    const auto exit = EncodeInstanceRequest({kMessageExitRequest, kCodeKill});
    Write(folder, "show", show, show.size());
    Write(folder, "exit", exit, exit.size());
    Write(folder, "cut_short", show, 5);
    std::vector<std::uint8_t> longer(exit.begin(), exit.end());
    longer.insert(longer.end(), show.begin(), show.end());
    Write(folder, "two_requests", longer, longer.size());
});

}  // namespace
}  // namespace tessarin::fuzz
