#include "platform/AppServices.h"
#include "platform/StringTable.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#ifndef PELMAR_VERSION_MAJOR
#error "PELMAR_VERSION_MAJOR/MINOR/PATCH come from the project version (platform/CMakeLists.txt)"
#endif

wxString ShortenWithEllipsis(const wxString& text, int maxChars)
{
    const long n = static_cast<long>(text.length());
    long d = static_cast<long>(maxChars) - n;
    if (d >= 0)
        return text;
    if (maxChars <= 0)
        return wxString();
    const wxString dots = "...";
    if (maxChars < 3)
        return dots.Left(maxChars);
    // Head and tail split the kept characters around the middle. For an odd
    // difference the split is made one character too generous, so the tail gives
    // that character back; a very small maximum leaves no head at all.
    if (d % 2 != 0)
        d += 1;
    long head = std::max(0L, (n + d) / 2 - 2);
    long tailStart = (n - d) / 2 + 1;
    long tail = std::max(0L, n - tailStart);
    long excess = head + 3 + tail - maxChars;
    if (excess > 0) {
        long fromTail = std::min(tail, excess);
        tail -= fromTail;
        head -= excess - fromTail;
    }
    return text.Left(static_cast<size_t>(head)) + dots + text.Right(static_cast<size_t>(tail));
}

wxString GetVersionText()
{
    return pelmar::ResourceText(2770, {wxString::Format(wxS("%u"), unsigned(PELMAR_VERSION_MAJOR)),
                               wxString::Format(wxS("%02u"), unsigned(PELMAR_VERSION_MINOR)),
                               wxString::Format(wxS("%02u"), unsigned(PELMAR_VERSION_PATCH))});
}

namespace {

std::string ExePathBytes()
{
    char buf[4096];
    ssize_t len = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (len <= 0 || static_cast<size_t>(len) >= sizeof buf - 1)
        return std::string();
    return std::string(buf, static_cast<size_t>(len));
}

wxString FromFileSystem(const std::string& path)
{
    wxString s = wxString::FromUTF8(path);
    if (s.empty() && !path.empty())  // a name that is not UTF-8: take it as the file system gives it
        s = wxString(path.c_str(), wxConvLibc);
    return s;
}

}  // namespace

wxString GetExePath()
{
    return FromFileSystem(ExePathBytes());
}

wxString GetExeFolder()
{
    std::string path = ExePathBytes();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return wxString();
    path.resize(slash + 1);
    return FromFileSystem(path);
}

bool IsWindowsNT()
{
    return true;
}
