#pragma once
// Days of the calendar, as a quote is dated and a tariff holds.

namespace calc {

// Year 0: no day at all.
struct Date {
    int year = 0, month = 0, day = 0;
    // The earlier day first.
    friend constexpr bool operator<(const Date &a, const Date &b)
    {
        return a.year != b.year ? a.year < b.year : a.month != b.month ? a.month < b.month : a.day < b.day;
    }
};
// A day of the Gregorian calendar within the years 1 to 9999: no 31 February, no 29 February of a
// common year.
bool isCalendarDate(const Date &date);

} // namespace calc
