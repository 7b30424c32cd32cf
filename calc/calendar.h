#pragma once
// Days of the calendar, as a quote is dated and a tariff holds.

namespace calc {

struct Date {
    int year = 0, month = 0, day = 0;
};
// A day of the Gregorian calendar within the years 1 to 9999: no 31 February, no 29 February of a
// common year.
bool isCalendarDate(const Date &date);

} // namespace calc
