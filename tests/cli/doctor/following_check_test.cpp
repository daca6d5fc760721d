/*
 * Drives FollowingCheck with made-up session variables, first for sessions with no Wayland socket
 * to reach, then against a Unix socket in a temporary folder. There a thread accepts one client,
 * reads its two requests and sends back a registry built from a list of interface names, so the
 * two Wayland cases differ only in that list. The fake listens before the check connects, and its
 * destructor waits for the exchange to finish.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cli/doctor/following_check.h"
#include "support/temp_folder.h"

namespace tessarin::cli {
namespace {

using tessarin::testing::TempFolder;

// A compositor that answers one client's registry with the given globals, then the sync.
class FakeCompositor {
  public:
    FakeCompositor(const std::string& socket, std::vector<std::string> globals)
        : globals_(std::move(globals)) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
        ready_ =
            ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(listener_, 1) == 0;
        if (ready_) {
            thread_ = std::thread([this] { Serve(); });
        }
    }
    ~FakeCompositor() {
        // accept has no timeout, so once ready() is true a client has to connect, or this join
        // keeps waiting. If bind or listen failed, there is no thread to join.
        if (thread_.joinable()) {
            thread_.join();
        }
        ::close(listener_);
    }
    bool ready() const { return ready_; }

  private:
    static void Put(std::vector<std::uint32_t>& out, std::uint32_t object, std::uint16_t opcode,
                    const std::vector<std::uint32_t>& arguments) {
        out.push_back(object);
        // The upper half of the second header word is the message size in bytes, header included:
        // one argument gives 8 + 4 = 12.
        out.push_back(static_cast<std::uint32_t>((8 + 4 * arguments.size()) << 16) | opcode);
        out.insert(out.end(), arguments.begin(), arguments.end());
    }

    void Serve() {
        const int client = ::accept(listener_, nullptr, nullptr);
        // Two requests of three words, get_registry and sync, each ending in the id of a new
        // object: word 2 is the registry, word 5 the callback. MSG_WAITALL gathers all 24 bytes
        // even if they arrive in pieces.
        std::uint32_t requests[6];
        if (client < 0 || ::recv(client, requests, sizeof requests, MSG_WAITALL) !=
                              static_cast<ssize_t>(sizeof requests)) {
            return;
        }
        std::vector<std::uint32_t> events;
        std::uint32_t name = 0;
        for (const std::string& interface : globals_) {
            std::vector<std::uint32_t> arguments = {
                ++name, static_cast<std::uint32_t>(interface.size() + 1)};
            // Rounds the text and its zero terminator up to whole words: "wl_seat" has 7 bytes, is
            // announced as 8 and takes (7 + 4) / 4 = 2 words.
            std::vector<std::uint32_t> text((interface.size() + 4) / 4, 0);
            std::memcpy(text.data(), interface.data(), interface.size());
            arguments.insert(arguments.end(), text.begin(), text.end());
            arguments.push_back(1);  // version
            Put(events, requests[2], 0, arguments);
        }
        // The done event goes last: it tells the client that no more globals are coming.
        Put(events, requests[5], 0, {1});
        ::send(client, events.data(), events.size() * 4, MSG_NOSIGNAL);
        ::close(client);
    }

    std::vector<std::string> globals_;
    int listener_ = -1;
    bool ready_ = false;
    std::thread thread_;
};

struct SessionCase {
    const char* what;
    SessionVariables session;
    CheckStatus status;
};

TEST(FollowingCheck, SaysWhetherTheSessionTellsTheProgramInFront) {
    TempFolder temp;
    const std::string runtime = temp.path().string();
    // An X display alone is enough for Ok, but a Wayland session still warns with ":0" set: the
    // session type outweighs the display.
    const SessionCase cases[] = {
        {"X11", {"x11", "", ":0", runtime}, CheckStatus::Ok},
        {"X11, no session type", {"", "", ":3", runtime}, CheckStatus::Ok},
        {"no display", {"tty", "", "", runtime}, CheckStatus::Warning},
        {"Wayland, no compositor", {"wayland", "wayland-7", ":0", runtime}, CheckStatus::Warning},
        {"Wayland session without a socket name",
         {"wayland", "", "", runtime},
         CheckStatus::Warning},
    };
    for (const SessionCase& c : cases) {
        const DoctorCheck check = FollowingCheck(c.session);
        EXPECT_EQ(check.name, "following");
        EXPECT_EQ(check.status, c.status) << c.what << ": " << check.text;
        EXPECT_EQ(check.fix.empty(), c.status == CheckStatus::Ok) << c.what;
        if (c.status != CheckStatus::Ok) {
            EXPECT_THAT(check.text, ::testing::HasSubstr("not available in this session"));
        }
    }
}

TEST(FollowingCheck, AWaylandCompositorIsAskedForItsGlobals) {
    TempFolder temp;
    const SessionVariables session{"wayland", "wayland-test", "", temp.path().string()};
    {
        FakeCompositor gnome((temp / "wayland-test").string(),
                             {"wl_compositor", "wl_seat", "xdg_wm_base"});
        ASSERT_TRUE(gnome.ready());
        EXPECT_EQ(FollowingCheck(session).status, CheckStatus::Warning);
    }
    // Closing a Unix socket leaves its file behind, and bind fails on a path that exists.
    std::filesystem::remove(temp / "wayland-test");
    {
        FakeCompositor sway((temp / "wayland-test").string(),
                            {"wl_compositor", "zwlr_foreign_toplevel_manager_v1", "wl_seat"});
        ASSERT_TRUE(sway.ready());
        const DoctorCheck check = FollowingCheck(session);
        EXPECT_EQ(check.status, CheckStatus::Ok) << check.text;
        EXPECT_THAT(check.text, ::testing::HasSubstr("wlr-foreign-toplevel-management"));
    }
}

}  // namespace
}  // namespace tessarin::cli
