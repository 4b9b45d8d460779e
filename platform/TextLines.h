#pragma once
// Line by line through a text held in memory, for the readers of the program's
// own tab-separated files (settings, string table).
#include <string_view>

namespace pelmar {

// The first line of text without its end ("\n" or "\r\n"); text keeps what
// follows it. The last line needs no end.
inline std::string_view TakeLine(std::string_view& text)
{
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace pelmar
