/*
 * Turns fixed dates into text with FormatDateTime and into day numbers with Weekday, and compares
 * the results with what VB gives. The formatting tables pair a date with a pattern and the wanted
 * text, and a loop over each table prints the pattern when a row fails. The four dates at the top
 * are shared by these tests and never change, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

// Month, day, hour, minute and second all differ, so a mixed-up field shows in the text. Hour 14
// also tells the 24-hour clock from the 12-hour one.
const DateTime kAfternoon{2026, 12, 13, 14, 30, 15};  // a Sunday
// One-digit fields show where a zero is padded in: mm gives 01, m gives 1.
const DateTime kMorning{2026, 1, 5, 9, 5, 7};         // a Monday
const DateTime kMidnight{2026, 12, 13, 0, 0, 0};
const DateTime kNoon{2026, 12, 13, 12, 0, 0};

struct DateCase {
    DateTime t;
    const char* pattern;
    const char* out;
};

// The letters mm mean the month in mmddyy (12) but the minute after an hour, even without a
// separator: hhmmss gives 143015. Upper and lower case patterns read alike.
TEST(VbFormatDate, PatternsOfTheLogsAndFileNames) {
    const DateCase cases[] = {
        {kAfternoon, "MM/DD/YYYY HH:MM:SS", "12/13/2026 14:30:15"},
        {kMorning, "MM/DD/YYYY HH:MM:SS", "01/05/2026 09:05:07"},
        {kMorning, "mm/dd/yyyy hh:mm:ss", "01/05/2026 09:05:07"},
        {kAfternoon, "hh:mm:ss", "14:30:15"},
        {kAfternoon, "mmddyy", "121326"},
        {kMorning, "mmddyy", "010526"},
        {kAfternoon, "hhmmss", "143015"},
        {kMorning, "hhmmss", "090507"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(FormatDateTime(c.t, c.pattern), c.out) << c.pattern;
}

// Long Time leaves the hour unpadded (2:30:15 PM), Medium Time pads it (02:30 PM). General Date
// drops the time at midnight, and drops the date instead for a default DateTime.
TEST(VbFormatDate, NamedFormatsUnderEnglishSettings) {
    const DateCase cases[] = {
        {kAfternoon, "Short Time", "14:30"},
        {kMorning, "Short Time", "09:05"},
        {kAfternoon, "Long Time", "2:30:15 PM"},
        {kMorning, "long time", "9:05:07 AM"},
        {kMidnight, "Long Time", "12:00:00 AM"},
        {kNoon, "Long Time", "12:00:00 PM"},
        {kAfternoon, "Medium Time", "02:30 PM"},
        {kAfternoon, "Short Date", "12/13/2026"},
        {kMorning, "Short Date", "1/5/2026"},
        {kAfternoon, "Long Date", "Sunday, December 13, 2026"},
        {kMorning, "Long Date", "Monday, January 5, 2026"},
        {kAfternoon, "Medium Date", "13-Dec-26"},
        {kAfternoon, "General Date", "12/13/2026 2:30:15 PM"},
        {kMidnight, "General Date", "12/13/2026"},
        {DateTime{}, "General Date", "12:00:00 AM"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(FormatDateTime(c.t, c.pattern), c.out) << c.pattern;
}

// A lone m is the minute after h or before ss, otherwise the month. An AM/PM mark moves h to the
// 12-hour clock and is written in the case of the pattern. The letter y counts days of the year:
// 31 + 29 = 60 for the leap day of 2000.
TEST(VbFormatDate, MonthOrMinuteByContextAndOtherTokens) {
    const DateCase cases[] = {
        {kAfternoon, "m", "12"},
        {kMorning, "m/d/yy", "1/5/26"},
        {kAfternoon, "h:m", "14:30"},
        {kAfternoon, "m:ss", "30:15"},
        {kAfternoon, "h:nn am/pm", "2:30 pm"},
        {kMorning, "h A/P", "9 A"},
        {kAfternoon, "h a/p", "2 p"},
        {kAfternoon, "ddd d mmm", "Sun 13 Dec"},
        {kAfternoon, "dddd mmmm", "Sunday December"},
        {kAfternoon, "y", "347"},
        {kAfternoon, "ddddd", "12/13/2026"},
        {kAfternoon, "hh\\h", "14h"},
        {kAfternoon, "\"at\" hh", "at 14"},
        {DateTime{2000, 2, 29, 0, 0, 0}, "dddd y", "Tuesday 60"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(FormatDateTime(c.t, c.pattern), c.out) << c.pattern;
}

// Days run from Sunday as 1 to Saturday as 7. Counting a February 29 in 1900 would shift the
// results on one side of it by a day.
TEST(VbWeekday, SundayIsOneAcrossCenturiesAndLeapDays) {
    const struct {
        DateTime date;
        int weekday;
    } cases[] = {
        {DateTime{2026, 12, 13, 0, 0, 0}, 1},  // Sunday
        {DateTime{2026, 12, 14, 0, 0, 0}, 2},
        {DateTime{2000, 2, 29, 0, 0, 0}, 3},   // leap day of a century divisible by 400
        {DateTime{1900, 3, 1, 0, 0, 0}, 5},    // the day after a century's missing leap day
        {DateTime{1970, 1, 1, 0, 0, 0}, 5},
        {DateTime{1899, 12, 30, 0, 0, 0}, 7},  // the date of a zero date-time value
    };
    for (const auto& c : cases) EXPECT_EQ(Weekday(c.date), c.weekday) << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

// Month 13 has no name and leaves nothing before the bar, while the time fields print as they are.
// An unclosed quote takes the rest of the pattern as literal text.
TEST(VbFormatDate, OutOfRangeFieldsAndUnclosedQuotesDoNotBreakFormatting) {
    EXPECT_EQ(FormatDateTime(DateTime{2026, 13, 40, 25, 61, 61}, "mmmm|hh:nn:ss"), "|25:61:61");
    EXPECT_EQ(FormatDateTime(kAfternoon, "hh \"open"), "14 open");
    EXPECT_EQ(FormatDateTime(kAfternoon, "ddd"), "Sun");
}

}  // namespace
}  // namespace qv::vb
