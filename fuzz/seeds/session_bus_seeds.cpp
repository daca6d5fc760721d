// Seeds for session_bus_fuzzer: what a bus sends during the doctor's check, written by the
// client's own message writer: the answer to Hello, the signal that follows, the answers to
// NameHasOwner and RequestName, an error, and all of them in one stream.
#include <cstdint>
#include <string>
#include <vector>

#include "common/byte_order.h"
#include "platform/health/session_bus.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kReturn = 2;
constexpr std::uint8_t kError = 3;
constexpr std::uint8_t kSignal = 4;
const std::string kBusName = "org.freedesktop.DBus";
const std::string kClient = ":1.42";

// D-Bus marshals a BOOLEAN as a 32-bit number too, so this body serves both the "b" and the "u"
// signature below.
Bytes NumberBody(std::uint32_t value) {
    Bytes body(4);
    WriteU32(body.data(), value);
    return body;
}

// A D-Bus string is its length, its text and a zero byte that the length leaves out: ":1.42" gives
// length 5 and a body of 10 bytes.
Bytes StringBody(const std::string& text) {
    Bytes body = NumberBody(static_cast<std::uint32_t>(text.size()));
    body.insert(body.end(), text.begin(), text.end());
    body.push_back(0);
    return body;
}

// A message of the bus to the client.
BusMessage FromBus(std::uint8_t type, std::uint32_t serial, std::string signature, Bytes body) {
    BusMessage message;
    message.type = type;
    message.serial = serial;
    message.destination = kClient;
    message.sender = kBusName;
    message.signature = std::move(signature);
    message.body = std::move(body);
    return message;
}

// serial is the bus's own number for this message; replySerial is the serial of the client's call
// that it answers.
BusMessage Reply(std::uint32_t serial, std::uint32_t replySerial, std::string signature,
                 Bytes body) {
    BusMessage reply = FromBus(kReturn, serial, std::move(signature), std::move(body));
    reply.replySerial = replySerial;
    return reply;
}

void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes) {
    WriteSeed(folder, name, bytes.data(), bytes.size());
}

// The bus numbers its messages 1 to 5, and the answers go to the client's calls 1 to 4. The signal
// takes number 2 but answers no call, so from there on each reply serial is one behind: message 3
// answers call 2.
const RegisterSeeds kSeeds("session_bus_fuzzer", [](const std::filesystem::path& folder) {
    const Bytes hello = FormatBusMessage(Reply(1, 1, "s", StringBody(kClient)));
    BusMessage signal = FromBus(kSignal, 2, "s", StringBody(kClient));
    // D-Bus requires a path, an interface and a member in every signal; the replies do without
    // them.
    signal.path = "/org/freedesktop/DBus";
    signal.interface = kBusName;
    signal.member = "NameAcquired";
    const Bytes acquired = FormatBusMessage(signal);
    const Bytes hasOwner = FormatBusMessage(Reply(3, 2, "b", NumberBody(1)));
    // For RequestName, 1 means that the caller now owns the name; in the body above, 1 is simply
    // true.
    const Bytes requested = FormatBusMessage(Reply(4, 3, "u", NumberBody(1)));
    BusMessage error = FromBus(kError, 5, "s", StringBody("Connection is not allowed"));
    error.errorName = "org.freedesktop.DBus.Error.AccessDenied";
    // An error answers a call just as a return does, so it needs a reply serial besides its name.
    error.replySerial = 4;
    const Bytes refused = FormatBusMessage(error);
    Write(folder, "hello_reply", hello);
    Write(folder, "name_acquired", acquired);
    Write(folder, "has_owner_reply", hasOwner);
    Write(folder, "request_name_reply", requested);
    Write(folder, "error_reply", refused);
    Bytes stream;
    // The messages follow each other without a separator, since a D-Bus header holds the lengths
    // that tell where its message ends. The loop goes over pointers so that the list doesn't copy
    // the vectors.
    for (const Bytes* message : {&hello, &acquired, &hasOwner, &requested, &refused}) {
        stream.insert(stream.end(), message->begin(), message->end());
    }
    Write(folder, "stream", stream);
});

}  // namespace
}  // namespace tessarin::fuzz
