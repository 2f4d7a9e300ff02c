/*
 * Tests the serial port against a pseudo-terminal instead of hardware: the test holds the master
 * end and plays the device, while the port opens the slave end through an environment variable
 * that stands for port 6. Bytes written to one end are read at the other, and the line settings
 * the port made are read back through the master. The text form of the settings is checked without
 * any device, and the line-based device channel is checked on an ordinary file.
 */
#include "platform/serial_port.h"

#include <gtest/gtest.h>

#include <chrono>

#include <asm/termios.h>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/device_channel.h"
#include "tests/support/temp_folder.h"

// Declared by hand because asm/termios.h, which brings termios2, clashes with the C library's own
// sys/ioctl.h.
extern "C" int ioctl(int fd, unsigned long request, ...) noexcept;

namespace qv::test {
namespace {

TEST(SerialSettingsText, ParsesTheControlsForm) {
    // Cases with an error code leave the other fields at their defaults, since the loop compares
    // settings only after a parse that returned 0.
    struct Case {
        const char* text;
        int rc;
        int baud = 0;
        char parity = 0;
        int dataBits = 0, stopBits = 0;
    } cases[] = {
        {"9600,N,8,1", 0, 9600, 'N', 8, 1},     {"115200,n,8,1", 0, 115200, 'N', 8, 1},
        {"14400,E,7,2", 0, 14400, 'E', 7, 2},   {"250000,O,8,1", 0, 250000, 'O', 8, 1},
        {"9600,N,9,1", kCommByteSizeInvalid},   {"9600,X,8,1", kCommInvalidPropertyValue},
        {"9600,N,8", kCommInvalidPropertyValue}, {"fast,N,8,1", kCommInvalidPropertyValue},
        {"9600,N,8,3", kCommInvalidPropertyValue}, {"9000000,N,8,1", kCommBaudUnsupported},
    };
    for (const auto& c : cases) {
        SerialSettings s;
        EXPECT_EQ(ParseSerialSettings(c.text, s), c.rc) << c.text;
        if (c.rc != 0) continue;
        EXPECT_EQ(s.baud, c.baud) << c.text;
        EXPECT_EQ(s.parity, c.parity) << c.text;
        EXPECT_EQ(s.dataBits, c.dataBits) << c.text;
        EXPECT_EQ(s.stopBits, c.stopBits) << c.text;
    }
}

// Gives each test a fresh pseudo-terminal pair, with QVKWN_COM6 naming the slave end, so that
// Open(6) reaches it.
class PtyPort : public ::testing::Test {
protected:
    void SetUp() override {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. The
        // slave can be opened only after unlockpt below.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        ASSERT_GE(master, 0);
        ASSERT_EQ(::grantpt(master), 0);
        ASSERT_EQ(::unlockpt(master), 0);
        char name[128];
        ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
        ::setenv("QVKWN_COM6", name, 1);
    }
    void TearDown() override {
        ::unsetenv("QVKWN_COM6");
        ::close(master);
    }
    // On Linux this request on the master answers with the slave's settings. termios2 holds the
    // rate as a plain number, so 250000 can be read although it has no B constant; -1 means the
    // request failed.
    int SlaveBaud() {
        termios2 t{};
        if (::ioctl(master, TCGETS2, &t) != 0) return -1;
        return static_cast<int>(t.c_ospeed);
    }
    int master = -1;
};

TEST_F(PtyPort, DeviceComesFromTheEnvironment) {
    EXPECT_EQ(SerialDevicePath(6), std::string(::getenv("QVKWN_COM6")));
    // Without a variable, port numbers count from 1 and device numbers from 0, so port 2 is ttyS1;
    // port 0 has no device and gives an empty path.
    EXPECT_EQ(SerialDevicePath(2), "/dev/ttyS1");
    EXPECT_EQ(SerialDevicePath(0), "");
}

TEST_F(PtyPort, OpenErrorsAreTheControlsNumbers) {
    auto port = CreateSystemSerialPort();
    EXPECT_EQ(port->Open(0), kCommInvalidPortNumber);
    ::setenv("QVKWN_COM9", "/nonexistent/tty", 1);
    EXPECT_EQ(port->Open(9), kCommInvalidPortNumber);
    ::unsetenv("QVKWN_COM9");
    EXPECT_EQ(port->Output("x"), kCommPortNotOpen);
    ASSERT_EQ(port->Open(6), 0);
    EXPECT_EQ(port->Open(6), kCommPortAlreadyOpen);
    auto other = CreateSystemSerialPort();
    // The device is held exclusively, even against another port object in the same process, until
    // Close lets it go.
    EXPECT_EQ(other->Open(6), kCommPortAlreadyOpen);
    port->Close();
    EXPECT_EQ(other->Open(6), 0);
}

TEST_F(PtyPort, BytesBothWaysAndSettingsChangeWithoutFlushing) {
    auto port = CreateSystemSerialPort();
    // Settings given before Open are kept and applied when the port opens, as the rate read next
    // shows.
    ASSERT_EQ(port->SetSettingsText("19200,N,8,1"), 0);
    ASSERT_EQ(port->Open(6), 0);
    EXPECT_EQ(SlaveBaud(), 19200);
    ASSERT_EQ(port->Output(std::string("\x81Q\x81S", 4)), 0);
    char buf[16];
    ASSERT_EQ(::read(master, buf, sizeof buf), 4);
    EXPECT_EQ(std::string(buf, 4), std::string("\x81Q\x81S", 4));

    ASSERT_EQ(::write(master, "abc\x81", 4), 4);
    EXPECT_TRUE(port->WaitForInput(1000));
    EXPECT_EQ(port->InBufferCount(), 4);
    ASSERT_EQ(port->SetSettingsText("250000,N,8,1"), 0);  // any rate, bytes kept
    EXPECT_EQ(SlaveBaud(), 250000);
    EXPECT_EQ(port->InBufferCount(), 4);
    std::string bytes;
    // The second argument is a limit: 2 of the 4 bytes come now, and the call without a limit
    // takes the remaining 2.
    ASSERT_EQ(port->Input(bytes, 2), 0);
    EXPECT_EQ(bytes, "ab");
    ASSERT_EQ(port->Input(bytes), 0);
    EXPECT_EQ(bytes, "c\x81");
    EXPECT_FALSE(port->WaitForInput(10));
    // Refused settings change nothing: the rate stays at 250000.
    EXPECT_EQ(port->SetSettingsText("9600,N,9,1"), kCommByteSizeInvalid);
    EXPECT_EQ(port->Settings().baud, 250000);
}

TEST_F(PtyPort, AWakeUpTakesInWhatHasArrivedAndTheCountStillSeesEverything) {
    auto port = CreateSystemSerialPort();
    ASSERT_EQ(port->Open(6), 0);
    EXPECT_FALSE(port->HasInput());
    ASSERT_EQ(::write(master, "abc", 3), 3);
    ASSERT_TRUE(port->WaitForInput(1000));
    EXPECT_TRUE(port->HasInput());
    // More arrives while the first bytes are held: the count has both.
    ASSERT_EQ(::write(master, "de", 2), 2);
    // Bytes may take a moment to cross the pseudo-terminal, so the count is polled for about a
    // second at most instead of being read once.
    for (int i = 0; i < 1000 && port->InBufferCount() < 5; ++i) ::usleep(1000);
    EXPECT_EQ(port->InBufferCount(), 5);
    std::string bytes;
    ASSERT_EQ(port->Input(bytes, 2), 0);
    EXPECT_EQ(bytes, "ab");
    EXPECT_EQ(port->InBufferCount(), 3);
    ASSERT_EQ(port->Input(bytes), 0);  // everything, held or not
    EXPECT_EQ(bytes, "cde");
    EXPECT_FALSE(port->HasInput());
    EXPECT_EQ(port->InBufferCount(), 0);
    ASSERT_EQ(port->Input(bytes, 8), 0);  // nothing there: no wait, no bytes
    EXPECT_EQ(bytes, "");

    // Held bytes go with the port when it closes.
    ASSERT_EQ(::write(master, "xyz", 3), 3);
    ASSERT_TRUE(port->WaitForInput(1000));
    port->Close();
    EXPECT_FALSE(port->HasInput());
    EXPECT_EQ(port->InBufferCount(), 0);
}

TEST_F(PtyPort, RawWhateverTheLastUserLeft) {
    // Another program left the line cooked: translations, flow control, echo,
    // case folding, mark/space parity and hardware handshake.
    char name[128];
    ASSERT_EQ(::ptsname_r(master, name, sizeof name), 0);
    // Kept open through the whole loop, so the slave side does not lose its last user between one
    // port's closing and the next one's opening.
    const int dirty = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(dirty, 0);
    termios2 t{};
    ASSERT_EQ(::ioctl(dirty, TCGETS2, &t), 0);
    t.c_iflag |= ICRNL | INLCR | IGNCR | ISTRIP | IUCLC | IXON | IXOFF | INPCK | PARMRK;
    t.c_oflag |= OPOST | ONLCR | OLCUC;
    t.c_lflag |= ECHO | ICANON | ISIG | IEXTEN;
    t.c_cflag |= CMSPAR | CRTSCTS;
    t.c_cflag &= ~static_cast<tcflag_t>(CLOCAL | CREAD);
    // With these values a blocking read would wait for five bytes; the port must set both to 0, so
    // that a read returns at once with whatever is there.
    t.c_cc[VMIN] = 5;
    t.c_cc[VTIME] = 10;
    ASSERT_EQ(::ioctl(dirty, TCSETS2, &t), 0);

    // A pseudo-terminal forces 8 bits without parity whatever is asked, so
    // only the rest of the line settings can be seen here.
    struct Case {
        const char* settings;
        bool twoStops;
    } cases[] = {
        {"9600,E,7,1", false},
        {"57600,O,8,2", true},
        {"14400,N,8,1", false},
    };
    for (const Case& c : cases) {
        auto port = CreateSystemSerialPort();
        ASSERT_EQ(port->SetSettingsText(c.settings), 0) << c.settings;
        ASSERT_EQ(port->Open(6), 0) << c.settings;
        termios2 now{};
        ASSERT_EQ(::ioctl(master, TCGETS2, &now), 0);
        EXPECT_EQ(now.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | IUCLC | IXON | IXOFF | INPCK | PARMRK), 0u)
            << c.settings;
        EXPECT_EQ(now.c_oflag & OPOST, 0u) << c.settings;
        EXPECT_EQ(now.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u) << c.settings;
        EXPECT_EQ(now.c_cflag & (CMSPAR | CRTSCTS), 0u) << c.settings;
        EXPECT_EQ(now.c_cflag & (CLOCAL | CREAD), CLOCAL | CREAD) << c.settings;
        EXPECT_EQ((now.c_cflag & CSTOPB) != 0, c.twoStops) << c.settings;
        EXPECT_EQ(now.c_cc[VMIN], 0) << c.settings;
        EXPECT_EQ(now.c_cc[VTIME], 0) << c.settings;

        // Every byte value crosses unchanged, both ways, and nothing echoes.
        std::string all;
        // The full range includes the bytes a cooked line would act on, such as CR, LF, XON, XOFF
        // and the interrupt character.
        for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
        ASSERT_EQ(::write(master, all.data(), all.size()), 256);
        std::string got, piece;
        // Input may arrive in several pieces. A lost byte ends the loop after a second without
        // input, and the comparison then fails.
        while (got.size() < all.size() && port->WaitForInput(1000)) {
            ASSERT_EQ(port->Input(piece), 0);
            got += piece;
        }
        EXPECT_EQ(got, all) << c.settings;
        ASSERT_EQ(port->Output(all), 0);
        std::string sent;
        char buf[512];
        // Echoed input would have reached the master ahead of the port's output, so comparing the
        // text read here also proves that echo is off.
        for (ssize_t n; sent.size() < all.size() && (n = ::read(master, buf, sizeof buf)) > 0;)
            sent.append(buf, static_cast<size_t>(n));
        EXPECT_EQ(sent, all) << c.settings;
    }
    ::close(dirty);
}

TEST_F(PtyPort, AHungUpLineWaitsOutItsTimeInsteadOfReturningAtOnce) {
    auto port = CreateSystemSerialPort();
    ASSERT_EQ(port->Open(6), 0);
    ::close(master);  // the other end is gone: the line reports a hang-up from now on
    // Puts a valid descriptor back in the fixture, because TearDown closes master again.
    master = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(port->WaitForInput(30));
    // A poll on a hung-up line returns immediately, so without this wait a caller looping on
    // WaitForInput would spin.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_EQ(port->InBufferCount(), 0);
}

TEST(DeviceChannelFile, OneLineEachWay) {
    TempFolder folder;
    const std::string path = folder.File("vxken");
    // Creating the channel does not need the file to exist; its absence shows up only at the first
    // read or write.
    auto channel = CreateSystemDeviceChannel(path);
    std::string line;
    EXPECT_EQ(channel->ReadLine(line), kDeviceErrFileNotFound);
    EXPECT_EQ(channel->WriteLine("k640"), kDeviceErrFileNotFound);  // a device is never created
    folder.Write("vxken", "old contents\r\n");
    ASSERT_EQ(channel->WriteLine("k640"), 0);
    // The shorter line replaces the old contents entirely and gains a CR LF, which ReadLine takes
    // off again.
    EXPECT_EQ(folder.Read("vxken"), "k640\r\n");
    ASSERT_EQ(channel->ReadLine(line), 0);
    EXPECT_EQ(line, "k640");
    folder.Write("vxken", "");
    // An empty file is told apart from a missing one by its own error number.
    EXPECT_EQ(channel->ReadLine(line), kDeviceErrPastEnd);
    ::setenv("QVKWN_VXKEN", path.c_str(), 1);
    EXPECT_EQ(DeviceChannelPath(), path);
    ::unsetenv("QVKWN_VXKEN");
    EXPECT_EQ(DeviceChannelPath(), "/dev/vxken");
}

}  // namespace
}  // namespace qv::test
