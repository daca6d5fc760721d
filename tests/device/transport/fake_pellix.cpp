/*
 * Stands in for the USB library behind the transport. A written report is recorded and passed to a
 * responder, whose answers go into a queue; one thread takes them out in order, waits out their
 * delay and delivers them as the device would. The functions at the end build responders for
 * wrong, lost, odd-sized or late answers. The tests' threads and the delivery thread share the
 * state under lock_, and changed_ signals both new and finished work.
 */
#include "device/transport/fake_pellix.h"

#include <algorithm>

#include "common/byte_order.h"
#include "device/transport/send_and_wait.h"

namespace tessarin::testing {

FakePellix& FakePellix::Instance() {
    // Never destroyed: its thread serves until the process ends.
    static FakePellix* fake = new FakePellix();
    return *fake;
}

// Three entries are null, so the code under test has to do without them. The lambdas capture
// nothing, which lets them serve as plain function pointers.
const PellixApi& FakePellix::Api() {
    static const PellixApi api{
        .debug = [](int) { return PELLIX_ERROR_UNSUPPORTED; },
        .init = [](int) { return 1; },
        .end = [] { return 1; },
        .requestGetDeviceCount = &FakePellix::GetDeviceCount,
        .deleteRequestFromUnitId = &FakePellix::Delete,
        .deleteRequestFromHandle = [](void*) { return PELLIX_ERROR_UNSUPPORTED; },
        .requestWrite = nullptr,
        .requestWriteOne = &FakePellix::WriteOne,
        .requestStatusWrite = &FakePellix::StatusWrite,
        .requestStatusGet = nullptr,
        .requestAsyncRead = &FakePellix::AsyncRead,
        .requestStatusSetFeature = nullptr,
    };
    return api;
}

// The thread starts in the initialiser list and uses the lock, the condition and the queue at
// once, so those members must be constructed before thread_.
FakePellix::FakePellix() : thread_([this] { Run(); }) {
    Reset();
}

void FakePellix::Reset() {
    // Drain takes lock_ itself, so it has to come before the guard below. It also waits until the
    // queued answers are out, which brings pending_ back to zero.
    Drain();
    std::lock_guard hold(lock_);
    responder_ = [](const DeviceReport& request, std::size_t) {
        return std::vector<FakeAnswer>{{EchoAnswer(request)}};
    };
    deviceCount_ = 1;
    writeResult_ = 1;
    lastNumber_ = 0;
    sent_.clear();
    reads_.clear();
    statusWrites_.clear();
    deleted_.clear();
    overlaps_ = 0;
}

void FakePellix::SetResponder(FakeResponder responder) {
    std::lock_guard hold(lock_);
    responder_ = std::move(responder);
}

void FakePellix::SetDeviceCount(int count) {
    std::lock_guard hold(lock_);
    deviceCount_ = count;
}

void FakePellix::SetWriteResult(int result) {
    std::lock_guard hold(lock_);
    writeResult_ = result;
}

std::vector<SentReport> FakePellix::Sent() {
    std::lock_guard hold(lock_);
    return sent_;
}

std::vector<Registration> FakePellix::Reads() {
    std::lock_guard hold(lock_);
    return reads_;
}

std::vector<Registration> FakePellix::StatusWrites() {
    std::lock_guard hold(lock_);
    return statusWrites_;
}

std::vector<std::uint32_t> FakePellix::Deleted() {
    std::lock_guard hold(lock_);
    return deleted_;
}

int FakePellix::Overlaps() {
    std::lock_guard hold(lock_);
    return overlaps_;
}

void FakePellix::Drain() {
    std::unique_lock hold(lock_);
    // Both conditions are needed: the queue is already empty while its last answer is still being
    // waited for or delivered.
    changed_.wait(hold, [this] { return queue_.empty() && !delivering_; });
}

// Copies the request's header, sets the status and fills the payload with the low byte of each
// byte's address. From address 0x00FE it runs FE, FF, 00, 01, so a test can tell whether a long
// read was put together in the right order.
std::vector<std::uint8_t> FakePellix::EchoAnswer(const DeviceReport& request, std::uint8_t status) {
    std::vector<std::uint8_t> answer(kReportSize, 0);
    std::copy_n(request.begin(), kReportPayloadOffset, answer.begin());
    answer[kReportStatusOffset] = status;
    const std::uint16_t address = ReadU16(&request[kReportAddressOffset]);
    for (std::size_t i = kReportPayloadOffset; i < kReportSize; ++i) {
        answer[i] = static_cast<std::uint8_t>(address + i - kReportPayloadOffset);
    }
    return answer;
}

void FakePellix::Run() {
    std::unique_lock hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return !queue_.empty(); });
        // One answer at a time, so the delays of queued answers add up.
        FakeAnswer answer = std::move(queue_.front());
        queue_.pop_front();
        delivering_ = true;
        // The lock is free during the delay, so that requests can be written and seen as
        // overlapping.
        hold.unlock();
        std::this_thread::sleep_for(answer.delay);
        hold.lock();
        // Counted down before the delivery: the answer may wake a sender that writes its next
        // request at once, and that one must not count as an overlap.
        --pending_;
        // Delivered without the lock, so that code woken or called by the answer can use the fake
        // without a deadlock.
        hold.unlock();
        DeliverControlAnswer(answer.bytes.data(), static_cast<std::uint32_t>(answer.bytes.size()));
        hold.lock();
        delivering_ = false;
        changed_.notify_all();
    }
}

