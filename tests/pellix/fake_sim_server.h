#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tessarin::testing {

// A stand-in for tessarin-kbdsim: listens on a SOCK_SEQPACKET socket, tells every client the
// keyboard count on connect and on request, records what clients send, and sends what the
// test asks for to every client.
class FakeSimServer {
  public:
    struct Message {
        std::uint8_t kind = 0;
        std::uint8_t collection = 0;
        std::vector<std::uint8_t> payload;
    };

    FakeSimServer(std::filesystem::path socketPath, std::uint32_t count);
    ~FakeSimServer();
    FakeSimServer(const FakeSimServer&) = delete;
    FakeSimServer& operator=(const FakeSimServer&) = delete;

    // Changes the count and tells every client.
    void SetCount(std::uint32_t count);
    void SendToAll(std::uint8_t kind, std::uint8_t collection,
                   const std::vector<std::uint8_t>& payload);
    // The next report a client sent (waits up to 10 s).
    std::optional<Message> NextReport();
    // Waits (up to 10 s) until `count` clients are connected.
    bool WaitForClients(std::size_t count);

  private:
    void Run();
    void Accept();
    void Receive(int client);
    void Send(int client, std::uint8_t kind, std::uint8_t collection,
              const std::vector<std::uint8_t>& payload);
    std::vector<std::uint8_t> CountPayload() const;

    std::filesystem::path socketPath_;
    int listener_ = -1;
    int stop_ = -1;
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint32_t count_;
    std::vector<int> clients_;
    std::vector<Message> reports_;
    std::thread thread_;
};

}  // namespace tessarin::testing
