// The receive state machine as one table: the bytes that arrive, what each
// call gives, and the message, reply buffer and addresses afterwards.
#include <gtest/gtest.h>

#include <cstring>

#include "libs/qblink/library_state.h"
#include "libs/qblink/qblink.h"
#include "tests/qblink/recording_ui.h"
#include "tests/qblink/scripted_line.h"

namespace qblink::test {
namespace {

using Results = std::vector<int32_t>;
// Put into the message buffer before the first call, so a case that still finds it there proves
// that no call wrote a message.
const char* const kUntouched = "untouched";

// Uses the simulator's own framing, so the checksum is right without working it out in the table.
std::string Frame(const std::string& payload, int address) { return qv::sim::Qb710Board::Frame(payload, address); }
// Takes numbers because a hex escape in a string literal would swallow a following character that
// is itself a hex digit.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}
// `count` zeros: one per byte taken without a frame completing.
Results Zeros(size_t count) { return Results(count, 0); }
// Takes a by value and extends that copy. Then(Zeros(8), {6, -100}) describes a nine-byte frame:
// eight zeros, 6 at the checksum, then -100 for the empty line.
Results Then(Results a, const Results& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// results has one entry per call; the other fields are the buffers as they stand after the last
// call.
struct Outcome {
    Results results;
    std::string message;
    std::string reply;  // up to and including its first 0
    int32_t addresses[2];
};

// Feeds everything that arrives through qbProcessChar until it answers
// -100. The reply buffer starts with stale bytes of an earlier frame.
Outcome Feed(const std::string& bytes, bool verbose) {
    // A new line for each case resets the library state, so no half-received frame carries over
    // from the case before. The debug flag is set after that reset.
    ScriptedLine line(1);
    line.OpenDirectly();
    const unsigned char flag = verbose ? 1 : 0;
    qbDebug(&flag);
    line.Arrive(bytes);
    Outcome out{};
    unsigned char reply[kReplySize];
    std::memset(reply, 0, sizeof reply);
    // Seven bytes, with the terminating zero left by the memset. The first two look like an
    // acknowledgement with status 3, which a receiver that read old contents would report for an
    // empty payload.
    std::memcpy(reply, "A\x03stale", 7);
    // -7 can't come off the line, where addresses run from 0 to 127, so it marks an address that
    // was not written.
    int32_t addresses[2] = {-7, -7};
    char message[kMessageSize];
    std::strcpy(message, kUntouched);
    int32_t port = 1;
    // One call per byte and one for the final -100 are enough; the bound ends the loop if -100
    // never comes. The five-byte "present" frame takes six calls of the seven allowed.
    for (size_t i = 0; i < bytes.size() + 2; ++i) {
        const int32_t r = qbProcessChar(reply, &port, addresses, message);
        out.results.push_back(r);
        if (r == -100) break;
    }
    out.message = message;
    out.reply.assign(reinterpret_cast<const char*>(reply), strnlen(reinterpret_cast<const char*>(reply), kReplySize));
    out.addresses[0] = addresses[0];
    out.addresses[1] = addresses[1];
    return out;
}

// In the first resync case the third call gives 31 and also hunts through the following frame to
// address 3. One 0x83 of that frame is left to be taken as a header, and its checksum 0x4F then
// arrives as the payload "O". So eight bytes give only five statuses before -100, and the
// addresses end as 3 from the new header and 2 from the damaged frame's trailer.
TEST(QblinkReceiver, BytesToStatusesMessagesRepliesAndAddresses) {
    // One byte more than a payload may have. The header and 50 bytes give 51 zeros and the next
    // byte gives 24, yet the reply buffer holds all 51.
    const std::string longPayload(51, 'P');
    struct Case {
        const char* name;
        std::string bytes;
        bool verbose;
        Results results;
        std::string message;
        std::string reply;
        int32_t a0, a1;
    } cases[] = {
        // Good frames.
        {"present", Bytes({0x81, 0x2A, 0x16, 0x81, 0x42}), false, {0, 0, 0, 0, 22, -100}, "PRESENT", "*\x16", 1, 1},
        {"acknowledge", Bytes({0x81, 0x4D, 0x03, 0x81, 0x52}), false, {0, 0, 0, 0, 3, -100}, kUntouched, "M\x03", 1,
         1},
        {"data text", Bytes({0x82, 0x45, 0x31, 0x32, 0x2C, 0x33, 0x34, 0x82, 0x3F}), false,
         Then(Zeros(8), {6, -100}), kUntouched, "E12,34", 2, 2},
        {"data with a minus", Frame("E-5", 3), false, Then(Zeros(5), {6, -100}), kUntouched, "E-5", 3, 3},
        {"register", Bytes({0x81, 0x52, 0x3F, 0x81, 0x13}), false, {0, 0, 0, 0, 82, -100}, kUntouched, "R?", 1, 1},
        {"invalid data", Bytes({0x81, 0x41, 0x23, 0x81, 0x66}), false, {0, 0, 0, 0, 28, -100},
         "ERROR - INVALID DATA", "A#", 1, 1},
        {"ampersand", Frame("&\x05", 1), false, {0, 0, 0, 0, 38, -100}, kUntouched, "&\x05", 1, 1},
        {"device status", Frame("G\x0C", 4), false, {0, 0, 0, 0, 12, -100}, "INVALID COMMAND", "G\x0C", 4, 4},
        {"one-byte payload", Frame("Q", 1), false, {0, 0, 0, 0, -100}, "", "Q", 1, 1},
        // The reply buffer still holds an acknowledgement from before; an
        // empty payload must not be taken for it.
        {"empty payload", Frame("", 1), false, {0, 0, 28, -100}, "ERROR - INVALID DATA", "", 1, 1},
        {"slave checksum error", Bytes({0x81, 0x41, 0x07, 0x81, 0x4A}), false, {0, 0, 0, 0, 7, -100},
         "SLAVE CHECK SUM ERROR", "A\x07", 1, 1},
        {"127 is the last address", Frame("*\x16", 127), false, {0, 0, 0, 0, 22, -100}, "PRESENT", "*\x16", 127,
         127},
        // Bytes between frames.
        {"stray byte", "A", false, {0, -100}, kUntouched, "A\x03stale", -7, -7},
        {"nothing waiting", "", false, {-100}, kUntouched, "A\x03stale", -7, -7},
        // Damaged frames.
        {"checksum wrong", Bytes({0x81, 0x2A, 0x16, 0x81, 0x00}), false, {0, 0, 0, 0, 23, -100},
         "MASTER CHECK SUM ERROR", "*\x16", 1, 1},
        {"trailer of another address", Bytes({0x81, 0x82}), false, {0, 31, -100}, "ADDRESS MISMATCH", "", 1, 2},
        {"a 51st payload byte", "\x81" + longPayload, false, Then(Zeros(51), {24, -100}), "MASTER BUFFER OVERFLOW",
         longPayload, 1, -7},
        // Resynchronisation: what follows a damaged frame up to the next
        // frame of one address is dropped, and only its header stays.
        {"resync to a closed frame", Bytes({0x81, 0x41, 0x82, 0x83, 0x41, 0x06, 0x83, 0x4F}), false,
         {0, 0, 31, 0, 0, -100}, "ADDRESS MISMATCH", "O", 3, 2},
        {"resync past another address", Bytes({0x81, 0x41, 0x82, 0x55, 0x85, 0x41, 0x86, 0x41, 0x03, 0x86, 0x4F}),
         false, {0, 0, 31, 0, 0, -100}, "ADDRESS MISMATCH", "O", 6, 2},
        {"resync with more than its buffer holds",
         "\x81" + longPayload + "\x85" + std::string(45, 'B') + "\x85" + "C", false, Then(Zeros(51), {24, -100}),
         "MASTER BUFFER OVERFLOW", longPayload, 1, -7},
        // Detailed messages.
        {"verbose checksum wrong", Bytes({0x81, 0x2A, 0x16, 0x81, 0x00}), true, {0, 0, 0, 0, 23, -100},
         "MASTER CHECK SUM ERROR:   1 *22   1 42 0", "*\x16", 1, 1},
        {"verbose slave checksum error", Bytes({0x81, 0x41, 0x07, 0x81, 0x4A}), true, {0, 0, 0, 0, 7, -100},
         "SLAVE CHECK SUM ERROR:   1 A  7              1 4a 4a", "", 1, 1},
        {"verbose status 8 keeps the rest", Frame("B\x08xyz", 3), true, Then(Zeros(7), {8, -100}),
         ":   3 B  8        xyz   3 3b 3b", "xyz", 3, 3},
        {"verbose hardware overflow", Frame("A\x19", 1), true, {0, 0, 0, 0, 25, -100},
         "SLAVE HARDWARE OVERFLOW:   1 A25   1 5c 5c", "A\x19", 1, 1},
        {"verbose mismatch", Bytes({0x81, 0x41, 0x82}), true, {0, 0, 31, -100}, "ADDRESS MISMATCH:   1 A 130 44 0",
         "A", 1, 2},
        {"verbose overflow", "\x81" + longPayload, true, Then(Zeros(51), {24, -100}),
         "MASTER BUFFER OVERFLOW:   1 " + longPayload + "  -7 71 0", longPayload, 1, -7},
        {"status texts stay plain", Frame("G\x1C", 1), true, {0, 0, 0, 0, 28, -100}, "ERROR - INVALID DATA",
         "G\x1C", 1, 1},
    };
    for (const auto& c : cases) {
        const Outcome out = Feed(c.bytes, c.verbose);
        EXPECT_EQ(out.results, c.results) << c.name;
        EXPECT_EQ(out.message, c.message) << c.name;
        EXPECT_EQ(out.reply, c.reply) << c.name;
        EXPECT_EQ(out.addresses[0], c.a0) << c.name;
        EXPECT_EQ(out.addresses[1], c.a1) << c.name;
    }
}

// Keeps one line and one set of buffers across calls, so a test can damage a frame and then check
// that the next one is received.
class QblinkReceiverLine : public ::testing::Test {
protected:
    QblinkReceiverLine() { line.OpenDirectly(); }
    int32_t Next() { return qbProcessChar(reply, &port, addresses, message); }
    ScriptedLine line{1};
    RecordingUi ui;
    unsigned char reply[kReplySize] = {};
    int32_t addresses[2] = {};
    char message[kMessageSize] = {};
    int32_t port = 1;
};

TEST_F(QblinkReceiverLine, AnEndlessStreamWithoutAFrameStartDoesNotHoldTheCaller) {
    // No 'B' has bit 7 set, so the hunt that starts with the 52nd byte finds no header in the 2000
    // bytes and has to stop by its own limit.
    line.Arrive("\x81" + std::string(51, 'P') + std::string(2000, 'B'));
    for (int i = 0; i < 51; ++i) ASSERT_EQ(Next(), 0);
    EXPECT_EQ(Next(), 24);
    EXPECT_GT(line.Waiting(), 1000u);  // left for later calls, which drop it
    while (line.Waiting() > 0) ASSERT_EQ(Next(), 0);
    // A complete frame after the dropped bytes shows that the receiver is back to waiting for a
    // header; 22 is the payload's 0x16.
    line.Arrive(Frame("*\x16", 9));
    Results results;
    for (int i = 0; i < 5; ++i) results.push_back(Next());
    EXPECT_EQ(results, (Results{0, 0, 0, 0, 22}));
}

TEST_F(QblinkReceiverLine, AFailedResyncGivesMinus1AfterTheMessageAndLeavesTheReceiverIdle) {
    line.Arrive(Bytes({0x81, 0x41, 0x82, 0x41}));
    // The hunt asks RxQue before it reads, so the failure is armed only there. Setting failRead up
    // front would already fail the first Next.
    line.OnRxQue([&] { line.failRead = -3; });  // the hunt's first read fails
    EXPECT_EQ(Next(), 0);
    EXPECT_EQ(Next(), 0);
    // Here -1 replaces the 31 a mismatch otherwise gives, and the read's own -3 shows only in the
    // box.
    EXPECT_EQ(Next(), -1);
    EXPECT_STREQ(message, "ADDRESS MISMATCH");
    EXPECT_EQ(ui.Boxes(), (std::vector<std::string>{"Selected COM port not open.\n\rInitialize comm port."}));

    // The hook has to go before failRead is cleared for good, or the next RxQue call would set it
    // again.
    line.OnRxQue(nullptr);
    line.failRead = 0;
    line.Arrive(Frame("*\x16", 4));
    Results results;  // the byte the failed read left is dropped first
    // Six calls for a five-byte frame: Getc returned failRead without removing the waiting 0x41,
    // which takes the first call.
    for (int i = 0; i < 6; ++i) results.push_back(Next());
    EXPECT_EQ(results, (Results{0, 0, 0, 0, 0, 22}));
    EXPECT_EQ(addresses[0], 4);
}

TEST_F(QblinkReceiverLine, ReadFailuresComeBackAsTheirCodes) {
    line.failRead = -103;
    line.Arrive("x");
    EXPECT_EQ(Next(), -103);
    port = 9;
    EXPECT_EQ(Next(), -1);
    port = 3;
    EXPECT_EQ(Next(), -3);
    // The boxes come from ports 9 and 3; the -103 read failure shows none.
    EXPECT_EQ(ui.Boxes().size(), 2u);
}

}  // namespace
}  // namespace qblink::test
