#include "horloge.h"

#include <ctime>

namespace rappelune {

Instant heure_locale()
{
    // The standard library here has no time zone database yet: the C
    // library's local time gives the same calendar day and time of day.
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    using namespace std::chrono;
    const local_days jour{year{tm.tm_year + 1900} / month{static_cast<unsigned>(tm.tm_mon + 1)}
                          / day{static_cast<unsigned>(tm.tm_mday)}};
    return jour + hours{tm.tm_hour} + minutes{tm.tm_min} + seconds{tm.tm_sec};
}

} // namespace rappelune
