// The Serial Spindle page's detection: every baud rate and framing of the
// page's lists tried on the chosen port until the selected drive answers.
#include <string>

#include "app/config/product.h"
#include "app/config/state.h"
#include "app/machine/drive_state.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/params/param_dialog.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/serial_port.h"

namespace qv {

namespace {

// The port cannot be opened at all: trying more settings on it is useless.
bool PortMissing() { return gDrives.SpindleErrorCode == kCommInvalidPortNumber; }

// The quiet-errors switch for the length of a scan, put back however it ends.
class QuietErrors {
public:
    // The former value is read before -1 is written over it. The destructor writes that value back
    // on whatever path the scope is left, so a scan started with errors already quiet leaves them
    // quiet.
    QuietErrors() : before_(brSpindleErrorsQuiet()) { brSpindleQuietErrors(-1); }
    ~QuietErrors() { brSpindleQuietErrors(before_); }
    // A copy would write the old value back when it died, switching the errors on in the middle of
    // a scan.
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int16_t before_;
};

std::string KeepQuestion(bool brisano, const std::string& baud, const std::string& framing) {
    if (brisano)
        return "The detection process determined the Brisano 100 settings to be:\r\n\r\n       Baud Rate = " + baud +
               "\r\n       Comm Settings = " + framing + "\r\n\r\nWould you like to keep these settings ?";
    return "The detection process determined the Teco 7300CV settings to be:\r\n\r\n  Baud Rate = " + baud +
           "  Comm Settings = " + framing + "\r\n\r\nWould you like to keep these settings ?";
}

}  // namespace

// Goes through the framings of one baud rate before the next rate. Yes to a working pair stores it
// and leaves the link open, No closes the link and goes on with the next framing, and any other
// answer closes it and ends the scan.
void MachParamDialog::cmdGetSpindleCommSettings_Click() {
    MachineParameterSet& p = gParams;
    MachineState& m = gMachine;
    SetMousePointer(vbHourglass);
    // Stays in force to the end of the method, so it also covers the closing of rejected links.
    const QuietErrors quiet;
    waitShown = true;
    c("lblWait").visible = true;
    enabled = false;
    // The wait label and the disabled state are set before events are pumped, so events handled
    // there already meet a dialog that is marked as disabled.
    Changed();
    const int16_t port = static_cast<int16_t>(vb::Val(c("lst2COMPort").text));
    PumpEvents();

    // With neither option selected both flags are false: the loop ends at its first baud rate, no
    // port is touched and the failure message follows.
    const bool brisano = Selected("optBR100");
    const bool teco = !brisano && Selected("opt7300CV");
    enum { Failed, Kept, Cancelled } outcome = Failed;
    // Copies, so the loops do not depend on the controls' own lists while message boxes are open.
    const std::vector<std::string> bauds = c("cmbSpindleBaud").items;
    const std::vector<std::string> framings = c("cmbSpindleSettings").items;
    for (const std::string& baud : bauds) {
        // The break after an answer leaves only the framing loop; this test ends the baud loop as
        // well.
        if (outcome != Failed || (!brisano && !teco)) break;
        bool stop = false;
        for (const std::string& framing : framings) {
            bool up = false;
            if (brisano) {
                brCloseSpindlePort();
                // The drive routine gets copies made for this one try, so the question and the
                // stored settings use the list's own text whatever happens to them.
                std::string triedBaud = baud, triedFraming = framing;
                m.BrisanoConnected = static_cast<int16_t>(brInitComm(MSComm2(), port, triedBaud, triedFraming));
                up = m.BrisanoConnected == 1;
            } else {
                m.TecoConnected = 0;
                Teco7300_CloseComm();
                std::string triedBaud = baud, triedFraming = framing;
                m.TecoConnected = Teco7300_InitComm(MSComm2(), port, triedBaud, triedFraming);
                // The Teco counts as connected on any value but 0, the Brisano on exactly 1.
                up = m.TecoConnected != 0;
            }
            if (!up) {
                // Any other failure only means that this pair did not answer, so the next framing
                // is tried.
                if (PortMissing()) {
                    stop = true;
                    break;
                }
                continue;
            }
            const int answer = MsgBox(KeepQuestion(brisano, baud, framing), vbYesNoCancel + vbQuestion,
                                      "Detection Successful");
            if (answer == vbYes) {
                if (brisano) {
                    p.BrisanoSelected = 1;
                    p.TecoSelected = 0;
                    m.TecoConnected = 0;
                } else {
                    p.TecoSelected = -1;
                    p.BrisanoSelected = 0;
                    m.BrisanoConnected = 0;
                }
                c("cmbSpindleBaud").text = baud;
                c("cmbSpindleSettings").text = framing;
                p.SpindleBaud = baud;
                p.SpindleSettings = framing;
                outcome = Kept;
                break;
            }
            // A rejected or cancelled setting leaves no link open behind it.
            if (brisano) {
                m.BrisanoConnected = 0;
                brCloseSpindlePort();
            } else {
                m.TecoConnected = 0;
                Teco7300_CloseComm();
            }
            if (answer != vbNo) {
                outcome = Cancelled;
                break;
            }
        }
        if (stop) break;
    }
    if (outcome == Failed)
        MsgBox("The detection could not determine the Serial Spindle settings.", vbInformation,
               "Detection Not Successful");
    if (Selected("opt7300CV") && m.TecoConnected != 0 && p.TecoSelected != 0) c("cmdWriteVFDSettings").enabled = true;
    waitShown = false;
    c("lblWait").visible = false;
    enabled = true;
    SetMousePointer(vbDefault);
    Changed();
}

void MachParamDialog::cmdWriteVFDSettings_Click() {
    // Both are needed: the selection belongs to the parameter set and the link to the machine
    // state, so a set can name the Teco while no link is up.
    if (gParams.TecoSelected == 0 || gMachine.TecoConnected == 0) {
        MsgBox("Teco 7300 is not yet connected.\r\n\r\nPress \"Get Settings\" to connect.", vbExclamation, kAppTitle);
        return;
    }
    SetMousePointer(vbHourglass);
    Teco7300_WriteDefaultSettings("QZ Mill.CV7");
    SetMousePointer(vbDefault);
}

}  // namespace qv
