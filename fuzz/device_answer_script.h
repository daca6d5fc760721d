#pragma once

// The input format of device_answer_fuzzer, shared with its seed writer.
//
//   byte 0            the operation (FuzzOperation, modulo its count)
//   next bytes        the operation's arguments, as it takes them
//   every other byte  the keyboard's script, read as the reports go out: for each report one
//                     byte for the keyboard count (0 means none, anything else one keyboard), one
//                     AnswerMode byte and that mode's bytes. When the input is used up every
//                     report is answered as sent.

#include <cstdint>

namespace tessarin::fuzz {

enum class FuzzOperation : std::uint8_t {
    SendAndWait,  // request length, request bytes, answer capacity
    BeginSession,
    EndSession,
    ReadDeviceStatus,
    WriteDeviceStatus,   // 48 bytes
    ReadSettingsBlock,   // length, address (2)
    WriteSettingsBlock,  // count, address (2), bytes
    ReadKeyTable,        // block (signed)
    WriteKeyTable,       // block (signed)
    ReadMacroArea,       // count (2)
    WriteMacroArea,      // count (2)
    ReadDefaultKeyTable,
    ReadKeyColours,    // length, offset (2), profile (signed)
    WriteKeyColours,   // count, offset (2), profile (signed), bytes
    GetActiveProfile,  // cached profile (signed)
    SetActiveProfile,  // profile (signed)
    Count,
};

enum class AnswerMode : std::uint8_t {
    Refused,    // RequestWriteOne gives 0
    Lost,       // no answer
    Status,     // the echo with status: 1 byte
    RawBytes,   // length: 1 byte, then that many bytes
    Twice,      // two echoes, statuses: 2 bytes
    WrongEcho,  // the echo naming another command
    NullData,   // a null data pointer with a count: 1 byte
    WithData,   // the echo, status 0, then up to 56 data bytes: count 1 byte, bytes
    Count,
};

}  // namespace tessarin::fuzz