int FakePellix::GetDeviceCount(const DeviceSelector*, RequestCallback, std::uint32_t, std::uint32_t,
                               std::uint32_t*) {
    FakePellix& fake = Instance();
    std::lock_guard hold(fake.lock_);
    return fake.deviceCount_;
}

int FakePellix::AsyncRead(const DeviceSelector* selector, RequestCallback callback,
                          std::uint32_t tag, std::uint32_t unitId, std::uint32_t* cell) {
    FakePellix& fake = Instance();
    std::lock_guard hold(fake.lock_);
    // The request is recorded and its callback is not called. Numbers start at 1 after a reset and
    // are shared with StatusWrite, so no two registrations have the same one.
    fake.reads_.push_back({*selector, callback, tag, unitId, {}, ++fake.lastNumber_});
    *cell = fake.lastNumber_;
    return 1;
}

int FakePellix::StatusWrite(const DeviceSelector* selector, RequestCallback callback,
                            std::uint32_t tag, const std::uint8_t* data, std::uint32_t length,
                            std::uint32_t unitId, std::uint32_t* cell) {
    FakePellix& fake = Instance();
    std::lock_guard hold(fake.lock_);
    fake.statusWrites_.push_back(
        {*selector, callback, tag, unitId, {data, data + length}, ++fake.lastNumber_});
    *cell = fake.lastNumber_;
    return 1;
}

int FakePellix::WriteOne(const DeviceSelector*, RequestCallback, std::uint32_t,
                         const std::uint8_t* report, std::uint32_t length, std::uint32_t unitId,
                         std::uint32_t*) {
    FakePellix& fake = Instance();
    std::lock_guard hold(fake.lock_);
    SentReport sent{.length = length,
                    .unitId = unitId,
                    .thread = std::this_thread::get_id(),
                    .at = std::chrono::steady_clock::now()};
    // Copies no more than one report, while `length` keeps what the caller passed.
    std::copy_n(report, std::min<std::size_t>(length, kReportSize), sent.bytes.begin());
    fake.sent_.push_back(sent);
    // A failing write has been recorded by now, but it queues no answer and is not checked for
    // overlap.
    if (fake.writeResult_ <= 0) {
        return fake.writeResult_;
    }
    // An earlier request still has an answer whose delivery has not begun.
    if (fake.pending_ > 0) {
        ++fake.overlaps_;
    }
    // The report is already in sent_, so the index counts from zero. The responder runs under
    // lock_ and must not call the fake's locking methods, such as Sent.
    for (FakeAnswer& answer : fake.responder_(sent.bytes, fake.sent_.size() - 1)) {
        fake.queue_.push_back(std::move(answer));
        ++fake.pending_;
    }
    // Drain and the delivery thread wait on the same condition, so waking a single waiter could
    // miss the thread.
    fake.changed_.notify_all();
    return 1;
}

int FakePellix::Delete(std::uint32_t number) {
    FakePellix& fake = Instance();
    std::lock_guard hold(fake.lock_);
    fake.deleted_.push_back(number);
    return number != 0 ? 1 : 0;
}

FakeStep Answers(std::uint8_t status) {
    return [status](const DeviceReport& request) {
        return std::vector<FakeAnswer>{{FakePellix::EchoAnswer(request, status)}};
    };
}

// The command byte is one higher than in the request, so the answer does not match what was asked;
// 0xFF wraps to 0.
FakeStep WrongEcho() {
    return [](const DeviceReport& request) {
        std::vector<std::uint8_t> bytes = FakePellix::EchoAnswer(request);
        ++bytes[kReportCommandOffset];
        return std::vector<FakeAnswer>{{bytes}};
    };
}

// No answer is queued and pending_ stays as it was, so a retry after the timeout is not an
// overlap.
FakeStep Lost() {
    return [](const DeviceReport&) { return std::vector<FakeAnswer>{}; };
}

// Cuts the answer to `size`, or pads it with 0xA5 when `size` is larger than a report.
FakeStep Sized(std::size_t size) {
    return [size](const DeviceReport& request) {
        std::vector<std::uint8_t> bytes = FakePellix::EchoAnswer(request);
        bytes.resize(size, 0xA5);
        return std::vector<FakeAnswer>{{bytes}};
    };
}

// The answer is pending until its delay has passed, so a retry sent in the meantime counts as an
// overlap.
FakeStep Late(std::chrono::milliseconds delay) {
    return [delay](const DeviceReport& request) {
        return std::vector<FakeAnswer>{{FakePellix::EchoAnswer(request), delay}};
    };
}

// Uses one step per write since the reset and plain echoes after the last step. A failed write is
// recorded too, so it uses up its step.
FakeResponder Scripted(std::vector<FakeStep> script) {
    return [script = std::move(script)](const DeviceReport& request, std::size_t index) {
        return index < script.size() ? script[index](request)
                                     : std::vector<FakeAnswer>{{FakePellix::EchoAnswer(request)}};
    };
}

}  // namespace tessarin::testing
