/*
 * Checks a day against its month's length, after the month is known to be a valid index; 2000 is a
 * leap year, 1900 is not.
 */
#include "calendar.h"

namespace calc {

bool isCalendarDate(const Date &date)
{
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return date.day <= days[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
}

} // namespace calc
