#pragma once
// The controller command family: a letter (or symbol) and decimal arguments
// separated by ",". Multi-axis commands list the motors X, Z, Y, A.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv {

enum class CommandLink { QB710, Card, Both };

// What a command does to the machine. Once the program is ending, the
// controller hears only what asks it, stops it, ends its jogging or switches
// an output off, and the release of a hold its stop has emptied
// (MayGoOutWhileEnding).
enum class CommandEffect {
    Asks,         // reads the controller, changes nothing
    Stops,        // stops or holds the motion under way
    EndsJogging,  // the pendant's and the keys' jogging off
    Output,       // switches an output, on or off by its level
    Moves,        // sets the machine going, or lets a buffered move go
    ReleasesHold, // lets a held move go on
    Sets,         // a rate, a setting, a mode or the counters that motion works from
};

struct CommandEntry {
    const char* command;  // the letter, or the fixed text
    CommandLink link;
    const char* reply;    // letter awaited; "line" a card reply line; "none" no read;
                          // "drain" whatever the board has sent is taken up
    bool usbReport;       // on USB the board answers it with an input report
    const char* carries;  // what the reply carries, "" when nothing is used
    CommandEffect effect;
};

// Every command the program sends.
const std::vector<CommandEntry>& ControllerCommands();

// What the table says of one command text, found in one pass over it. A
// command is looked up once where it sets out (DriverSend, SendAndGet), and
// every rule it meets on its way to the controller (the gate of an ending
// program, the note of what the board holds, the reply awaited) reads this
// instead of searching the table again; the forms below that take the text
// alone look it up themselves. It refers to the text, which must outlive it.
struct CommandLookup {
    const std::string& text;
    // The longest fixed text the command begins with, compared case-sensitively
    // (the card device tells "e" from "E"); nullptr when none.
    const CommandEntry* written;
    // The same as the QB710 takes the command, upper-cased: among its own
    // commands, in either case.
    const CommandEntry* onBoard;
};
CommandLookup LookUpCommand(const std::string& command);

// The entry for a command text as written (CommandLookup::written).
const CommandEntry* FindCommand(const std::string& command);

// Whether the command stops or holds the motion under way ("Q", "q", the
// hold "{").
bool StopsTheMachine(const CommandLookup& command);
bool StopsTheMachine(const std::string& command);

// Whether the command sets the machine going: a move, or a held or buffered
// move let go. `qb710`: as the board takes it.
bool SetsTheMachineGoing(const CommandLookup& command, bool qb710);

// The level an output command gives a state (1 on, 0 off): the QB710's
// outputs take the inverted level.
int16_t OutputLevel(int16_t state, bool qb710);

// Whether the command drops the move the QB710 holds or runs: its stop "Q"
// (either case), not the hold "{".
bool DropsTheMove(const std::string& command);

// Whether the command may still reach the controller once the program is
// ending: one that asks, stops the motion or ends jogging, or that switches
// an output off ("c", an output number, "," and the off level), and the
// release of the QB710's hold once its stop has dropped every move
// (`boardHoldsNoMove`: the board is not left holding). Nothing that moves,
// lets a held or buffered move go on, or sets a rate, a mode or the
// counters; nor a command the table does not know. On the QB710 the command
// is taken as the board takes it, upper-cased.
bool MayGoOutWhileEnding(const CommandLookup& command, bool qb710, bool boardHoldsNoMove);
bool MayGoOutWhileEnding(const std::string& command, bool qb710, bool boardHoldsNoMove);

// The letter, then each value as trimmed decimal text, separated by ",".
std::string BuildCommand(const std::string& letter, std::initializer_list<int32_t> values);
// A relative move of X, Z, Y, A steps: "m" in motor order.
std::string MoveCommand(int32_t x, int32_t y, int32_t z, int32_t a);
// Loads the counters: "L" in motor order.
std::string LoadCountersCommand(int32_t x, int32_t y, int32_t z, int32_t a);

// The letter a sender awaits after the command: the table's reply letter; ""
// (any reply) for a card's reply line and for the replies that are drained or
// not read; a command the table does not know awaits its own first character.
std::string ReplyLetter(const CommandLookup& command);
std::string ReplyLetter(const std::string& command);

// Whether the QB710 knows the command text as the board sees it (upper-cased):
// one of its commands' letters, then nothing or decimal whole numbers
// separated by ",".
bool IsBoardCommandText(const std::string& command);

// Whether the board answers the command on USB. Its first letter decides, in
// either case, as the board sees every command upper-cased; a letter the table
// does not know is answered.
bool UsbCommandHasReply(const std::string& command);

}  // namespace qv
