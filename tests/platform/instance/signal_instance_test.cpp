/*
 * Checks the request that a second start sends to a running instance over a local stream socket
 * whose file name holds the server's process id. A probe process plays the server and prints a
 * line per connection, which the tests compare with what SignalInstance or a hand-made client
 * sent. The server must have printed "ready" before a client connects, and its lines must be read
 * in the order of the connections. Requests that are too short, come from another user or go to
 * the wrong process must not be answered or delivered.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "instance_test_support.h"
#include "platform/instance/single_instance.h"
#include "support/child_process.h"

namespace tessarin::testing {
namespace {

namespace fs = std::filesystem;

// The probe prints both numbers in decimal, so 0x5350 and 0x4F50454E show up below as 21328 and
// 1330660686.
constexpr InstanceRequest kShow{.message = 0x5350, .code = 0x4F50454E};
constexpr InstanceRequest kExit{.message = 0x4D4B, .code = 0x4C4C494B};

fs::path SocketOf(const ScopedRuntimeFolder& runtime, pid_t pid) {
    return runtime.instanceFolder() / ("instance-" + std::to_string(pid) + ".sock");
}

// A blocking connection to a socket file; -1 when refused.
int ConnectTo(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte less than the field holds; the zeroed struct keeps the last byte as
    // terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Everything the other end sends until it closes.
std::vector<std::uint8_t> ReceiveAll(int fd) {
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[64];
    // recv returns 0 when the other end closes and a negative value on error; both end the loop.
    // Until then it blocks, so it returns only if the server really closes the connection.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

class SignalInstanceTest : public ::testing::Test {
  protected:
    ScopedRuntimeFolder runtime_;
};

TEST_F(SignalInstanceTest, DeliversTheRequestToTheServerOfThatProcess) {
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    struct stat info {};
    // Connecting needs write permission on the socket file, so mode 0600 keeps other users out at
    // this level already.
    ASSERT_EQ(::lstat(SocketOf(runtime_, server.pid()).c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686");
    EXPECT_TRUE(SignalInstance(server.pid(), kExit, 5000));
    EXPECT_EQ(server.ReadLine(), "request 19787 1280067915");

    const pid_t pid = server.pid();
    // Exit status 0 means that the probe left its loop normally and destroyed the server, which is
    // what the check of the file below relies on.
    EXPECT_EQ(server.Stop(), 0);
    EXPECT_FALSE(fs::exists(SocketOf(runtime_, pid))) << "the server removes its socket";
}

TEST_F(SignalInstanceTest, WireCarriesLittleEndianRequestAndAnswer) {
    // A negative answer shows the sign and the byte order at once: -2 is 0xFFFFFFFE, sent lowest
    // byte first as FE FF FF FF.
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "-2"});
    ASSERT_EQ(server.ReadLine(), "ready");
    const int fd = ConnectTo(SocketOf(runtime_, server.pid()));
    ASSERT_GE(fd, 0);
    // Two 32-bit numbers, lowest byte first: 0x5350 becomes 50 53 00 00, and 0x4F50454E becomes 4E
    // 45 50 4F, the letters N E P O.
    const std::array<std::uint8_t, 8> request = {0x50, 0x53, 0, 0, 'N', 'E', 'P', 'O'};
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), 8);
    EXPECT_EQ(ReceiveAll(fd), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
    ::close(fd);
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686");
}

TEST_F(SignalInstanceTest, ServerDropsAShortRequestAndStaysUsable) {
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    const int fd = ConnectTo(SocketOf(runtime_, server.pid()));
    ASSERT_GE(fd, 0);
    // Half a request: the first number is complete, the second is missing.
    const std::uint8_t part[4] = {0x50, 0x53, 0, 0};
    ASSERT_EQ(::send(fd, part, sizeof part, 0), 4);
    // The connection stays open: the server gives up waiting for the rest.
    EXPECT_EQ(server.ReadLine(), "none");
    EXPECT_TRUE(ReceiveAll(fd).empty()) << "no answer to a short request";
    ::close(fd);

    // A full request afterwards shows that the timeout ended one connection and not the server.
    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686");
}

TEST_F(SignalInstanceTest, FailsWithoutAServerOfThatProcess) {
    EXPECT_FALSE(SignalInstance(::getpid(), kShow, 5000));
    // Neither 0 nor -1 is the id of a single process, and kill would take them as groups of
    // processes, so they must be turned down as targets.
    EXPECT_FALSE(SignalInstance(0, kShow, 5000));
    EXPECT_FALSE(SignalInstance(-1, kShow, 5000));

    // A killed server leaves its socket file behind with nobody listening.
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    const pid_t pid = server.pid();
    server.Stop(SIGKILL);
    // The file has to be there, or the failure below would only show that a missing socket is
    // handled.
    ASSERT_TRUE(fs::exists(SocketOf(runtime_, pid)));
    EXPECT_FALSE(SignalInstance(pid, kShow, 5000));
}

TEST_F(SignalInstanceTest, RefusesAServerListeningUnderAnotherProcessId) {
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    const fs::path own = SocketOf(runtime_, server.pid());
    const fs::path borrowed = SocketOf(runtime_, ::getpid());
    // A listening socket stays reachable after its file is renamed. The path now names the test's
    // process while the probe still listens, so the file name alone would lead to the wrong
    // process.
    fs::rename(own, borrowed);

    EXPECT_FALSE(SignalInstance(::getpid(), kShow, 5000));
    // The probe did see a connection, but it ended without a request: the client compares the
    // process ids before it sends.
    EXPECT_EQ(server.ReadLine(), "none") << "nothing was sent to it";

    // With the old name back the same server is reached, so the refusal was due to the process id
    // alone.
    fs::rename(borrowed, own);
    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
}

TEST_F(SignalInstanceTest, ServerIgnoresAPeerOfAnotherUser) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to connect as another user";
    }
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    const fs::path socket = SocketOf(runtime_, server.pid());
    // Open the way to the socket, as a careless setup might; the peer check must still hold.
    fs::permissions(runtime_.path(), fs::perms(0711));
    // Search permission on both folders and write permission on the socket let the other user
    // connect, which leaves the server's check of the peer as the one thing under test.
    fs::permissions(runtime_.instanceFolder(), fs::perms(0711));
    fs::permissions(socket, fs::perms(0666));

    const pid_t stranger = ::fork();
    ASSERT_GE(stranger, 0);
    if (stranger == 0) {
        // Group before user, since the right to change the group is lost with root. The exit codes
        // keep the outcomes apart: 2 for a failed change of user, 3 for no connection, 5 for an
        // answer received, 0 for a connection without an answer.
        if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0) {
            ::_exit(2);
        }
        const int fd = ConnectTo(socket);
        if (fd < 0) {
            ::_exit(3);
        }
        const std::array<std::uint8_t, 8> request = {0x50, 0x53, 0, 0, 'N', 'E', 'P', 'O'};
        // The server may already have closed the connection: a failed send is fine.
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        ::_exit(ReceiveAll(fd).empty() ? 0 : 5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(stranger, &status, 0), stranger);
    // A child ended by a signal has no exit status to compare.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the stranger got an answer or could not connect";
    EXPECT_EQ(server.ReadLine(), "none");
}

TEST_F(SignalInstanceTest, CarriesTheActivationTokenOfTheStart) {
    ChildProcess server(TESSARIN_INSTANCE_PROBE, {"serve", "1"});
    ASSERT_EQ(server.ReadLine(), "ready");
    ::setenv("XDG_ACTIVATION_TOKEN", "launcher-token-1", 1);
    // The probe was started before the variable was set, so the token it prints can only have come
    // with the request.
    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686 token launcher-token-1");
    ::setenv("XDG_ACTIVATION_TOKEN", std::string(256, 't').c_str(), 1);
    // A token of 256 characters is dropped while the request itself still arrives and is answered.
    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686") << "too long for the wire: left out";
    ::unsetenv("XDG_ACTIVATION_TOKEN");
    EXPECT_TRUE(SignalInstance(server.pid(), kShow, 5000));
    EXPECT_EQ(server.ReadLine(), "request 21328 1330660686");
}

}  // namespace
}  // namespace tessarin::testing
