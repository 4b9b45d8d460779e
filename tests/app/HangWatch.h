#pragma once
// A command that may hang, watched: when the scope is not left within so
// many seconds, the test program says what hung and ends with a failure, so a
// hang fails the suite's run of this program instead of blocking it (a hang
// inside the toolkit's own wait cannot be broken from the test).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class HangWatch {
public:
    HangWatch(std::string what, int seconds);
    ~HangWatch();
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    bool m_done = false;
    std::thread m_thread;
};
