#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Serves `server` until the peer run on another thread has finished.
bool ServeWhile(InstanceServer& server, const std::function<void()>& peer, std::string* received) {
    std::atomic<bool> done{false};
    std::thread client([&] {
        peer();
        done = true;
    });
    bool served = false;
    while (!done) {
        if (server.ServeOne([received](const std::string& m) {
                *received = m;
                return 1;
            }))
            served = true;
        else
            usleep(2000);
    }
    client.join();
    return served;
}

std::optional<int32_t> Request(InstanceServer& server, const std::string& folder, const std::string& message,
                               std::string* received, bool* served = nullptr,
                               const std::string& name = kDefaultInstanceName) {
    std::optional<int32_t> reply;
    const bool ok =
        ServeWhile(server, [&] { reply = SendToRunningInstance(folder, message, 2000, name); }, received);
    if (served) *served = ok;
    return reply;
}

int RawPeer(const std::string& folder) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (folder + "/qvkwn.sock").c_str());
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

TEST(SingleInstance, OneServesTheOtherIsSecond) {
    TempFolder folder(false);
    InstanceServer first;
    ASSERT_EQ(first.Claim(folder.Path()), InstanceServer::Role::First);
    struct stat st {};
    ASSERT_EQ(::stat((folder.Path() + "/qvkwn.sock").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    InstanceServer second;
    EXPECT_EQ(second.Claim(folder.Path()), InstanceServer::Role::Second);

    std::string received;
    EXPECT_EQ(Request(first, folder.Path(), std::string("\x03\0\0\0/a\0", 7), &received), 1);
    EXPECT_EQ(received, std::string("\x03\0\0\0/a\0", 7));
}

TEST(SingleInstance, EachProgramFolderIsAnInstanceOfItsOwn) {
    TempFolder runtime(false), home(false), otherHome(false);
    const std::string name = InstanceName(home.Path());
    const std::string otherName = InstanceName(otherHome.Path());
    ASSERT_NE(name, otherName);
    // The same folder by another spelling is the same instance.
    EXPECT_EQ(InstanceName(home.Path() + "/."), name);
    EXPECT_EQ(InstanceName(home.Path() + "/../" + home.Path().substr(home.Path().rfind('/') + 1)), name);
    // A short name of file-name characters whatever the path holds.
    for (const std::string& path : {name, InstanceName("/tmp/caf\xc3\xa9 d\"x\"/../\n*"), InstanceName("")}) {
        EXPECT_EQ(path.size(), std::string("qvkwn-").size() + 16) << path;
        EXPECT_EQ(path.find_first_not_of("qvkwn-0123456789abcdef"), std::string::npos) << path;
    }

    InstanceServer first(name);
    ASSERT_EQ(first.Claim(runtime.Path()), InstanceServer::Role::First);
    InstanceServer sameFolder(name), otherFolder(otherName);
    EXPECT_EQ(sameFolder.Claim(runtime.Path()), InstanceServer::Role::Second);
    EXPECT_EQ(otherFolder.Claim(runtime.Path()), InstanceServer::Role::First);

    // A hand-over reaches the instance of its own folder only.
    std::string received, otherReceived;
    EXPECT_EQ(Request(first, runtime.Path(), "/mine", &received, nullptr, name), 1);
    EXPECT_EQ(received, "/mine");
    EXPECT_FALSE(otherFolder.ServeOne([&](const std::string& m) {
        otherReceived = m;
        return 1;
    }));
    EXPECT_EQ(otherReceived, "");
}

TEST(SingleInstance, AStaleSocketIsReplaced) {
    TempFolder folder(false);
    {
        InstanceServer gone;
        ASSERT_EQ(gone.Claim(folder.Path()), InstanceServer::Role::First);
    }
    // An instance that died left its socket file behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder.Path() + "/qvkwn.sock";
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    InstanceServer next;
    ASSERT_EQ(next.Claim(folder.Path()), InstanceServer::Role::First);
    std::string received;
    EXPECT_EQ(Request(next, folder.Path(), "/b", &received), 1);
}

TEST(SingleInstance, AnotherUserAndOversizedMessagesAreNotHeard) {
    TempFolder folder(false);
    InstanceServer server;
    ASSERT_EQ(server.Claim(folder.Path()), InstanceServer::Role::First);

    std::string received;
    server.SetAllowedUser(::geteuid() + 1);  // as if the peer were someone else
    bool served = true;
    // The refusal (0) may cross the request on the wire: a peer whose write
    // comes after the server has already answered and closed gets no reply at
    // all. Either way nothing is handed over.
    const std::optional<int32_t> reply = Request(server, folder.Path(), "/c", &received, &served);
    EXPECT_TRUE(!reply.has_value() || *reply == 0);
    EXPECT_FALSE(served);
    EXPECT_EQ(received, "");

    server.SetAllowedUser(::geteuid());
    // The client refuses to send it; a raw peer that announces too much is answered 0.
    EXPECT_EQ(SendToRunningInstance(folder.Path(), std::string(kInstanceMessageLimit + 1, 'x'), 200), std::nullopt);
    ServeWhile(
        server,
        [&] {
            const int fd = RawPeer(folder.Path());
            const char header[4] = {0, 0, 1, 0};  // 65536 bytes announced
            ::send(fd, header, 4, MSG_NOSIGNAL);
            char reply[4] = {1, 1, 1, 1};
            EXPECT_EQ(::recv(fd, reply, 4, MSG_WAITALL), 4);
            EXPECT_EQ(std::string(reply, 4), std::string(4, '\0'));
            ::close(fd);
        },
        &received);
    EXPECT_EQ(received, "");

    // A peer that says nothing is given up at the deadline.
    const int fd = RawPeer(folder.Path());
    EXPECT_FALSE(server.ServeOne([&](const std::string&) { return 1; }, 100));
    ::close(fd);
}

TEST(SingleInstance, AnInstanceThatCannotServeGivesTheLockBack) {
    TempFolder folder(false);
    // Something that is no socket and cannot be removed stands in the socket's place.
    ::mkdir((folder.Path() + "/qvkwn.sock").c_str(), 0700);
    ::mkdir((folder.Path() + "/qvkwn.sock/x").c_str(), 0700);
    InstanceServer first;
    std::string error;
    EXPECT_EQ(first.Claim(folder.Path(), &error), InstanceServer::Role::Failed);
    EXPECT_FALSE(error.empty());
    // A later start is not sent to an instance that cannot answer.
    InstanceServer later;
    EXPECT_NE(later.Claim(folder.Path()), InstanceServer::Role::Second);
}

TEST(SingleInstance, AFolderThatIsNotPrivateIsNotUsed) {
    TempFolder folder(false);
    ::setenv("TMPDIR", folder.Path().c_str(), 1);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string own = InstanceFolder();
    EXPECT_EQ(own, folder.Path() + "/qvkwn-" + std::to_string(::geteuid()));
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(InstanceFolder(), "");
    ::chmod(own.c_str(), 0700);
    if (runtime) ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace qv::test
