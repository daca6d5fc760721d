// Seeds for device_answer_fuzzer: each operation answered as sent, and the keyboard's faults.
#include <cstdint>
#include <vector>

#include "../device_answer_script.h"
#include "seed_registry.h"

namespace tessarin::fuzz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// First byte of a report's script in Answer(); the seed status_no_keyboard puts a lone 0 in its
// place.
constexpr std::uint8_t kOneKeyboard = 1;

std::uint8_t Op(FuzzOperation operation) {
    return static_cast<std::uint8_t>(operation);
}

// One report's script: a keyboard present, then the mode and its bytes.
Bytes Answer(AnswerMode mode, Bytes extra = {}) {
    // The extra bytes follow the mode directly, so Answer(AnswerMode::Status, {0xFE}) gives three
    // bytes: 1, the mode, 0xFE.
    Bytes bytes{kOneKeyboard, static_cast<std::uint8_t>(mode)};
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    return bytes;
}

// Nothing is put between the parts, not even a length, so their order and sizes alone fix where
// each script begins; the operation must come first.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

void Write(const std::filesystem::path& folder, const char* name, const Bytes& bytes) {
    WriteSeed(folder, name, bytes.data(), bytes.size());
}

// Nothing calls this lambda by name: registering it under the target's name is what lets
// make_seeds reach it.
const RegisterSeeds kSeeds("device_answer_fuzzer", [](const std::filesystem::path& folder) {
    // Every operation with all its answers as sent.
    for (std::uint8_t op = 0; op < Op(FuzzOperation::Count); ++op) {
        // The loop runs up to Count, so an operation added before Count gets its own plain_N seed
        // with no change here.
        Write(folder, ("plain_" + std::to_string(op)).c_str(), Bytes{op, 0x10, 0x20, 0x01, 0x01});
    }
    const Bytes status = {Op(FuzzOperation::ReadDeviceStatus)};
    Write(folder, "status_lost_three_times",
          Join({status, Answer(AnswerMode::Lost), Answer(AnswerMode::Lost),
                Answer(AnswerMode::Lost)}));
    Write(folder, "status_wrong_echo_three_times",
          Join({status, Answer(AnswerMode::WrongEcho), Answer(AnswerMode::WrongEcho),
                Answer(AnswerMode::WrongEcho)}));
    Write(folder, "status_fe_twice_then_ok",
          Join({status, Answer(AnswerMode::Status, {0xFE}), Answer(AnswerMode::Status, {0xFE}),
                Answer(AnswerMode::Status, {0x00})}));
    Write(folder, "status_ff_three_times",
          Join({status, Answer(AnswerMode::Status, {0xFF}), Answer(AnswerMode::Status, {0xFF}),
                Answer(AnswerMode::Status, {0xFF})}));
    Write(folder, "status_refused", Join({status, Answer(AnswerMode::Refused)}));
    Write(folder, "status_no_keyboard", Join({status, Bytes{0}}));
    Write(folder, "status_null_answer", Join({status, Answer(AnswerMode::NullData, {64})}));
    Write(folder, "status_twice", Join({status, Answer(AnswerMode::Twice, {0x00, 0xFF})}));
    // Parentheses matter: this makes 80 bytes of 0x04, where braces would make two bytes, 80 and
    // 4. The insert then puts the count in front, giving 81 bytes, just as the 5 in
    // status_short_answer stands before five bytes.
    Bytes longAnswer(80, 0x04);
    longAnswer.insert(longAnswer.begin(), 80);
    Write(folder, "status_80_bytes", Join({status, Answer(AnswerMode::RawBytes, longAnswer)}));
    Write(folder, "status_short_answer",
          Join({status, Answer(AnswerMode::RawBytes, {5, 4, 0, 0, 3, 48})}));
    // The 11 counts the bytes after it: eight zeros, then 7, 1 and 2. Change it together with the
    // list.
    Write(folder, "active_profile_from_status",
          Join({Bytes{Op(FuzzOperation::GetActiveProfile), 0xFF},
                Answer(AnswerMode::WithData, {11, 0, 0, 0, 0, 0, 0, 0, 0, 7, 1, 2})}));
    // Two answers of status 0 come first, then 0xFF three times in a row, as many as in
    // status_ff_three_times, so that the failure falls on the third chunk and not on the first.
    Write(folder, "key_table_fails_at_chunk_three",
          Join({Bytes{Op(FuzzOperation::ReadKeyTable), 2}, Answer(AnswerMode::Status, {0}),
                Answer(AnswerMode::Status, {0}), Answer(AnswerMode::Status, {0xFF}),
                Answer(AnswerMode::Status, {0xFF}), Answer(AnswerMode::Status, {0xFF})}));
    // The 70 after the operation matches the 70 bytes of value 3 that follow; the closing 64 is a
    // byte of its own after them.
    Write(folder, "raw_request_of_70_bytes",
          Join({Bytes{Op(FuzzOperation::SendAndWait), 70}, Bytes(70, 3), Bytes{64}}));
});

}  // namespace
}  // namespace tessarin::fuzz
