// The spindle links against peers on real pseudo-terminals: libmodbus (a
// Modbus implementation we did not write) as the TECO drive's slave for our
// master and as a master for our TECO simulator, and our Brisano simulator
// behind the program's own terminal port.
#include <gtest/gtest.h>
#include <modbus/modbus.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/config/state.h"
#include "app/machine/brisano_drive.h"
#include "app/machine/drive_state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "platform/devices.h"
#include "platform/serial_port.h"
#include "sim/brisano_drive.h"
#include "sim/device_pty.h"
#include "sim/pty_bridge.h"
#include "sim/teco_drive.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Must match the number in QVKWN_COM7, the variable that PointPortAt sets to lead this port to a
// pseudo-terminal.
constexpr int kPort = 7;

using Writes = std::vector<std::pair<int, int>>;

// libmodbus as the drive: an RTU slave (address 1) with the drive's limit
// and base frequency, recording every register written.
class ModbusSlave {
public:
    ModbusSlave(const std::string& path, int ignoreFirst) : ignore_(ignoreFirst) {
        ctx_ = modbus_new_rtu(path.c_str(), 9600, 'N', 8, 1);
        // Only holding registers are mapped, 0x000 to 0x1FF, which covers the registers the tests
        // use.
        map_ = modbus_mapping_new(0, 0, 0x200, 0);
        // The limit is held in hundredths of a hertz and the base frequency in tenths: 12000 is
        // read back as 120 Hz and 600 as 60 Hz.
        map_->tab_registers[0x0018] = 12000;
        map_->tab_registers[0x0005] = 600;
        modbus_set_slave(ctx_, 1);
        ok_ = ctx_ && map_ && modbus_connect(ctx_) == 0;
        // Waiting for a request ends after 50 ms, so the serving thread gets to see the stop flag
        // even when the master is silent.
        modbus_set_indication_timeout(ctx_, 0, 50000);
        if (ok_) thread_ = std::thread([this] { Serve(); });
    }
    ~ModbusSlave() {
        // The thread has to be joined before the context and the mapping are freed, because it
        // uses both until it ends.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (ctx_) {
            modbus_close(ctx_);
            modbus_free(ctx_);
        }
        if (map_) modbus_mapping_free(map_);
    }
    bool Ok() const { return ok_; }
    // Requests for this register get this exception code.
    void Refuse(int reg, int code) {
        std::lock_guard<std::mutex> lock(mutex_);
        refuse_ = {reg, code};
    }
    Writes TakeWrites() {
        std::lock_guard<std::mutex> lock(mutex_);
        // Moving the list out leaves it empty, so each call returns just the writes since the one
        // before.
        return std::move(writes_);
    }

private:
    void Serve() {
        uint8_t req[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!stop_) {
            // Zero or less means that there is no request to answer, a timeout included; the loop
            // then looks at the stop flag again. The mutex is not held during this wait, so the
            // test can call Refuse or TakeWrites meanwhile.
            const int n = modbus_receive(ctx_, req);
            if (n <= 0) continue;
            std::lock_guard<std::mutex> lock(mutex_);
            if (ignore_ > 0) {
                --ignore_;
                continue;
            }
            // In an RTU request byte 1 is the function, bytes 2 and 3 the register and bytes 4 and
            // 5 the value, high byte first: 0x04 0xB0 is 1200.
            const int reg = req[2] << 8 | req[3];
            // The initial -1 matches no register, so nothing is refused until Refuse is called. A
            // refused write is neither recorded nor stored.
            if (reg == refuse_.first) {
                modbus_reply_exception(ctx_, req, static_cast<unsigned>(refuse_.second));
                continue;
            }
            // Function 6 writes a single register. The write is recorded before the reply goes
            // out, so a master that has its reply will find it in the list.
            if (req[1] == 6) writes_.emplace_back(reg, req[4] << 8 | req[5]);
            modbus_reply(ctx_, req, n, map_);
        }
    }

    modbus_t* ctx_ = nullptr;
    modbus_mapping_t* map_ = nullptr;
    bool ok_ = false;
    int ignore_ = 0;
    std::pair<int, int> refuse_{-1, 0};
    std::mutex mutex_;
    Writes writes_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Uses the system's own serial port and no test clock, so timeouts here take real time.
