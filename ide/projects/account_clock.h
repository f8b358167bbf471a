// The time account's clock and the texts it is shown in.
// Date-times are days counted from 30 December 1899 (the integral part is the date, the
// fraction the time of day), in local time. Elapsed working time is measured on a steady
// count of days instead, so a change of the wall clock (summer time, a set clock) neither
// adds nor removes hours. Tests give the project service a clock of their own.
#pragma once

#include <string>

namespace kovar {

class AccountClock {
public:
    virtual ~AccountClock() = default;
    // The local date and time now.
    virtual double Now() const;
    // A day count that only ever moves forward with real time; only differences mean anything.
    virtual double Running() const;
};

// The clock of the running system.
AccountClock &SystemAccountClock();

// A duration in days shown as hours with two decimals: 10.076 days is "241.82h".
std::string AccountText(double days);

// A date-time in the kit's date and time form, "dd.mm.yy hh:mm:ss".
std::string AccessText(double dateTime);

// The date-time of a calendar date and time of day.
double DateTimeOf(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace kovar
