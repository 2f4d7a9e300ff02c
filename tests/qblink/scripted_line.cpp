/*
 * Stands in for the serial port in memory, so that the library can be tested without a device. The
 * constructor resets the library state and installs a table of plain functions, which forward to
 * the one live line through g_line; the destructor takes both away. Bytes queued by Arrive become
 * readable once their time on the NowMs clock has come, while writes are recorded and passed to
 * any attached boards, whose output is queued as arriving bytes. Preset failure fields and hooks
 * let a test change the outcome of a call.
 */
#include "tests/qblink/scripted_line.h"

#include "libs/qblink/library_state.h"
#include "libs/qblink/timing.h"

namespace qblink::test {

namespace {
// The table's functions get no context argument, so they find their line here. They don't check
// for null, and only one line may live at a time.
ScriptedLine* g_line = nullptr;
}  // namespace

// Codes 0 to 9 index the table, so 7 gives 38400; any other value is taken as the rate itself.
int RateOfCode(int32_t code) {
    static const int rates[] = {110, 300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
    return code >= 0 && code <= 9 ? rates[code] : code;
}

// The nine functions, forwarding to the installed line.
struct ScriptedSio {
    static int32_t Reset(int32_t p, int32_t rx, int32_t tx) {
        ScriptedLine& l = *g_line;
        l.calls.push_back("Reset " + std::to_string(p) + " " + std::to_string(rx) + " " + std::to_string(tx));
        if (p < 0 || p > 8) return -1;
        if (l.open) return -103;
        if (l.failOpen) return l.failOpen;
        l.open = true;
        return 0;
    }
    static int32_t Done(int32_t p) {
        ScriptedLine& l = *g_line;
        l.calls.push_back("Done " + std::to_string(p));
        if (int32_t c = l.Check(p)) return c;
        l.open = false;
        return 1;
    }
    static int32_t Baud(int32_t p, uint32_t code) {
        ScriptedLine& l = *g_line;
        l.calls.push_back("Baud " + std::to_string(code));
        l.baudTimesMs.push_back(NowMs());
        if (int32_t c = l.Check(p)) return c;
        // A refused change, scripted by a baudAnswer of 0 or less, leaves the old rate in force.
        if (l.baudAnswer > 0) l.baudCode = static_cast<int32_t>(code);
        return l.baudAnswer;
    }
    static int32_t Parms(int32_t p, int32_t parity, int32_t stop, int32_t bits) {
        ScriptedLine& l = *g_line;
        l.calls.push_back("Parms " + std::to_string(parity) + " " + std::to_string(stop) + " " + std::to_string(bits));
        return l.Check(p);
    }
    static int32_t Puts(int32_t p, const char* buffer, int32_t count) {
        ScriptedLine& l = *g_line;
        if (int32_t c = l.Check(p)) return c;
        if (l.failWrite) return l.failWrite;
        std::string bytes(buffer, static_cast<size_t>(count));
        // The boards and the returned count see the shortened bytes too. count must be at least 1
        // here.
        if (l.shortWrite) bytes.pop_back();
        l.written += bytes;
        l.writes.push_back(bytes);
        for (auto& board : l.boards_) {
            board->Receive(bytes, RateOfCode(l.baudCode), NowMs() / 1000.0);
            for (auto& chunk : board->TakeOutput()) l.Arrive(chunk.bytes);
        }
        if (l.onWrite_) l.onWrite_(bytes);
        return static_cast<int32_t>(bytes.size());
    }
    static int32_t Getc(int32_t p) {
        ScriptedLine& l = *g_line;
        if (int32_t c = l.Check(p)) return c;
        // The pushed-back byte comes before failRead and the queue; 0 in this slot means that none
        // is held.
        if (l.pushedBack) {
            const uint8_t b = l.pushedBack;
            l.pushedBack = 0;
            return b;
        }
        if (l.failRead) return l.failRead;
        l.Deliver();
        if (l.rx_.empty()) return -100;
        // Unsigned, so 0x81 is returned as 129 and not as a negative number that would pass for an
        // error code.
        const unsigned char b = l.rx_.front();
        l.rx_.pop_front();
        return b;
    }
    static int32_t UnGetc(int32_t p, int32_t byte) {
        ScriptedLine& l = *g_line;
        if (int32_t c = l.Check(p)) return c;
        if (l.failPushBack) return l.failPushBack;
        l.pushedBack = static_cast<uint8_t>(byte);
        return 0;
    }
    static int32_t RxClear(int32_t p) {
        ScriptedLine& l = *g_line;
        l.calls.push_back("RxClear");
        if (int32_t c = l.Check(p)) return c;
        l.pushedBack = 0;
        // Bytes already due are dropped as well; those timed for later still arrive.
        l.Deliver();
        l.rx_.clear();
        return 0;
    }
    static int32_t RxQue(int32_t p) {
        ScriptedLine& l = *g_line;
        if (int32_t c = l.Check(p)) return c;
        if (l.onRxQue_) l.onRxQue_();
        return static_cast<int32_t>(l.Waiting());
    }
};

namespace {
// Filled by position, so the order must match the members of SioImports.
const SioImports kScripted = {ScriptedSio::Reset, ScriptedSio::Done,   ScriptedSio::Baud,
                              ScriptedSio::Parms, ScriptedSio::Puts,   ScriptedSio::Getc,
                              ScriptedSio::UnGetc, ScriptedSio::RxClear, ScriptedSio::RxQue};
}  // namespace

ScriptedLine::ScriptedLine(int32_t p) : port(p) {
    ResetLibraryState();
    g_line = this;
    SetSioImports(&kScripted);
}

ScriptedLine::~ScriptedLine() {
    SetSioImports(nullptr);
    g_line = nullptr;
    ResetLibraryState();
}

qv::sim::Qb710Board& ScriptedLine::AddBoard(int baud, int address) {
    // Held by pointer so that the returned reference stays valid when the vector grows.
    boards_.push_back(std::make_unique<qv::sim::Qb710Board>(baud, address));
    return *boards_.back();
}

void ScriptedLine::Arrive(const std::string& bytes, double delayMs) { later_.push_back({NowMs() + delayMs, bytes}); }

void ScriptedLine::OpenDirectly(int32_t code) {
    open = true;
    baudCode = code;
}

// The range is tested first: 9 gives -1, while an unopened port within 0 to 8 gives -3.
int32_t ScriptedLine::Check(int32_t p) const {
    if (p < 0 || p > 8) return -1;
    if (p != port || !open) return -3;
    return 0;
}

void ScriptedLine::Deliver() {
    const double now = NowMs();
    // later_ is in order of the Arrive calls, not of time, so the scan can't stop at the first
    // entry that is not yet due.
    for (auto it = later_.begin(); it != later_.end();) {
        if (it->atMs > now) {
            ++it;
            continue;
        }
        rx_.insert(rx_.end(), it->bytes.begin(), it->bytes.end());
        it = later_.erase(it);
    }
}

size_t ScriptedLine::Waiting() {
    Deliver();
    return rx_.size();
}

}  // namespace qblink::test
