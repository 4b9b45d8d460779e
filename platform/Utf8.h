#pragma once
// UTF-8 bytes of one code point, for the writers that build their files'
// bytes themselves. A value past U+10FFFF has no encoding and becomes U+FFFD;
// which other values a writer refuses (surrogates in XML) is its own choice.
#include <cstdint>
#include <string>

namespace pelmar {

inline void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

}  // namespace pelmar
