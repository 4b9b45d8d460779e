// The processor time the calling thread has used: a bound on how long some work
// may take that holds however busy other programs keep the machine.
#pragma once

#include <time.h>

#include <chrono>

inline std::chrono::nanoseconds ThreadProcessorTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}