class DrivePeers : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        previous_ = gDevices.MSComm2;
        port_ = CreateSystemSerialPort();
        gDevices.MSComm2 = port_.get();
        gParams.GearRPM = 1200;
        gParams.TecoSelected = -1;
    }
    void TearDown() override {
        // Closed while the port is still installed and the far end still exists; the cable and the
        // slave go later, with the fixture's members.
        if (port_->IsOpen()) port_->Close();
        gDevices.MSComm2 = previous_;
        unsetenv("QVKWN_COM7");
        ResetProgramState();
    }
    void PointPortAt(const std::string& path) { setenv("QVKWN_COM7", path.c_str(), 1); }
    // A libmodbus slave as the drive at the far end of a pseudo-terminal
    // cable, our port pointed at its near end; it leaves its first `ignored`
    // requests unanswered. None when the cable or the slave did not start.
    ModbusSlave* SlaveOnCable(int ignored = 0) {
        // The old slave goes first, as its thread still works on the cable that the next line
        // replaces.
        slave_.reset();
        cable_ = std::make_unique<sim::PtyBridge>();
        std::string error;
        if (!cable_->Start(&error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        slave_ = std::make_unique<ModbusSlave>(cable_->PathB(), ignored);
        if (!slave_->Ok()) return nullptr;
        PointPortAt(cable_->PathA());
        return slave_.get();
    }
    int16_t ConnectTeco(const std::string& baud = "9600") {
        std::string b = baud, s = "N,8,1";
        // For this drive -1 means connected and 0 means failed, unlike the Brisano link, where
        // success is 1.
        gMachine.TecoConnected = Teco7300_InitComm(MSComm2(), kPort, b, s);
        return gMachine.TecoConnected;
    }

    RecordingScreen screen;
    std::unique_ptr<SerialPort> port_;
    std::unique_ptr<sim::PtyBridge> cable_;
    std::unique_ptr<ModbusSlave> slave_;  // goes before its cable

private:
    SerialPort* previous_ = nullptr;
};

TEST_F(DrivePeers, OurMasterSetsUpALibmodbusSlaveAndRestoresItOnClose) {
    ModbusSlave* const slave = SlaveOnCable();
    ASSERT_NE(slave, nullptr);
    ASSERT_EQ(ConnectTeco(), -1);
    // The list is compared in order, so the sequence of the setup writes is part of the check.
    EXPECT_EQ(slave->TakeWrites(), (Writes{{0x0009, 2}, {0x000F, 4}, {0x0101, 8}, {0x0033, 1200}}));
    EXPECT_EQ(gDrives.TecoHzLimit, 120);
    EXPECT_EQ(gDrives.TecoBaseFreq, 60);

    Teco7300_SetSpeed(1200, 0);
    EXPECT_EQ(slave->TakeWrites(), (Writes{{0x0102, 6002}}));
    // The library's name stands for exception code 3, the number shown in the message below.
    slave->Refuse(0x0102, MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE);
    Teco7300_SetSpeed(600, 0);
    const auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Teco 7300CV Error");
    EXPECT_EQ(boxes[0].text, "Function: Write\r\n\r\nUnknown Error #3");

    EXPECT_EQ(Teco7300_CloseComm(), 0);
    // The refused speed is not in the list. The close writes the first two setup registers again,
    // with 0 and 1, and leaves the other two alone.
    EXPECT_EQ(slave->TakeWrites(), (Writes{{0x0009, 0}, {0x000F, 1}}));
}

// The TECO's default parameter file as the program ships it, in a program
// folder as run.sh leaves it: our master writes each parameter into
// libmodbus as the drive, in the file's order, and shows nothing.
TEST_F(DrivePeers, TheShippedDefaultParametersReachALibmodbusSlave) {
    TempFolder folder;
    std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/../examples/QZ Mill.CV7", folder.File("QZ Mill.CV7"));
    ModbusSlave* const slave = SlaveOnCable();
    ASSERT_NE(slave, nullptr);
    ASSERT_EQ(ConnectTeco(), -1);
    // Throws away the writes of the connection, so that the list below holds the file's parameters
    // only.
    slave->TakeWrites();
    Teco7300_WriteDefaultSettings("QZ Mill.CV7");
    // The slave starts with these same two values, so it is the recorded writes that prove the
    // transfer, not the register contents.
    EXPECT_EQ(slave->TakeWrites(), (Writes{{0x0005, 600}, {0x0018, 12000}}));
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    Teco7300_CloseComm();
}

TEST_F(DrivePeers, OnlyTheRecommendedSettingsTryThreeTimes) {
    brSpindleQuietErrors(-1);
    const struct {
        const char* baud;
        int ignored;
        int16_t result;
    } cases[] = {{"9600", 2, -1}, {"19200", 1, 0}};
    for (const auto& c : cases) {
        ASSERT_NE(SlaveOnCable(c.ignored), nullptr);
        EXPECT_EQ(ConnectTeco(c.baud), c.result) << c.baud;
        Teco7300_CloseComm();
    }
}

TEST_F(DrivePeers, ALibmodbusMasterDrivesOurTecoSimulator) {
    sim::TecoDrive drive;
    sim::DevicePty pty(drive);
    std::string error;
    ASSERT_TRUE(pty.Start(&error)) << error;
    modbus_t* ctx = modbus_new_rtu(pty.SlavePath().c_str(), 9600, 'N', 8, 1);
    ASSERT_NE(ctx, nullptr);
    modbus_set_slave(ctx, 1);
    ASSERT_EQ(modbus_connect(ctx), 0);
    uint16_t v = 0;
    EXPECT_EQ(modbus_read_registers(ctx, 0x0018, 1, &v), 1);
    EXPECT_EQ(v, 12000);
    // The speed is set before the run command in the next write; the two reads after it check the
    // running bit and the output frequency.
    EXPECT_EQ(modbus_write_register(ctx, 0x0102, 3000), 1);
    EXPECT_EQ(modbus_write_register(ctx, 0x0101, 9), 1);
    EXPECT_EQ(modbus_read_registers(ctx, 0x0120, 1, &v), 1);
    EXPECT_EQ(v & 1, 1) << "running";
    EXPECT_EQ(modbus_read_registers(ctx, 0x0124, 1, &v), 1);
    EXPECT_EQ(v, 3000) << "the output frequency follows the command";
    {
        // The simulator answers on its own thread, so its state is changed under the lock. The
        // block ends before the next request, which could not be answered while the lock is held.
        std::lock_guard<std::mutex> lock(pty.Mutex());
        drive.RefuseRegister(0x0102, 0x54);
    }
    errno = 0;
    EXPECT_EQ(modbus_write_register(ctx, 0x0102, 1), -1);
    EXPECT_EQ(errno, EMBBADEXC) << "the drive's own code is beyond what the library names";
    modbus_close(ctx);
    modbus_free(ctx);
}

TEST_F(DrivePeers, OurBrisanoSimulatorAnswersTheProgramsPortOnAPseudoTerminal) {
    sim::BrisanoDrive drive;
    sim::DevicePty pty(drive);
    std::string error;
    ASSERT_TRUE(pty.Start(&error)) << error;
    PointPortAt(pty.SlavePath());
    gParams.BrisanoSelected = 1;
    std::string baud = "9600", parity = "N";
    ASSERT_EQ(brInitComm(MSComm2(), kPort, baud, parity), 1);
    gMachine.BrisanoConnected = 1;
    // 1500 RPM at 1200 per 60 Hz is 75.00 Hz. The start that follows does not wait and leaves this
    // speed in the register, as the check of register 25 shows.
    brSetSpindleSpeed(1500, 0);
    brSpindleControl(1, 0);
    brCloseSpindleDrive();
    // The disconnect awaits no reply: give the simulator's thread its turn.
    for (int i = 0; i < 200; ++i) {
        {
            // The lock is released before each sleep so the simulator's thread can take the
            // disconnect. The loop gives up after 200 rounds of 10 ms, about two seconds, and the
            // checks below then report it.
            std::lock_guard<std::mutex> lock(pty.Mutex());
            if (!drive.Connected()) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Held for the remaining checks. It is declared after the terminal, so it is released before
    // the terminal is destroyed.
    std::lock_guard<std::mutex> lock(pty.Mutex());
    EXPECT_EQ(drive.Registers().at(25), "  7500");
    EXPECT_FALSE(drive.Connected()) << "disconnected at the close";
    EXPECT_EQ(drive.Requests().back(), "::01?1CLC00FD");
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

}  // namespace
}  // namespace qv::test
