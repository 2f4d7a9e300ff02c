// VB Format for a date-time under English (United States) settings.
#include <cctype>
#include <vector>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Days since 1970-01-01 of a proleptic Gregorian date.
long DaysFromCivil(long y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2;
    // Division truncates towards zero; taking 399 off a negative year makes it round down, so yoe
    // stays in 0 to 399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // The day within the March-based year: March 1 gives 0, February 29 gives 337 + 28 = 365.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years, and the subtraction puts day 0 at 1970-01-01:
    // there era 4 gives 584388 and doe is 135080, together 719468.
    return era * 146097 + doe - 719468;
}

int DayOfYear(const DateTime& t) {
    return static_cast<int>(DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(t.year, 1, 1)) + 1;
}

std::string Two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string MonthName(int m, bool abbreviated) {
    if (m < 1 || m > 12) return {};
    std::string name = kMonths[m - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

std::string DayName(const DateTime& t, bool abbreviated) {
    std::string name = kDays[Weekday(t) - 1];
    return abbreviated ? name.substr(0, 3) : name;
}

enum class Tok { Literal, Day, Month, Minute, Year, Hour, Second, AmPm };

struct Token {
    Tok kind;
    int count = 0;     // length of the letter run
    std::string text;  // literal text, or the AM/PM marker as written
};

// False when s ends before word does. The casts matter: std::tolower is undefined for negative
// char values other than EOF.
bool StartsNoCase(const std::string& s, size_t at, const char* word) {
    for (size_t k = 0; word[k]; ++k) {
        if (at + k >= s.size() ||
            std::tolower(static_cast<unsigned char>(s[at + k])) != std::tolower(static_cast<unsigned char>(word[k]))) {
            return false;
        }
    }
    return true;
}

// First cuts the pattern into letter runs, markers and literals, then goes over the list again to
// settle which months are really minutes, since that depends on the neighbours on both sides.
std::vector<Token> Tokenize(const std::string& p) {
    std::vector<Token> out;
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Tested before the letter runs, or the M of a marker would be taken for a month.
        if (StartsNoCase(p, i, "am/pm") || StartsNoCase(p, i, "ampm")) {
            const size_t n = StartsNoCase(p, i, "ampm") ? 4 : 5;
            out.push_back({Tok::AmPm, static_cast<int>(n), p.substr(i, n)});
            i += n;
        } else if (StartsNoCase(p, i, "a/p")) {
            out.push_back({Tok::AmPm, 3, p.substr(i, 3)});
            i += 3;
        } else if (lower == 'd' || lower == 'm' || lower == 'y' || lower == 'h' || lower == 'n' || lower == 's') {
            size_t j = i;
            while (j < p.size() && std::tolower(static_cast<unsigned char>(p[j])) == lower) ++j;
            const int n = static_cast<int>(j - i);
            const Tok kind = lower == 'd'   ? Tok::Day
                             : lower == 'm' ? Tok::Month
                             : lower == 'y' ? Tok::Year
                             : lower == 'h' ? Tok::Hour
                             : lower == 'n' ? Tok::Minute
                                            : Tok::Second;
            out.push_back({kind, n, {}});
            i = j;
        } else if (c == '\\' && i + 1 < p.size()) {
            out.push_back({Tok::Literal, 0, std::string(1, p[i + 1])});
            i += 2;
        } else if (c == '"') {
            const size_t close = p.find('"', i + 1);
            const size_t end = close == std::string::npos ? p.size() : close;
            out.push_back({Tok::Literal, 0, p.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else {
            out.push_back({Tok::Literal, 0, std::string(1, c)});
            ++i;
        }
    }
    // "m"/"mm" means minutes right after an hour or right before a second.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i].kind != Tok::Month || out[i].count > 2) continue;
        bool minute = false;
        // The nearest token that is not a literal decides, so separators don't matter. In
        // "m/d/yyyy h:mm" the first m has nothing before it and a day after it and stays a month;
        // mm follows an hour and becomes minutes.
        for (size_t j = i; j-- > 0;) {
            if (out[j].kind == Tok::Literal) continue;
            minute = out[j].kind == Tok::Hour;
            break;
        }
        for (size_t j = i + 1; !minute && j < out.size(); ++j) {
            if (out[j].kind == Tok::Literal) continue;
            minute = out[j].kind == Tok::Second;
            break;
        }
        if (minute) out[i].kind = Tok::Minute;
    }
    return out;
}

// count is the marker's length as Tokenize cut it: 5 for AM/PM, 4 for AMPM, 3 for A/P. Only AMPM
// ignores the case it was written in.
std::string AmPmText(const Token& t, bool pm) {
    if (t.count == 4) return pm ? "PM" : "AM";  // AMPM: the locale's markers
    if (t.count == 3) {                          // A/P or a/p
        const char marker = pm ? t.text[2] : t.text[0];
        return std::string(1, marker);
    }
    return pm ? t.text.substr(3, 2) : t.text.substr(0, 2);  // AM/PM as written
}

std::string Render(const DateTime& t, const std::string& pattern);

// Tries the pattern as a format name and renders the pattern that belongs to it. matched is false
// when the caller has to render the pattern itself.
std::string Named(const DateTime& t, const std::string& pattern, bool& matched) {
    struct Name {
        const char* name;
        const char* pattern;
    };
    static const Name kNames[] = {
        {"Long Date", "dddd, mmmm d, yyyy"}, {"Medium Date", "dd-mmm-yy"}, {"Short Date", "m/d/yyyy"},
        {"Long Time", "h:mm:ss AM/PM"},      {"Medium Time", "hh:mm AMPM"}, {"Short Time", "hh:mm"},
    };
    matched = true;
    for (const Name& n : kNames) {
        if (pattern.size() == std::char_traits<char>::length(n.name) && StartsNoCase(pattern, 0, n.name)) {
            return Render(t, n.pattern);
        }
    }
    if (pattern.empty() || (pattern.size() == 12 && StartsNoCase(pattern, 0, "General Date"))) {
        // December 30, 1899 is VB's day zero, the date part of a value that holds only a time. It
        // is tested before noTime, so midnight on that day shows as "12:00:00 AM".
        const bool noDate = t.year == 1899 && t.month == 12 && t.day == 30;
        const bool noTime = t.hour == 0 && t.minute == 0 && t.second == 0;
        if (noDate) return Render(t, "h:mm:ss AM/PM");
        if (noTime) return Render(t, "m/d/yyyy");
        return Render(t, "m/d/yyyy h:mm:ss AM/PM");
    }
    matched = false;
    return {};
}

std::string Render(const DateTime& t, const std::string& pattern) {
    const std::vector<Token> tokens = Tokenize(pattern);
    bool twelveHour = false;
    // A pass of its own, as the marker can stand behind the hour it changes.
    for (const Token& tok : tokens) {
        if (tok.kind == Tok::AmPm) twelveHour = true;
    }
    const bool pm = t.hour >= 12;
    int hour = t.hour;
    if (twelveHour) {
        hour = t.hour % 12;
        // 0 and 12 both show as 12, and 13 shows as 1; pm is taken from the full hour.
        if (hour == 0) hour = 12;
    }
    std::string out;
    for (const Token& tok : tokens) {
        switch (tok.kind) {
            case Tok::Literal: out += tok.text; break;
            case Tok::Day:
                // Five or more letters give a whole date through Render again. Those patterns have
                // no run of five d, so this goes one level deep.
                if (tok.count == 1) out += std::to_string(t.day);
                else if (tok.count == 2) out += Two(t.day);
                else if (tok.count == 3) out += DayName(t, true);
                else if (tok.count == 4) out += DayName(t, false);
                else if (tok.count == 5) out += Render(t, "m/d/yyyy");
                else out += Render(t, "dddd, mmmm d, yyyy");
                break;
            case Tok::Month:
                if (tok.count == 1) out += std::to_string(t.month);
                else if (tok.count == 2) out += Two(t.month);
                else out += MonthName(t.month, tok.count == 3);
                break;
            case Tok::Minute: out += tok.count == 1 ? std::to_string(t.minute) : Two(t.minute); break;
            case Tok::Second: out += tok.count == 1 ? std::to_string(t.second) : Two(t.second); break;
            case Tok::Hour: out += tok.count == 1 ? std::to_string(hour) : Two(hour); break;
            case Tok::Year:
                // yy keeps the last two digits, 2005 as "05"; adding 100 brings the remainder of a
                // negative year back into 0 to 99.
                if (tok.count == 1) out += std::to_string(DayOfYear(t));
                else if (tok.count == 2) out += Two(((t.year % 100) + 100) % 100);
                else out += std::to_string(t.year);
                break;
            case Tok::AmPm: out += AmPmText(tok, pm); break;
        }
    }
    return out;
}

}  // namespace

int Weekday(const DateTime& t) {
    const long days = DaysFromCivil(t.year, t.month, t.day);
    // The remainder can be negative before 1970, so 7 is added before the last %: day -1 gives 10
    // % 7 = 3, plus 1 is 4, a Wednesday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;  // 1970-01-01 was a Thursday
}

std::string FormatDateTime(const DateTime& t, const std::string& pattern) {
    bool named = false;
    // Names go first, since Render would read letters of "Short Date" as seconds, hours and days.
    std::string text = Named(t, pattern, named);
    return named ? text : Render(t, pattern);
}

}  // namespace qv::vb
