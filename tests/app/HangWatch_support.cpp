/*
 * A watcher thread ends the process with status 1 unless the destructor sets the done flag, under
 * the mutex, before the given seconds pass.
 */
#include "HangWatch.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

HangWatch::HangWatch(std::string what, int seconds)
    : m_thread([this, what = std::move(what), seconds] {
          std::unique_lock<std::mutex> lock(m_mutex);
          if (m_left.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_done; }))
              return;
          std::fprintf(stderr, "\nFAILED: %s did not end within %d s: it hangs\n", what.c_str(), seconds);
          // _Exit does not flush stdio buffers, so the message is flushed first.
          std::fflush(stderr);
          std::_Exit(1);
      })
{
}

HangWatch::~HangWatch()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_left.notify_one();
    m_thread.join();
}
