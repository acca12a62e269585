#pragma once
// Date arithmetic in the current calendar, comparisons, day counts and long Chinese formats.
#include "platform/core/Types.h"

#include <optional>
#include <string>

namespace NSDate_Graph {

Date dateWithDaysAhead(Date date, long days);
Date nextDay(Date date);
Date previousDay(Date date);
Date previousHalfHour(Date date);
Date nextHour(Date date);
Date previousHour(Date date);
Date nextWeek(Date date);
Date nextMonth(Date date);
Date nextYear(Date date);
std::string dateFormatYYYYMMDDEEEEAAHHMM(Date date);
std::string dateFormatYYMMDDEEEAAHHMM(Date date);
bool isSameDay(Date date, Date other);
// 0 for the same whole second, -1 when `date` is earlier, 1 otherwise.
int compareTo(Date date, Date other);
// Compares the times of day to the second.
int compareHHmmTo(Date date, Date other);
long daysBetweenDate(Date start, Date end);
long hoursBetweenDate(Date start, Date end);
long long secondsBetweenDate(Date start, Date end);
long long getTimeIntervalSince1970(std::optional<Date> date);
std::string getYMDByDate(Date date);
std::string getFormatDate(Date date);

}  // namespace NSDate_Graph
