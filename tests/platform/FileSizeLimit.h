#pragma once
// A disk that fills while a file is written, as the system makes it: no file
// of this process may grow past the limit while this lives (RLIMIT_FSIZE),
// and the signal that would end the process at the limit is ignored, so the
// write fails as on a full disk. Both are put back at the end.
#include <sys/resource.h>

#include <csignal>

namespace pelmar::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        m_held = ::getrlimit(RLIMIT_FSIZE, &m_old) == 0;
        struct rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_held = m_held && ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_held)
            ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit holds (the system took it).
    bool Holds() const { return m_held; }

private:
    struct rlimit m_old {};
    bool m_held = false;
    void (*m_signal)(int) = SIG_DFL;
};

}  // namespace pelmar::test
