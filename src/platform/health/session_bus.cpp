/*
 * Talks to the D-Bus session bus directly over its Unix socket, one blocking call at a time.
 * Connect tries each address; ConnectOne opens the socket, logs in with text lines and then sends
 * Hello, after which the connection carries binary messages. CallBus builds a body with Marshal,
 * wraps it with FormatBusMessage, and reads messages through BusMessageLength and ParseBusMessage
 * until the reply with its serial arrives. NameHasOwner and RequestName are thin calls on top. A
 * SessionBus owns its descriptor and counts its serials.
 */
#include "platform/health/session_bus.h"
#include "common/text.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/text.h"
#include "platform/system/environment.h"

namespace tessarin {
namespace {

// Limits each single wait; a peer that keeps sending can make a call last longer.
constexpr int kBusAnswerTimeoutMs = 3000;
// 1 MiB. Checked before the receive buffer is enlarged, so a wrong length cannot cause a huge
// allocation.
constexpr std::size_t kMaxMessage = 1 << 20;

enum : std::uint8_t {
    kMethodCall = 1,
    kMethodReturn = 2,
    kError = 3,
};
// Header field codes of the D-Bus protocol; the writer and the parser must agree on them.
enum : std::uint8_t {
    kFieldPath = 1,
    kFieldInterface = 2,
    kFieldMember = 3,
    kFieldErrorName = 4,
    kFieldReplySerial = 5,
    kFieldDestination = 6,
    kFieldSender = 7,
    kFieldSignature = 8,
};

// Little-endian message writer with D-Bus alignment.
class Marshal {
  public:
    // Alignment counts from the start of this buffer. A body can still be written in a Marshal of
    // its own, because it is later placed at a multiple of 8.
    void Align(std::size_t boundary) {
        while (bytes.size() % boundary != 0) {
            bytes.push_back(0);
        }
    }
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void U32(std::uint32_t value) {
        Align(4);
        // Lowest byte first: 0x01020304 is written as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    // Overwrites four bytes that must already exist; it neither aligns nor grows the buffer.
    void PutU32At(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[offset + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    void String(std::string_view text) {
        // The length leaves out the ending zero: "ab" becomes 02 00 00 00 61 62 00.
        U32(static_cast<std::uint32_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    void Signature(std::string_view text) {
        // Unlike a string, a signature has a one-byte length and no alignment, which limits it to
        // 255 characters.
        Byte(static_cast<std::uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    void StringField(std::uint8_t code, char type, std::string_view value) {
        // A header field is a struct, hence the boundary of 8, holding a code and a variant, which
        // is a signature followed by its value. Member "Hello" gives 03, then 01 's' 00, then the
        // length 5 in four bytes, the text and a zero.
        Align(8);
        Byte(code);
        Signature(std::string_view(&type, 1));
        if (type == 'g') {
            Signature(value);
        } else {
            String(value);
        }
    }

    std::vector<std::uint8_t> bytes;
};

// Reader over a received message, little-endian only.
struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    // Once false it stays false, and reads then return zero or empty text. A caller can therefore
    // read several values and check once at the end.
    bool ok = true;

    // Rounds up: 13 with a boundary of 8 gives 16. The result may lie past the end, which Has
    // checks before it subtracts.
    void Align(std::size_t boundary) { at = (at + boundary - 1) / boundary * boundary; }
    bool Has(std::size_t count) {
        ok = ok && at <= bytes.size() && bytes.size() - at >= count;
        return ok;
    }
    std::uint8_t Byte() { return Has(1) ? bytes[at++] : 0; }
    std::uint32_t U32() {
        Align(4);
        if (!Has(4)) {
            return 0;
        }
        std::uint32_t value = 0;
        // Goes from the highest byte down, so the result does not depend on the host's byte order.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
        }
        at += 4;
        return value;
    }
    std::string String() { return Text(U32()); }
    std::string Signature() { return Text(Byte()); }
    // `size` bytes and their terminating zero.
    std::string Text(std::size_t size) {
        if (!Has(size + 1)) {
            return {};
        }
        std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        // The terminating zero is stepped over without looking at its value.
        at += size + 1;
        return text;
    }
};

// Where a header field of a string type goes; nullptr for the other codes.
std::string* StringFieldOf(BusMessage& message, std::uint8_t code) {
    // The reply serial and the signature are absent here because ParseBusMessage stores them
    // itself.
    switch (code) {
        case kFieldPath:
            return &message.path;
        case kFieldInterface:
            return &message.interface;
        case kFieldMember:
            return &message.member;
        case kFieldErrorName:
            return &message.errorName;
        case kFieldDestination:
            return &message.destination;
        case kFieldSender:
            return &message.sender;
        default:
            return nullptr;
    }
}

bool WaitFor(int fd, short events) {
    pollfd watched{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&watched, 1, kBusAnswerTimeoutMs);
        // A signal restarts the wait with the full timeout.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // Also true when the peer has hung up; the send or recv that follows then reports it.
        return ready > 0;
    }
}

bool SendAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        if (!WaitFor(fd, POLLOUT)) {
            return false;
        }
        // A socket may take just part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a closed connection into an error instead of a SIGPIPE.
        const ssize_t sent = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Reads exactly `size` bytes, so nothing of the next message is lost. Returns false on a timeout,
// an error or an end of stream, and part of `data` may be filled by then.
bool ReceiveAll(int fd, std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        if (!WaitFor(fd, POLLIN)) {
            return false;
        }
        const ssize_t received = ::recv(fd, data, size, 0);
        if (received < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (received <= 0) {
            return false;
        }
        data += received;
        size -= static_cast<std::size_t>(received);
    }
    return true;
}

// One line of the authentication exchange, without its "\r\n".
bool ReceiveLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    // Read byte by byte so that nothing after the line is consumed. A line that reaches 512
    // characters without its end is a failure.
    while (line.size() < 512) {
        if (!ReceiveAll(fd, reinterpret_cast<std::uint8_t*>(&c), 1)) {
            return false;
        }
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            return true;
        }
        line += c;
    }
    return false;
}

// The value of `key` in "unix:key=value,key=value", percent-decoded.
std::optional<std::string> AddressValue(std::string_view address, std::string_view key) {
    // For "unix:path=/run/a%20b,guid=1" and the key "path" the result is "/run/a b". Without a
    // colon, npos + 1 is 0 and the whole text is searched.
    std::string_view rest = address.substr(address.find(':') + 1);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // The '=' right after the key keeps "path" from matching "pathx=1"; the size test comes
        // first so that the index is valid.
        if (pair.size() > key.size() && pair.starts_with(key) && pair[key.size()] == '=') {
            std::string value;
            const std::string_view raw = pair.substr(key.size() + 1);
            for (std::size_t i = 0; i < raw.size(); ++i) {
                // An escape needs two more characters. In "a%20" the '%' is at 1 and 1 + 2 < 4
                // holds; an incomplete or non-hex escape is copied as it stands.
                const int high =
                    i + 2 < raw.size() ? HexDigitValue(static_cast<unsigned char>(raw[i + 1])) : -1;
                const int low =
                    i + 2 < raw.size() ? HexDigitValue(static_cast<unsigned char>(raw[i + 2])) : -1;
                if (raw[i] == '%' && high >= 0 && low >= 0) {
                    value += static_cast<char>(high * 16 + low);
                    i += 2;
                } else {
                    value += raw[i];
                }
            }
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> FormatBusMessage(const BusMessage& message) {
    Marshal out;
    // The fixed start of a message: 'l' for little-endian, which is what Marshal writes, then the
    // type, no flags, and protocol version 1.
    out.Byte('l');
    out.Byte(message.type);
    out.Byte(0);
    out.Byte(1);
    out.U32(static_cast<std::uint32_t>(message.body.size()));
    out.U32(message.serial);
    out.U32(0);  // length of the header fields, filled in below
    const std::size_t fieldsStart = out.bytes.size();
    const auto text = [&](std::uint8_t code, char type, const std::string& value) {
        // An empty value means the field is absent, so a caller just leaves it unset.
        if (!value.empty()) {
            out.StringField(code, type, value);
        }
    };
    text(kFieldPath, 'o', message.path);
    text(kFieldInterface, 's', message.interface);
    text(kFieldMember, 's', message.member);
    text(kFieldErrorName, 's', message.errorName);
    if (message.replySerial != 0) {
        out.Align(8);
        out.Byte(kFieldReplySerial);
        out.Signature("u");
        out.U32(message.replySerial);
    }
    text(kFieldDestination, 's', message.destination);
    text(kFieldSender, 's', message.sender);
    text(kFieldSignature, 'g', message.signature);
    // Taken before the padding, which the protocol does not count. With 110 bytes of fields, 110
    // is stored at offset 12 and the body starts at 128, since 16 + 110 is rounded up.
    out.PutU32At(12, static_cast<std::uint32_t>(out.bytes.size() - fieldsStart));
    out.Align(8);
    out.bytes.insert(out.bytes.end(), message.body.begin(), message.body.end());
    return out.bytes;
}

std::optional<std::size_t> BusMessageLength(std::span<const std::uint8_t, kBusMessageHeadSize> head,
                                            std::string& error) {
    if (head[0] != 'l') {
        error = "the bus answers in big-endian order, which is not read here";
        return std::nullopt;
    }
    // Starts behind the four single bytes; then come the body's length, the serial, which is
    // skipped, and the length of the fields.
    Reader reader{head, 4};
    const std::uint32_t bodySize = reader.U32();
    reader.U32();
    const std::uint32_t fieldsSize = reader.U32();
    // The fields are padded to a multiple of 8 and the body is not: 61 bytes of fields and 9 of
    // body give 80 + 9 = 89. The sum is at least 16, so CallBus can subtract the head from it.
    const std::size_t total =
        (kBusMessageHeadSize + std::size_t{fieldsSize} + 7) / 8 * 8 + bodySize;
    if (total > kMaxMessage) {
        error = "the bus sent a message too large";
        return std::nullopt;
    }
    return total;
}

std::optional<BusMessage> ParseBusMessage(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.size() < kBusMessageHeadSize) {
        error = "the bus sent a malformed message";
        return std::nullopt;
    }
    const std::optional<std::size_t> total =
        BusMessageLength(bytes.first<kBusMessageHeadSize>(), error);
    if (!total) {
        return std::nullopt;
    }
    // The exact match is also what keeps fieldsEnd and bodySize inside `bytes` for the slices
    // below.
    if (*total != bytes.size()) {
        error = "the bus sent a malformed message";
        return std::nullopt;
    }
    BusMessage message;
    message.type = bytes[1];
    Reader head{bytes, 4};
    const std::uint32_t bodySize = head.U32();
    message.serial = head.U32();
    const std::size_t fieldsEnd = kBusMessageHeadSize + std::size_t{head.U32()};
    // A field that runs past the header's field array is malformed, not read from the body.
    Reader fields{bytes.first(fieldsEnd), kBusMessageHeadSize};
    while (fields.ok && fields.at < fieldsEnd) {
        // Each field starts at a multiple of 8, and this step may reach the end of the array.
        fields.Align(8);
        if (fields.at >= fieldsEnd) {
            break;
        }
        const std::uint8_t code = fields.Byte();
        const std::string type = fields.Signature();
        if (!fields.ok) {
            break;
        }
        // Values are read even when their code is not used, to get past them. A field of another
        // type ends the parsing, because its length is not known here.
        if (type == "u") {
            const std::uint32_t value = fields.U32();
            if (code == kFieldReplySerial) {
                message.replySerial = value;
            }
        } else if (type == "s" || type == "o") {
            std::string value = fields.String();
            if (std::string* field = StringFieldOf(message, code)) {
                *field = std::move(value);
            }
        } else if (type == "g") {
            std::string value = fields.Signature();
            if (code == kFieldSignature) {
                message.signature = std::move(value);
            }
        } else {
            error = "the bus sent a header field of type " + type;
            return std::nullopt;
        }
    }
    if (!fields.ok) {
        error = "the bus sent a malformed message";
        return std::nullopt;
    }
    // The body is taken from the end, which leaves out the padding before it.
    message.body.assign(bytes.end() - static_cast<std::ptrdiff_t>(bodySize), bytes.end());
    return message;
}

std::optional<std::uint32_t> BusReplyNumber(const BusMessage& reply, std::string_view signature) {
    // A D-Bus boolean is also four bytes, so the same read serves "b" and "u". A body that is too
    // short clears reader.ok and gives nothing.
    Reader reader{reply.body};
    const std::uint32_t value = reader.U32();
    if (reply.signature != signature || !reader.ok) {
        return std::nullopt;
    }
    return value;
}

SessionBus::~SessionBus() {
    Close();
}

// The source is left with -1, so its destructor closes nothing; the serial moves along so that
// numbering continues on the same connection.
SessionBus::SessionBus(SessionBus&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), serial_(other.serial_) {}

SessionBus& SessionBus::operator=(SessionBus&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        serial_ = other.serial_;
    }
    return *this;
}

void SessionBus::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        // Makes a second Close do nothing.
        fd_ = -1;
    }
}

bool SessionBus::Connect(std::string_view addresses, std::string& error) {
    Close();
    // Stands if the list is empty; otherwise each failed address puts its own message here. It is
    // not cleared on success, so callers must go by the return value.
    error = "no bus address";
    while (!addresses.empty()) {
        const std::size_t semicolon = addresses.find(';');
        const std::string_view address = addresses.substr(0, semicolon);
        addresses = semicolon == std::string_view::npos ? std::string_view()
                                                        : addresses.substr(semicolon + 1);
        if (ConnectOne(address, error)) {
            return true;
        }
        // ConnectOne may fail with the socket open; it is closed before the next address is tried.
        Close();
    }
    return false;
}

bool SessionBus::ConnectOne(std::string_view address, std::string& error) {
    if (!address.starts_with("unix:")) {
        error = "not a Unix socket address: " + std::string(address);
        return false;
    }
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    socklen_t length = 0;
    if (const auto path = AddressValue(address, "path")) {
        if (path->size() >= sizeof(socketAddress.sun_path)) {
            error = "socket path too long";
            return false;
        }
        // The structure was zeroed and the path is shorter than the field, so the ending zero is
        // already there; the length below includes it.
        std::memcpy(socketAddress.sun_path, path->data(), path->size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path->size() + 1);
    } else if (const auto name = AddressValue(address, "abstract")) {
        if (name->size() + 1 >= sizeof(socketAddress.sun_path)) {
            error = "abstract socket name too long";
            return false;
        }
        // An abstract name is marked by a zero in the first byte and has none at its end. The
        // length must be exact, since each byte within it belongs to the name.
        std::memcpy(socketAddress.sun_path + 1, name->data(), name->size());
        length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name->size());
    } else {
        error = "no path in the bus address " + std::string(address);
        return false;
    }
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&socketAddress), length) != 0) {
        error = "cannot connect to " + std::string(address) + ": " + std::strerror(errno);
        return false;
    }
    // EXTERNAL sends the user id as the hex codes of its decimal digits: 1000 becomes "31303030".
    std::string uid = std::to_string(::getuid());
    std::string hex;
    for (const char c : uid) {
        constexpr char kDigits[] = "0123456789abcdef";
        hex += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    // The protocol wants one zero byte before the first command. It is added as a counted string,
    // since a literal starting with a zero would convert to an empty one.
    const std::string auth = std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
    std::string line;
    if (!SendAll(fd_, auth.data(), auth.size()) || !ReceiveLine(fd_, line)) {
        error = "the bus at " + std::string(address) + " did not answer";
        return false;
    }
    if (!line.starts_with("OK ")) {
        error = "the bus refused the login: " + line;
        return false;
    }
    // BEGIN gets no answer; right after it both sides switch to binary messages.
    if (!SendAll(fd_, "BEGIN\r\n", 7)) {
        error = "the bus closed the connection";
        return false;
    }
    BusMessage reply;
    // The bus expects Hello as the first message of a connection and serves no other call before
    // it.
    return CallBus("Hello", "", {}, 0, reply, error);
}

