// The floor of a whole-process apply: a program with nothing of ours in it but the socket, which
// connects to the virtual keyboard, sends the reports of a recorded apply in order, waits for
// each control answer and pauses before EndSession as the tool does.
//
//   sim_replay_client SOCKET REPORTS PAUSE_US [hand-over]
//
// With hand-over, a second thread reads the answers and hands each to the sending thread, as
// the device library's callbacks do; the rest stays the same.
//
// REPORTS holds the recorded messages, each preceded by its length in two little-endian bytes.
// Exits 0 when every report was answered, 1 when not, 2 on a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "device/sim_socket_client.h"

int main(int argc, char** argv) {
    const bool handOver = argc == 5 && std::string_view(argv[4]) == "hand-over";
    if (argc != 4 && !handOver) {
        std::fputs("usage: sim_replay_client SOCKET REPORTS PAUSE_US [hand-over]\n", stderr);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    std::vector<tessarin::bench::WirePacket> reports;
    for (std::size_t at = 0; at + 2 <= bytes.size();) {
        const std::size_t length = bytes[at] | (std::size_t{bytes[at + 1]} << 8);
        at += 2;
        if (at + length > bytes.size()) {
            std::fputs("sim_replay_client: the reports file is cut short\n", stderr);
            return 2;
        }
        reports.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    }
    tessarin::bench::SimSocketClient client(argv[1]);
    if (reports.empty() || !client.connected()) {
        std::fputs("sim_replay_client: no reports or no simulator\n", stderr);
        return 1;
    }
    const auto pause = std::chrono::microseconds(std::strtoul(argv[3], nullptr, 10));
    const bool replayed =
        handOver ? client.ReplayHandingOver(reports, pause) : client.Replay(reports, pause);
    return replayed ? 0 : 1;
}
