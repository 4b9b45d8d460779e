/*
 * Reports the time from process start to the first sheet paint. The start tick is read from
 * /proc/self/stat and turned into milliseconds with the clock tick rate. That start is subtracted
 * from CLOCK_BOOTTIME, which counts from the same boot. Only one report is ever printed, either
 * that time or -1, and then the close callback runs.
 */
#include "app/StartupTiming.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

#include <utility>

namespace {

// Field 22 of /proc/self/stat: the start in clock ticks since boot.
long long StartTicks()
{
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file)
        return -1;
    char line[1024];
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (!read)
        return -1;
    // The command name (field 2) is in parentheses and may hold spaces.
    const char* p = std::strrchr(line, ')');
    if (!p)
        return -1;
    ++p;
    // After the ')' p sits on the space before field 3; the 19 steps leave it on the space before
    // field 22.
    for (int field = 3; field < 22; ++field) {
        p = std::strchr(p + 1, ' ');
        if (!p)
            return -1;
    }
    long long ticks = -1;
    return std::sscanf(p, " %lld", &ticks) == 1 ? ticks : -1;
}

}  // namespace

CStartupTiming::CStartupTiming(std::function<void()> close) : m_close(std::move(close)) {}

double CStartupTiming::MillisecondsSinceProcessStart()
{
    const long long ticks = StartTicks();
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double nowMs = static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    // 1000 ticks at 100 per second is 10000 ms; a clock reading of 10250 ms gives 250.
    return nowMs - static_cast<double>(ticks) * 1e3 / static_cast<double>(perSecond);
}

void CStartupTiming::SheetPainted()
{
    if (!m_reported)
        ReportAndClose(MillisecondsSinceProcessStart());
}

void CStartupTiming::NothingToPaint() { ReportAndClose(-1); }

void CStartupTiming::ReportAndClose(double milliseconds)
{
    // Later paints, or NothingToPaint after a report, print nothing and do not close again.
    if (m_reported)
        return;
    // This is set before the callback, so a paint reached from inside the close returns at once.
    m_reported = true;
    std::printf("first_paint_ms=%.1f\n", milliseconds);
    std::fflush(stdout);
    if (m_close)
        m_close();
}