bool SessionBus::CallBus(std::string_view member, std::string_view signature,
                         const std::vector<std::string>& strings, std::uint32_t number,
                         BusMessage& reply, std::string& error) {
    BusMessage call;
    call.type = kMethodCall;
    // Incremented first, so the numbering starts at 1; the protocol does not allow 0.
    call.serial = ++serial_;
    call.path = "/org/freedesktop/DBus";
    call.interface = "org.freedesktop.DBus";
    call.member = member;
    call.destination = "org.freedesktop.DBus";
    call.signature = signature;
    Marshal bodyWriter;
    std::size_t nextString = 0;
    // Each 's' takes the next string and each other letter writes `number`, so just four-byte
    // types fit. at() throws when the signature has more 's' than there are strings.
    for (const char type : signature) {
        if (type == 's') {
            bodyWriter.String(strings.at(nextString++));
        } else {
            bodyWriter.U32(number);
        }
    }
    call.body = std::move(bodyWriter.bytes);
    const std::vector<std::uint8_t> message = FormatBusMessage(call);
    if (!SendAll(fd_, message.data(), message.size())) {
        error = "the bus closed the connection";
        return false;
    }
    for (;;) {
        // The fixed head comes first because it tells how long the whole message is.
        std::vector<std::uint8_t> whole(kBusMessageHeadSize);
        if (!ReceiveAll(fd_, whole.data(), whole.size())) {
            error = "no answer from the bus to " + std::string(member);
            return false;
        }
        const std::optional<std::size_t> total =
            BusMessageLength(std::span(whole).first<kBusMessageHeadSize>(), error);
        if (!total) {
            return false;
        }
        whole.resize(*total);
        if (!ReceiveAll(fd_, whole.data() + kBusMessageHeadSize, *total - kBusMessageHeadSize)) {
            error = "the bus closed the connection";
            return false;
        }
        std::optional<BusMessage> received = ParseBusMessage(whole, error);
        if (!received) {
            return false;
        }
        if ((received->type != kMethodReturn && received->type != kError) ||
            received->replySerial != call.serial) {
            continue;  // a signal, or the answer to something else
        }
        if (received->type == kError) {
            error = "the bus answered " + std::string(member) + " with " + received->errorName;
            return false;
        }
        reply = std::move(*received);
        return true;
    }
}

