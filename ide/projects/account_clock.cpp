// The time account's clock: local date-times as day counts, and their texts.
#include "ide/projects/account_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/number_text.h"

namespace kovar {

namespace {

// 30 December 1899 as days before 1 January 1970.
constexpr int epochOffsetDays = 25569;

} // namespace

// Whole days come from the calendar date and the time of day is added as a fraction, so 1 January
// 1970 12:00 gives 0 + 25569 + 43200 / 86400 = 25569.5.
double DateTimeOf(int year, int month, int day, int hour, int minute, int second)
{
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{unsigned(month)} /
                        std::chrono::day{unsigned(day)}};
    const double days = double(date.time_since_epoch().count()) + epochOffsetDays;
    return days + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double AccountClock::Now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted to calendar values.
    return DateTimeOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec);
}

double AccountClock::Running() const
{
    using namespace std::chrono;
    // The starting point of steady_clock is unspecified, which is why a single value carries no
    // date.
    const auto since = steady_clock::now().time_since_epoch();
    return duration<double>(since).count() / 86400.0;
}

AccountClock &SystemAccountClock()
{
    // Built on the first call and shared by every caller after that.
    static AccountClock clock;
    return clock;
}

std::string AccountText(double days) { return kit::floatToFixed(days * 24.0, 2) + "h"; }

std::string AccessText(double dateTime)
{
    using namespace std::chrono;
    // Round to the second first, so 23:59:59.7 does not show a day too early.
    const long long seconds = std::llround(dateTime * 86400.0);
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates toward zero, so a time before the day-count origin leaves a negative
    // rest. For -0.25, days is 0 and rest -21600; borrowing a day gives -1 and 64800, which is
    // 18:00 on 29 December 1899.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const year_month_day ymd{sys_days{std::chrono::days{days - epochOffsetDays}}};
    const kit::Date date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
    // A rest of 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
    const kit::TimeOfDay time{int(rest / 3600), int(rest / 60 % 60), int(rest % 60)};
    return kit::dateToText(date) + " " + kit::timeToText(time);
}

} // namespace kovar
