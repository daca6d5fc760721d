/*
 * Builds D-Bus messages in memory, formats them to bytes and parses them again. Whole messages
 * must come back equal, while copies of one good message, each damaged in one place, must be
 * refused with a fitting reason. The last test reads a number out of a reply's body. Call and
 * Reply make the sample messages that the tests share.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/byte_order.h"
#include "platform/health/session_bus.h"

namespace tessarin::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Serves for both "b" and "u" replies, since D-Bus sends a boolean as a four-byte number too.
Bytes U32Body(std::uint32_t value) {
    Bytes body(4);
    WriteU32(body.data(), value);
    return body;
}

BusMessage Call() {
    BusMessage call;
    call.type = 1;
    call.serial = 7;
    call.path = "/org/freedesktop/DBus";
    call.interface = "org.freedesktop.DBus";
    call.member = "NameHasOwner";
    call.destination = "org.freedesktop.DBus";
    call.signature = "s";
    // A D-Bus string is its length in four bytes, the text and a closing zero that the length
    // leaves out: 3, then "a.b", then 0, eight bytes in all.
    call.body = {3, 0, 0, 0, 'a', '.', 'b', 0};
    return call;
}

BusMessage Reply(std::string signature, Bytes body) {
    BusMessage reply;
    reply.type = 2;
    reply.serial = 9;
    // Points at the serial of Call, which is how a reply names the call it answers.
    reply.replySerial = 7;
    reply.destination = ":1.3";
    reply.sender = "org.freedesktop.DBus";
    reply.signature = std::move(signature);
    reply.body = std::move(body);
    return reply;
}

std::optional<BusMessage> Parse(const Bytes& bytes, std::string& error) {
    return ParseBusMessage(bytes, error);
}

TEST(BusMessageTest, WrittenMessagesReadBackWhole) {
    BusMessage error;
    error.type = 3;
    error.serial = 2;
    error.errorName = "org.freedesktop.DBus.Error.AccessDenied";
    error.replySerial = 1;
    error.signature = "s";
    error.body = {1, 0, 0, 0, 'x', 0};
    // This signal sets no path, interface, signature or body, so the round trip also covers fields
    // left at their defaults.
    BusMessage signal;
    signal.type = 4;
    signal.serial = 3;
    signal.member = "NameAcquired";
    for (const BusMessage& message : {Call(), Reply("b", U32Body(1)), error, signal}) {
        const Bytes bytes = FormatBusMessage(message);
        std::string reason;
        // The length must follow from the fixed head alone, as a reader needs it before the rest
        // of the message has come.
        const std::optional<std::size_t> length =
            BusMessageLength(std::span(bytes).first<kBusMessageHeadSize>(), reason);
        EXPECT_EQ(length, bytes.size()) << message.member;
        const std::optional<BusMessage> parsed = Parse(bytes, reason);
        ASSERT_TRUE(parsed) << message.member << ": " << reason;
        EXPECT_EQ(*parsed, message) << message.member;
    }
}

TEST(BusMessageTest, BrokenMessagesAreRefusedWithAReason) {
    // Its first header field is the path, a string.
    const Bytes good = FormatBusMessage(Call());
    Bytes bigEndian = good;
    bigEndian[0] = 'B';
    Bytes hugeBody = good;
    // Bytes 4 to 7 of the head hold the body's length. Only the number grows, to 1048576, so the
    // size limit has to be checked before the missing bytes are noticed, or the reason would be
    // another one.
    WriteU32(&hugeBody[4], 1u << 20);
    Bytes variantField = good;
    // The first field starts right after the head with its code, the length of its type text, the
    // type itself and a zero. That puts the type at offset 2 and the string's length at offset 4.
    variantField[kBusMessageHeadSize + 2] = 'v';  // the path's type
    Bytes longString = good;
    WriteU32(&longString[kBusMessageHeadSize + 4], 0x10000);  // the path's length
    Bytes fieldPastArray = good;
    // The array of header fields made shorter: the signature field, the last, ends past it.
    WriteU32(&fieldPastArray[12], ReadU32(&good[12]) - 4);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"shorter than a head", Bytes(good.begin(), good.begin() + 15), "malformed"},
        {"big-endian", bigEndian, "big-endian"},
        {"too large", hugeBody, "too large"},
        {"shorter than its head says", Bytes(good.begin(), good.end() - 1), "malformed"},
        {"a field of another type", variantField, "header field of type v"},
        {"a field past the end", longString, "malformed"},
        {"a field past the array of fields", fieldPastArray, "malformed"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(Parse(c.bytes, reason)) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
    }
}

TEST(BusMessageTest, ReplyNumberNeedsItsSignatureAndFourBytes) {
    EXPECT_EQ(BusReplyNumber(Reply("b", U32Body(1)), "b"), 1u);
    EXPECT_EQ(BusReplyNumber(Reply("u", U32Body(4)), "u"), 4u);
    // A right-sized body is not enough: the number 1 under "u" must not pass for a boolean.
    EXPECT_EQ(BusReplyNumber(Reply("u", U32Body(1)), "b"), std::nullopt);
    EXPECT_EQ(BusReplyNumber(Reply("b", {1, 0, 0}), "b"), std::nullopt);
}

}  // namespace
}  // namespace tessarin::testing
