// Opening and closing a port on a pseudo-terminal.
#include "tests/siolink/siolink_pty.h"

namespace siolink::test {
namespace {

TEST_F(SiolinkPty, OpensRawAt19200EightBitsOneStopNoFlowControl) {
    ASSERT_EQ(SioReset(kPort, 2048, 2048), 0);
    termios2 t = Line();
    EXPECT_EQ(t.c_ospeed, 19200u);
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    // The descriptor does not leak into programs the caller starts.
    EXPECT_NE(::fcntl(AnyRecord(kPort)->Fd(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(SiolinkPty, ASecondOpenIsRefusedAndTheFirstConnectionKeepsWorking) {
    ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    EXPECT_EQ(SioReset(kPort, 1024, 1024), -103);
    EXPECT_EQ(SioPuts(kPort, "\x81Q", 2), 2);
    EXPECT_EQ(DeviceReceives(2), "\x81Q");
    EXPECT_EQ(SioDone(kPort), 1);
    EXPECT_EQ(SioDone(kPort), -3);
    // Closed for good: the device can be opened again.
    EXPECT_EQ(SioReset(kPort, 1024, 1024), 0);
}

TEST_F(SiolinkPty, AnOpenThatFailsLeavesThePortClosed) {
    ::setenv("QVKWN_COM3", "/nonexistent/tty", 1);
    EXPECT_EQ(SioReset(kPort, 1024, 1024), -103);
    EXPECT_EQ(SioGetc(kPort), -3);
    ::setenv("QVKWN_COM3", "/dev/null", 1);  // opens, but is no terminal
    EXPECT_EQ(SioReset(kPort, 1024, 1024), -103);
    EXPECT_EQ(SioGetc(kPort), -3);
}

TEST_F(SiolinkPty, ThePortIsHeldExclusively) {
    ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    // Another user of the same device (here the program's own serial port
    // on the same name) cannot open it while the library holds it.
    auto other = qv::CreateSystemSerialPort();
    EXPECT_NE(other->Open(3), 0);
    ASSERT_EQ(SioDone(kPort), 1);
    EXPECT_EQ(other->Open(3), 0);
}

}  // namespace
}  // namespace siolink::test
