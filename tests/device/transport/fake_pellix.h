#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "device/binding/pellix_api.h"
#include "device/transport/device_report.h"

namespace tessarin::testing {

// One answer the fake keyboard sends, after `delay` on the fake library's delivery thread.
struct FakeAnswer {
    std::vector<std::uint8_t> bytes;
    std::chrono::milliseconds delay{0};
};

// Decides the answers to one report (none: the answer is lost). `index` counts the reports
// sent since the last Reset, from 0.
using FakeResponder =
    std::function<std::vector<FakeAnswer>(const DeviceReport& request, std::size_t index)>;

struct SentReport {
    DeviceReport bytes{};
    std::uint32_t length = 0;
    std::uint32_t unitId = 0;
    std::thread::id thread;
    std::chrono::steady_clock::time_point at;
};

struct Registration {
    DeviceSelector selector{};
    RequestCallback callback = nullptr;
    std::uint32_t tag = 0;
    std::uint32_t unitId = 0;
    std::vector<std::uint8_t> data;  // a status write's bytes
    std::uint32_t number = 0;        // what the fake wrote into the cell
};

// An in-process stand-in for the device service library: every report goes to the responder,
// and its answers are handed to DeliverControlAnswer from a thread of the fake's own, as the
// library's reader thread does. Plain functions reach it, so there is one per process.
class FakePellix {
  public:
    static FakePellix& Instance();
    // The entry-point table that reaches the fake.
    static const PellixApi& Api();

    // Forgets everything and answers every report with EchoAnswer from here on.
    void Reset();
    void SetResponder(FakeResponder responder);
    void SetDeviceCount(int count);
    void SetWriteResult(int result);

    std::vector<SentReport> Sent();
    std::vector<Registration> Reads();
    std::vector<Registration> StatusWrites();
    std::vector<std::uint32_t> Deleted();
    // Reports handed over while an answer to an earlier report was still on its way.
    int Overlaps();
    // Waits until every queued answer has been delivered (or dropped).
    void Drain();

    // The keyboard's usual answer: the request echoed with status 0 and, from byte 8, bytes
    // that tell where they came from (address + i, low 8 bits).
    static std::vector<std::uint8_t> EchoAnswer(const DeviceReport& request,
                                                std::uint8_t status = 0);

  private:
    FakePellix();
    void Run();

    static int GetDeviceCount(const DeviceSelector*, RequestCallback, std::uint32_t, std::uint32_t,
                              std::uint32_t*);
    static int AsyncRead(const DeviceSelector*, RequestCallback, std::uint32_t, std::uint32_t,
                         std::uint32_t*);
    static int StatusWrite(const DeviceSelector*, RequestCallback, std::uint32_t,
                           const std::uint8_t*, std::uint32_t, std::uint32_t, std::uint32_t*);
    static int WriteOne(const DeviceSelector*, RequestCallback, std::uint32_t, const std::uint8_t*,
                        std::uint32_t, std::uint32_t, std::uint32_t*);
    static int Delete(std::uint32_t);

    std::mutex lock_;
    std::condition_variable changed_;
    FakeResponder responder_;
    int deviceCount_ = 1;
    int writeResult_ = 1;
    std::uint32_t lastNumber_ = 0;
    std::vector<SentReport> sent_;
    std::vector<Registration> reads_;
    std::vector<Registration> statusWrites_;
    std::vector<std::uint32_t> deleted_;
    std::deque<FakeAnswer> queue_;
    int pending_ = 0;  // answers queued and not yet delivered
    int overlaps_ = 0;
    bool delivering_ = false;
    std::thread thread_;
};

// What the keyboard does with one report.
using FakeStep = std::function<std::vector<FakeAnswer>(const DeviceReport& request)>;
FakeStep Answers(std::uint8_t status = 0);       // the echo answer with this status
FakeStep WrongEcho();                            // the echo answer naming another command
FakeStep Lost();                                 // no answer
FakeStep Sized(std::size_t size);                // the echo answer cut or padded to `size`
FakeStep Late(std::chrono::milliseconds delay);  // the echo answer after `delay`

// The n-th report gets script[n]; reports beyond the script are echoed.
FakeResponder Scripted(std::vector<FakeStep> script);

}  // namespace tessarin::testing