// An empty result means the question failed, which is different from false, the bus's answer that
// nobody owns the name.
std::optional<bool> SessionBus::NameHasOwner(std::string_view name, std::string& error) {
    BusMessage reply;
    if (!CallBus("NameHasOwner", "s", {std::string(name)}, 0, reply, error)) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> value = BusReplyNumber(reply, "b");
    if (!value) {
        error = "the bus answered NameHasOwner with " + reply.signature;
        return std::nullopt;
    }
    return *value != 0;
}

std::optional<std::uint32_t> SessionBus::RequestName(std::string_view name, std::string& error) {
    BusMessage reply;
    // The number passed is the flags, 0. If another connection holds the name, the bus then puts
    // us in its queue and answers 2; it answers 1 when the name is ours. The caller must look at
    // the number, as both count as a successful call here.
    if (!CallBus("RequestName", "su", {std::string(name)}, 0, reply, error)) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> value = BusReplyNumber(reply, "u");
    if (!value) {
        error = "the bus answered RequestName with " + reply.signature;
        return std::nullopt;
    }
    return value;
}

std::string SessionBusAddress() {
    // An address set in the environment wins over the socket in the runtime directory.
    if (auto address = EnvironmentValue("DBUS_SESSION_BUS_ADDRESS")) {
        return *address;
    }
    if (auto runtime = EnvironmentValue("XDG_RUNTIME_DIR")) {
        std::error_code error;
        const std::filesystem::path socket = std::filesystem::path(*runtime) / "bus";
        // The error code overload makes an unreadable directory count as no socket instead of
        // throwing.
        if (std::filesystem::exists(socket, error)) {
            return "unix:path=" + socket.string();
        }
    }
    // Connect turns an empty list into "no bus address".
    return {};
}

}  // namespace tessarin
