// Hostile keyboard answers: every report the transport sends is answered as the input says
// (lost, refused, wrong echo, error status, any bytes of any length, twice, null) through a
// fake device service library. Every request must be well formed, nothing may be read or
// written outside the buffers, every result must be a documented code, a failed read must
// leave its destination alone, and the transport must be idle after each operation.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/byte_order.h"
#include "device/binding/pellix_api.h"
#include "device/commands/device_commands.h"
#include "device/device_state.h"
#include "device/transport/device_report.h"
#include "device/transport/send_and_wait.h"
#include "device/transport/transfer_gate.h"
#include "device/transport/transfer_slot.h"
#include "device/transport/transfer_timing.h"
#include "device_answer_script.h"
#include "inputs/fuzz_inputs.h"

namespace tessarin::fuzz {
namespace {

// Plays one operation against a scripted keyboard, with the input as the script. The first byte
// picks the operation, the next ones become its arguments, and the fake service functions spend
// the rest whenever the transport asks for the device count or writes a report. They all read from
// the same source, so the order of reads decides what a saved input means. Once the bytes run out,
// the keyboard is present and echoes each report with status 0. A failed check traps.
void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

// The input, read from the front; zeros once it is used up.
class ByteSource {
  public:
    ByteSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Little-endian: the bytes 34 12 give 0x1234. The low byte is read in its own statement
    // because the operands of | have no fixed order of evaluation.
    std::uint16_t Word() {
        const std::uint8_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    int Signed() { return static_cast<std::int8_t>(Byte()); }
    std::vector<std::uint8_t> Bytes(std::size_t count) {
        std::vector<std::uint8_t> bytes(count);
        for (std::uint8_t& b : bytes) {
            b = Byte();
        }
        return bytes;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The fake service functions are plain function pointers and reach the input through this global.
// It points at a local of DeviceAnswerInput, so it is valid only while one input runs.
ByteSource* source = nullptr;
bool commandReports = true;  // false while raw SendAndWait requests go out

void Deliver(const std::vector<std::uint8_t>& bytes) {
    // An exact-size copy, so a read past the answer's end is caught.
    std::vector<std::uint8_t> copy(bytes);
    DeliverControlAnswer(copy.data(), static_cast<std::uint32_t>(copy.size()));
}

std::vector<std::uint8_t> Echo(const std::uint8_t* report, std::uint8_t status) {
    // Copies a whole report, so CheckRequest must have confirmed the length first.
    std::vector<std::uint8_t> answer(report, report + kReportSize);
    answer[kReportStatusOffset] = status;
    return answer;
}

void CheckRequest(const std::uint8_t* report, std::uint32_t length) {
    Require(length == kReportSize);
    // Raw requests hold arbitrary bytes, so only their length can be checked.
    if (!commandReports) {
        return;
    }
    DeviceReport copy{};
    std::memcpy(copy.data(), report, kReportSize);
    Require(copy[kReportNumberOffset] == kReportNumber);
    Require(ReadU16(&copy[kReportChecksumOffset]) == ReportChecksum(copy));
    Require(copy[kReportLengthOffset] <= kReportPayloadSize);
    Require(copy[kReportStatusOffset] == 0);
}

int FakeDeviceCount(const DeviceSelector*, RequestCallback, std::uint32_t, std::uint32_t,
                    std::uint32_t*) {
    if (source->empty()) {
        return 1;
    }
    // Takes a byte per call, so the keyboard can vanish between two calls of the same operation.
    return source->Byte() == 0 ? 0 : 1;
}

int FakeWriteOne(const DeviceSelector*, RequestCallback, std::uint32_t, const std::uint8_t* report,
                 std::uint32_t length, std::uint32_t, std::uint32_t*) {
    CheckRequest(report, length);
    if (source->empty()) {
        Deliver(Echo(report, 0));
        return 1;
    }
    const auto mode =
        static_cast<AnswerMode>(source->Byte() % static_cast<std::uint8_t>(AnswerMode::Count));
    switch (mode) {
        case AnswerMode::Refused:
            // Only a refusal returns 0. A lost answer returns 1 just like a delivered one, so the
            // return value does not give it away.
            return 0;
        case AnswerMode::Lost:
            break;
        case AnswerMode::Status:
            Deliver(Echo(report, source->Byte()));
            break;
        case AnswerMode::RawBytes:
            // The inner read gives the length, 0 to 255, and the outer one the content.
            Deliver(source->Bytes(source->Byte()));
            break;
        case AnswerMode::Twice: {
            const std::uint8_t first = source->Byte();
            Deliver(Echo(report, first));
            // The second echo has a status of its own and arrives when the first may already have
            // completed the request.
            Deliver(Echo(report, source->Byte()));
            break;
        }
        case AnswerMode::WrongEcho: {
            std::vector<std::uint8_t> answer = Echo(report, 0);
            // The byte wraps from 255 to 0, so it differs from the request's whatever that was.
            ++answer[kReportCommandOffset];
            Deliver(answer);
            break;
        }
        case AnswerMode::NullData:
            DeliverControlAnswer(nullptr, source->Byte());
            break;
        case AnswerMode::WithData: {
            std::vector<std::uint8_t> answer = Echo(report, 0);
            // The cap keeps the copy below within the payload part of the echoed report.
            const std::size_t count = std::min<std::size_t>(source->Byte(), kReportPayloadSize);
            const std::vector<std::uint8_t> data = source->Bytes(count);
            std::copy(data.begin(), data.end(), answer.begin() + kReportPayloadOffset);
            Deliver(answer);
            break;
        }
        case AnswerMode::Count:
            break;
    }
    return 1;
}

int Unused() {
    return PELLIX_ERROR_UNSUPPORTED;
}

int FakeDelete(std::uint32_t) {
    return 1;
}

// Only the device count and the single-report write spend input. A null entry has no function
// behind it, so a transport change that calls one needs a fake here first.
const PellixApi kFakeApi{
    .debug = [](int) { return Unused(); },
    .init = [](int) { return 1; },
    .end = [] { return 1; },
    .requestGetDeviceCount = &FakeDeviceCount,
    .deleteRequestFromUnitId = &FakeDelete,
    .deleteRequestFromHandle = [](void*) { return Unused(); },
    .requestWrite = nullptr,
    .requestWriteOne = &FakeWriteOne,
    .requestStatusWrite = nullptr,
    .requestStatusGet = nullptr,
    .requestAsyncRead = nullptr,
    .requestStatusSetFeature = nullptr,
};

bool IsCommandResult(int result) {
    // DeviceAnswerInput traps on any result not listed here, so a new result code has to be added,
    // and the array size raised with it.
    constexpr std::array<int, 7> kResults{
        kResultSuccess,  kResultNoKeyboard, kResultReportRefused, kResultNoAnswer,
        kResultStatusFF, kResultStatusFE,   kResultInvalidRequest};
    return std::ranges::find(kResults, result) != kResults.end();
}

// A destination of exactly `size` bytes filled with a mark, so that reads past its end are
// caught and a failed read can be seen to leave it alone.
struct Destination {
    explicit Destination(std::size_t size) : bytes(size, 0xC3) {}
    bool Untouched() const {
        return std::ranges::all_of(bytes, [](std::uint8_t b) { return b == 0xC3; });
    }
    std::vector<std::uint8_t> bytes;
};

// The vector's size is not checked against N: the caller must have made the destination at least N
// bytes long.
template <std::size_t N>
std::span<std::uint8_t, N> Fixed(Destination& destination) {
    return std::span<std::uint8_t, N>(destination.bytes.data(), N);
}

int RunSendAndWait() {
    // Lengths run from 0 to 80: a length byte of 100 gives 19, and 81 gives an empty request.
    const std::vector<std::uint8_t> request = source->Bytes(source->Byte() % 81);
    Destination answer(source->Byte() % 81);
    // 99 is more than the largest answer buffer, 80 bytes, so a call that never sets the count
    // fails the check below.
    std::size_t received = 99;
    const int result = SendAndWait(request, answer.bytes, received);
    Require(result == kResultSuccess || result == kResultNoKeyboard ||
            result == kResultReportRefused || result == kResultNoAnswer);
    Require(received <= answer.bytes.size());
    // A failed exchange must report 0 bytes received, not merely a count that fits.
    Require(result == kResultSuccess || received == 0);
    return result;
}

// A single-report read: the destination changes only when the command succeeds.
template <typename Read>
int CheckedRead(std::size_t size, Read read) {
    Destination destination(size);
    const int result = read(destination);
    Require(result == kResultSuccess || destination.Untouched());
    return result;
}

int RunOperation(FuzzOperation operation) {
    switch (operation) {
        case FuzzOperation::SendAndWait:
            return RunSendAndWait();
        case FuzzOperation::BeginSession: {
            const int result = BeginSession();
            // The session must be held even when BeginSession reports a failure, so EndSession
            // follows in either case. Without it the gate would still be held at the final idle
            // check.
            Require(GetTransferGate().SessionHeldByThisThread());
            EndSession();
            return result;
        }
        case FuzzOperation::EndSession:
            // Ends a session that was never begun, which must still give a documented code.
            return EndSession();
        case FuzzOperation::ReadDeviceStatus:
            return CheckedRead(kDeviceStatusSize, [](Destination& d) {
                DeviceStatus status;
                // The status starts out as the destination's mark bytes and is copied back after
                // the read, so Untouched can judge a struct the command fills directly.
                std::memcpy(&status, d.bytes.data(), sizeof status);
                const int result = ReadDeviceStatus(status);
                std::memcpy(d.bytes.data(), &status, sizeof status);
                return result;
            });
        case FuzzOperation::WriteDeviceStatus: {
            DeviceStatus status;
            const std::vector<std::uint8_t> bytes = source->Bytes(sizeof status);
            std::memcpy(&status, bytes.data(), sizeof status);
            return WriteDeviceStatus(status);
        }
        case FuzzOperation::ReadSettingsBlock: {
            // Passed on unreduced, 0 to 255, whatever the destination's size. Arguments are read
            // before the command runs, so the bytes after them go to the answers.
            const std::uint8_t length = source->Byte();
            const std::uint16_t address = source->Word();
            return CheckedRead(kReportPayloadSize, [&](Destination& d) {
                return ReadSettingsBlock(Fixed<kReportPayloadSize>(d), length, address);
            });
        }
        case FuzzOperation::WriteSettingsBlock: {
            const std::uint8_t count = source->Byte() % 64;
            const std::uint16_t address = source->Word();
            return WriteSettingsBlock(source->Bytes(count), address);
        }
        case FuzzOperation::ReadKeyTable: {
            // Not run through CheckedRead: a failed table read may leave part of the table behind,
            // and only the result and the buffer's bounds are checked.
            Destination destination(kKeyTableSize);
            return ReadKeyTable(Fixed<kKeyTableSize>(destination), source->Signed());
        }
        case FuzzOperation::WriteKeyTable: {
            const int block = source->Signed();
            // A constant table takes no input, which leaves the remaining bytes for the answers.
            const std::vector<std::uint8_t> table(kKeyTableSize, 0x5A);
            return WriteKeyTable(
                std::span<const std::uint8_t, kKeyTableSize>(table.data(), kKeyTableSize), block);
        }
        case FuzzOperation::ReadMacroArea: {
            // Sizes run from 0 to 2047: the bytes 00 09 give 0x0900, or 2304, and so 256.
            Destination destination(source->Word() % 2048);
            return ReadMacroArea(destination.bytes);
        }
        case FuzzOperation::WriteMacroArea: {
            const std::vector<std::uint8_t> area(source->Word() % 2048, 0x77);
            return WriteMacroArea(area);
        }
        case FuzzOperation::ReadDefaultKeyTable: {
            Destination destination(kKeyTableSize);
            return ReadDefaultKeyTable(Fixed<kKeyTableSize>(destination));
        }
        case FuzzOperation::ReadKeyColours: {
            const std::uint8_t length = source->Byte();
            const std::uint16_t offset = source->Word();
            const int profile = source->Signed();
            return CheckedRead(kReportPayloadSize, [&](Destination& d) {
                return ReadKeyColours(Fixed<kReportPayloadSize>(d), length, offset, profile);
            });
        }
        case FuzzOperation::WriteKeyColours: {
            const std::uint8_t count = source->Byte() % 64;
            const std::uint16_t offset = source->Word();
            const int profile = source->Signed();
            return WriteKeyColours(source->Bytes(count), offset, profile);
        }
        case FuzzOperation::GetActiveProfile: {
            // The state is set to a value from -1 to 2 before the call: a byte of 0x80 is -128 and
            // becomes -1, while 5 becomes 2.
            GetDeviceState().activeProfile = std::clamp(source->Signed(), -1, 2);
            const int profile = GetActiveProfile();
            Require(profile >= -1 && profile <= 2);
            Require(GetDeviceState().activeProfile == profile);
            // The profile number is not a result code, so it is checked above and success is
            // returned for the caller's check.
            return kResultSuccess;
        }
        case FuzzOperation::SetActiveProfile: {
            const int before = GetDeviceState().activeProfile;
            const int profile = source->Signed();
            const int result = SetActiveProfile(profile);
            const int after = GetDeviceState().activeProfile;
            // The profile is not clamped here, so it may be anything from -128 to 127. A failure
            // may keep the old profile, forget it as -1 or leave the new one, but success must
            // leave the new one.
            Require(after == before || after == -1 || after == profile);
            Require(result != kResultSuccess || after == profile);
            return result;
        }
        case FuzzOperation::Count:
            break;
    }
    return kResultSuccess;
}

bool InstallFakeKeyboard() {
    // Answers are delivered inside the write call itself, so waiting afterwards cannot bring one
    // and would only slow each lost answer down.
    SetTransferTiming({.answerTimeout = std::chrono::milliseconds(0),
                       .retryPause = std::chrono::milliseconds(0),
                       .busyBackOff = std::chrono::milliseconds(0),
                       .sessionEndPause = std::chrono::milliseconds(0)});
    InstallDeviceApi(&kFakeApi);
    return true;
}

}  // namespace

void DeviceAnswerInput(FuzzInput bytes) {
    // The static initialiser installs the fake on the first input only, while the state reset
    // below runs for each input so that none depends on the one before.
    static const bool installed = InstallFakeKeyboard();
    (void)installed;
    ByteSource input(bytes.data(), bytes.size());
    source = &input;
    ResetDeviceState();
    const auto operation =
        static_cast<FuzzOperation>(input.Byte() % static_cast<std::uint8_t>(FuzzOperation::Count));
    // Must be set before the operation runs, since CheckRequest consults it on each write.
    commandReports = operation != FuzzOperation::SendAndWait;
    Require(IsCommandResult(RunOperation(operation)));
    // Idle again: no report awaits an answer, no session is held, a stray answer is dropped.
    Require(!GetTransferSlot().IsBusy());
    Require(!GetTransferGate().HeldByThisThread());
    const std::uint8_t stray[kReportSize] = {kReportNumber};
    Require(!DeliverControlAnswer(stray, sizeof stray));
    source = nullptr;
}

}  // namespace tessarin::fuzz
