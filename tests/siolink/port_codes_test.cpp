// Which code each function answers before it acts: a port number outside 0
// to 8, a port that is not open, and the fixed answers of SioInfo.
#include <functional>
#include <vector>

#include "tests/siolink/siolink_pty.h"

namespace siolink::test {
namespace {

struct PortCall {
    const char* name;
    std::function<int32_t(int32_t)> call;
};

// Every function that takes a port, with harmless other arguments.
std::vector<PortCall> EveryPortCall() {
    static char buffer[4];
    return {
        {"SioDone", [](int32_t p) { return SioDone(p); }},
        {"SioBaud", [](int32_t p) { return SioBaud(p, 5); }},
        {"SioParms", [](int32_t p) { return SioParms(p, 0, 0, 8); }},
        {"SioFlow", [](int32_t p) { return SioFlow(p, 'N'); }},
        {"SioPutc", [](int32_t p) { return SioPutc(p, 'A'); }},
        {"SioPuts", [](int32_t p) { return SioPuts(p, "AB", 2); }},
        {"SioGetc", [](int32_t p) { return SioGetc(p); }},
        {"SioGets", [](int32_t p) { return SioGets(p, buffer, 4); }},
        {"SioUnGetc", [](int32_t p) { return SioUnGetc(p, 'A'); }},
        {"SioRxClear", [](int32_t p) { return SioRxClear(p); }},
        {"SioTxClear", [](int32_t p) { return SioTxClear(p); }},
        {"SioRxQue", [](int32_t p) { return SioRxQue(p); }},
        {"SioTxQue", [](int32_t p) { return SioTxQue(p); }},
        {"SioStatus", [](int32_t p) { return SioStatus(p, -1); }},
        {"SioDTR", [](int32_t p) { return SioDTR(p, 'R'); }},
        {"SioRTS", [](int32_t p) { return SioRTS(p, 'R'); }},
        {"SioCTS", [](int32_t p) { return SioCTS(p); }},
        {"SioDSR", [](int32_t p) { return SioDSR(p); }},
        {"SioRI", [](int32_t p) { return SioRI(p); }},
        {"SioDCD", [](int32_t p) { return SioDCD(p); }},
        {"SioBrkSig", [](int32_t p) { return SioBrkSig(p, 'D'); }},
    };
}

TEST_F(SiolinkPty, PortNumberOutsideTheTableIsMinusOneEvenBeforeTheOpenCheck) {
    for (int32_t port : {-1, 9, 1000, INT32_MIN}) {
        EXPECT_EQ(SioReset(port, 1024, 1024), -1) << port;
        for (const auto& c : EveryPortCall()) EXPECT_EQ(c.call(port), -1) << c.name << " port " << port;
    }
}

TEST_F(SiolinkPty, ClosedPortIsMinusThreeNeverOpenedAndAfterClosing) {
    for (const auto& c : EveryPortCall()) EXPECT_EQ(c.call(kPort), -3) << c.name << " never opened";
    ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    EXPECT_EQ(SioDone(kPort), 1);
    for (const auto& c : EveryPortCall()) EXPECT_EQ(c.call(kPort), -3) << c.name << " after SioDone";
}

TEST(SiolinkInfo, AnswersFromTheLetterAlone) {
    struct Case {
        int32_t letter;
        int32_t result;
    } cases[] = {{'3', 32}, {'?', 0}, {'I', 1}, {'V', 32}, {'x', -1}, {'v', -1}, {0, -1}, {0x100 + 'V', 32}};
    for (const auto& c : cases) EXPECT_EQ(SioInfo(c.letter), c.result) << c.letter;
}

}  // namespace
}  // namespace siolink::test
