// A serial spindle drive after the toolbar's Stop, in the real main window
// against the in-process board and the simulated Brisano and TECO drives on
// the spindle port: a block read ahead into the contour buffer never gets
// its speed to the drive once the run has stopped, and Continue finishes the
// stopped block at the speed in force for it, then goes on at the later
// block's speed.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/machine/drive_state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "sim/brisano_drive.h"
#include "sim/teco_drive.h"
#include "tests/support/spindle_port_drive.h"
#include "tests/support/wire_checks.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// S-3000 starts the spindle without waiting for its speed; G01 X0.5 takes
// 3 s at F100 and is stopped half-way, while the decoder holds the block
// after it, a new speed (and a spindle code).
std::vector<std::string> SpeedProgram(const std::string& readAhead) {
    return {"G90 G70", "S-3000", "M03", "G01 X0.5 F100", readAhead, "G01 X0 F100", "M05", "M02"};
}

enum class Drive { Brisano, Teco };

struct SpeedStop {
    const char* name;
    Drive drive;
    bool contouring;
    const char* readAhead;
    // The drive's commanded frequency at 3000 and at 9000 RPM (18000 RPM
    // at the base frequency), as its register holds it.
    std::string at3000, at9000;
};

void PrintTo(const SpeedStop& c, std::ostream* os) { *os << c.name; }

class SpeedAfterStop : public MachineWindow, public ::testing::WithParamInterface<SpeedStop> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        spindlePort.emplace();
        gParams.GearRPM = 18000;
        const bool brisano = GetParam().drive == Drive::Brisano;
        gParams.BrisanoSelected = brisano ? 1 : 0;
        gParams.TecoSelected = brisano ? 0 : -1;
        if (brisano) spindlePort->Wire(brisanoDrive);
        else spindlePort->Wire(tecoDrive);
        // What the drive is told to run at when the board executes each
        // command.
        board.SetCommandSink([this](const std::string& c) {
            wire.push_back(c);
            speedAt.push_back(Commanded());
            requestsAt.push_back(SpeedRequests());
            runsAt.push_back(Runs());
        });
    }
    void TearDown() override {
        spindlePort.reset();
        MachineWindow::TearDown();
    }
    std::string Commanded() const {
        if (GetParam().drive == Drive::Brisano) {
            const auto r = brisanoDrive.Registers().find(25);
            return r == brisanoDrive.Registers().end() ? std::string() : r->second;
        }
        return std::to_string(tecoDrive.Register(0x0102));
    }
    // The speed requests the drive has had.
    size_t SpeedRequests() const {
        size_t n = 0;
        if (GetParam().drive == Drive::Brisano) {
            for (const std::string& r : brisanoDrive.Requests()) n += r.find("FVW") != std::string::npos;
        } else {
            for (const auto& w : tecoDrive.Writes()) n += w.first == 0x0102;
        }
        return n;
    }

    // How often the drive has been told to run, either way.
    size_t Runs() const {
        size_t n = 0;
        if (GetParam().drive == Drive::Brisano) {
            for (const std::string& r : brisanoDrive.Requests()) n += r.find("CLC10") != std::string::npos;
        } else {
            for (const auto& w : tecoDrive.Writes()) n += w.first == 0x0101 && w.second != kTecoStop;
        }
        return n;
    }
    static constexpr uint16_t kTecoStop = 8;

    sim::BrisanoDrive brisanoDrive;
    sim::TecoDrive tecoDrive;
    std::vector<std::string> speedAt;
    std::vector<size_t> requestsAt;
    std::vector<size_t> runsAt;
    std::optional<SpindlePortDrive> spindlePort;
};

TEST_P(SpeedAfterStop, ContinueFinishesTheStoppedBlockAtItsOwnSpeed) {
    const SpeedStop& c = GetParam();
    ASSERT_TRUE(c.drive == Drive::Brisano ? gMachine.BrisanoConnected == 1 : gMachine.TecoConnected != 0);
    // OK to the caution that the drive may start and stop by itself.
    dialogs.Answer(vbOK);
    RunAndStopAfter(SpeedProgram(c.readAhead), c.contouring, 1.5);
    if (HasFatalFailure()) return;
    // The board's stop: the first after the run's first move.
    size_t stop = 0;
    while (stop < wire.size() && !(wire[stop].size() > 1 && wire[stop][0] == 'M')) ++stop;
    while (stop < wire.size() && wire[stop] != "Q") ++stop;
    ASSERT_LT(stop, wire.size()) << "the board was stopped";
    EXPECT_EQ(SpeedRequests(), requestsAt[stop]) << "a later block's speed reached the drive after the stop";
    EXPECT_EQ(Runs(), runsAt[stop]) << "the drive was run again after the stop";
    ExpectNoMoveAndNothingSwitchedOn(wire, stop);
    EXPECT_EQ(Commanded(), c.at3000);
    EXPECT_EQ(gDrives.LastSpindleRPM, 3000);

    const int32_t x = XYZ()[0];
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 1000);
    const size_t from = wire.size();
    Choose("mnuRunCont");
    // The rest of G01 X0.5, then G01 X0 once S9000 is in force.
    std::vector<std::string> moves;
    std::vector<std::string> speeds;
    for (size_t i = from; i < wire.size(); ++i) {
        if (wire[i].empty() || wire[i][0] != 'M') continue;
        moves.push_back(wire[i]);
        speeds.push_back(speedAt[i]);
    }
    EXPECT_EQ(moves, (std::vector<std::string>{"M" + std::to_string(1000 - x) + ",0,0,0", "M-1000,0,0,0"}));
    EXPECT_EQ(speeds, (std::vector<std::string>{c.at3000, c.at9000}));
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, SpeedAfterStop,
    ::testing::Values(SpeedStop{"BrisanoContoured", Drive::Brisano, true, "S9000", "  1000", "  3000"},
                      SpeedStop{"BrisanoUncontoured", Drive::Brisano, false, "S9000", "  1000", "  3000"},
                      SpeedStop{"TecoContoured", Drive::Teco, true, "S9000", "1000", "3000"},
                      SpeedStop{"TecoUncontoured", Drive::Teco, false, "S9000", "1000", "3000"},
                      // The block's M04 is not done either: neither the drive
                      // nor output 5 runs the spindle in reverse after the stop.
                      SpeedStop{"BrisanoWithASpindleCode", Drive::Brisano, true, "S9000 M04", "  1000", "  3000"},
                      SpeedStop{"TecoWithASpindleCode", Drive::Teco, true, "S9000 M04", "1000", "3000"}),
    [](const ::testing::TestParamInfo<SpeedStop>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::test
