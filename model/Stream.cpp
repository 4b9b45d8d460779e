/*
 * Implements CStream's archive string form, its little-endian number encoding and the exception
 * every stream throws. WriteString writes code page 1251 bytes when ToCp1251 can represent the
 * text; otherwise it writes UTF-16 units after the 0xFF 0xFFFE marker. ReadString parses either
 * form back, bounds the length by BytesRemaining, and decodes through FromCp1251 or FromUtf16. The
 * code page conversions use per-thread iconv converters. All multi-byte numbers go through ReadLE
 * and WriteLE, so the byte order does not depend on the host.
 */
#include "model/Stream.h"
#include "platform/StringTable.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

CStreamException::CStreamException(const wxString& message)
    : std::runtime_error(message.utf8_string()), m_message(message)
{
}

void ThrowRecordEnds(unsigned messageId) { throw CStreamException(pelmar::ResourceText(messageId)); }

// Copies at most max - 1 characters so the terminator always fits: a six-character message with
// max 4 gives three characters and a zero.
bool CopyErrorMessage(const wxString& message, wchar_t* buf, unsigned max)
{
    if (!buf || max == 0)
        return false;
    const size_t n = std::min<size_t>(message.length(), max - 1);
    std::wmemcpy(buf, message.wc_str(), n);
    buf[n] = 0;
    return true;
}

bool CStreamException::GetErrorMessage(wchar_t* buf, unsigned max) const
{
    return CopyErrorMessage(m_message, buf, max);
}

namespace pelmar {

namespace {
// One converter per direction and thread; opening iconv for every short string
// would cost more than the conversion.
struct IconvHandle {
    // (iconv_t)-1 marks a failed iconv_open; ok() and the destructor both test for it.
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd);
    }
    bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
};
}  // namespace

wxString FromCp1251(const char* bytes, size_t count)
{
    // Each thread gets its own converter, because iconv descriptors carry conversion state; it is
    // opened once, on first use.
    thread_local IconvHandle conv("WCHAR_T", "CP1251");
    wxString result;
    if (count == 0)
        return result;
    if (!conv.ok()) {  // no converter: take the bytes as Latin-1
        for (size_t i = 0; i < count; ++i)
            result += wxUniChar(static_cast<unsigned char>(bytes[i]));
        return result;
    }
    // Resets the converter's shift state left over from a previous call.
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    // Each 1251 byte yields at most one wchar_t, so count units of output are enough.
    std::vector<wchar_t> out(count + 1);
    char* in = const_cast<char*>(bytes);
    size_t inLeft = count;
    char* outp = reinterpret_cast<char*>(out.data());
    size_t outLeft = count * sizeof(wchar_t);
    // On a byte iconv rejects, the loop writes one replacement, skips that byte and resumes. A
    // successful call or a full output ends the loop.
    while (inLeft > 0) {
        if (iconv(conv.cd, &in, &inLeft, &outp, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG || outLeft < sizeof(wchar_t))
            break;
        // 0x98 has no character in code page 1251: show it as a replacement.
        *reinterpret_cast<wchar_t*>(outp) = 0xFFFD;
        outp += sizeof(wchar_t);
        outLeft -= sizeof(wchar_t);
        ++in;
        --inLeft;
    }
    // Counts the wchar_t units actually written, replacements included.
    size_t produced = (reinterpret_cast<wchar_t*>(outp) - out.data());
    result.assign(out.data(), produced);
    return result;
}

bool ToCp1251(const wxString& text, std::string& out)
{
    thread_local IconvHandle conv("CP1251", "WCHAR_T");
    out.clear();
    if (text.empty())
        return true;
    if (!conv.ok())
        return false;
    iconv(conv.cd, nullptr, nullptr, nullptr, nullptr);
    const wchar_t* src = text.wc_str();
    size_t inLeft = text.length() * sizeof(wchar_t);
    // One output byte per character, since a 1251 encoding never exceeds the text length.
    out.resize(text.length());
    char* in = reinterpret_cast<char*>(const_cast<wchar_t*>(src));
    char* outp = out.data();
    size_t outLeft = out.size();
    // Any character without a 1251 form makes iconv fail, and WriteString then falls back to
    // UTF-16.
    if (iconv(conv.cd, &in, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return false;
    out.resize(out.size() - outLeft);
    return true;
}

}  // namespace pelmar

namespace {

// Code points above U+FFFF become a surrogate pair. For example, U+1F600 minus 0x10000 is 0xF600,
// which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00. Values past U+10FFFF become
// U+FFFD.
void AppendUtf16(const wxString& text, std::vector<std::uint16_t>& units)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        std::uint32_t c = static_cast<std::uint32_t>((*it).GetValue());
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else if (c > 0x10FFFF) {
            units.push_back(0xFFFD);
        } else {
            units.push_back(static_cast<std::uint16_t>(c));
        }
    }
}

// Reads units little-endian, and a high surrogate followed by a low one combines into one
// character. For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. Any surrogate
// left unpaired becomes U+FFFD.
wxString FromUtf16(const BYTE* bytes, size_t units)
{
    std::wstring out;
    out.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        std::uint32_t c = bytes[2 * i] | (bytes[2 * i + 1] << 8);
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units) {
            std::uint32_t d = bytes[2 * i + 2] | (bytes[2 * i + 3] << 8);
            if (d >= 0xDC00 && d < 0xE000) {
                out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00)));
                ++i;
                continue;
            }
        }
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;  // an unpaired surrogate
        out.push_back(static_cast<wchar_t>(c));
    }
    return wxString(out);
}

// The 16-bit form stops below 0xFFFE because 0xFFFE after 0xFF is the UTF-16 marker and 0xFFFF
// announces the 32-bit form. For example, 300 is written as FF 2C 01.
void WriteLength(CStream& s, std::uint64_t len)
{
    if (len < 0xFF) {
        s.WriteByte(static_cast<BYTE>(len));
    } else if (len < 0xFFFE) {
        s.WriteByte(0xFF);
        s.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint16_t>(len)));
    } else {
        s.WriteByte(0xFF);
        s.WriteInt16(static_cast<std::int16_t>(0xFFFF));
        s.WriteInt32(static_cast<std::int32_t>(static_cast<std::uint32_t>(len)));
    }
}

[[noreturn]] void ThrowBadString()
{
    throw CStreamException(pelmar::ResourceText(2610));
}

}  // namespace

// The 8-bit form is preferred. Only text with a character outside code page 1251 is written as
// 0xFF, 0xFFFE, the unit count, then the units with the low byte first.
void CStream::WriteString(const wxString& text)
{
    std::string ansi;
    if (pelmar::ToCp1251(text, ansi)) {
        WriteLength(*this, ansi.size());
        if (!ansi.empty())
            Write(ansi.data(), static_cast<UINT>(ansi.size()));
        return;
    }
    std::vector<std::uint16_t> units;
    AppendUtf16(text, units);
    WriteByte(0xFF);
    WriteInt16(static_cast<std::int16_t>(0xFFFE));
    WriteLength(*this, units.size());
    std::vector<BYTE> bytes(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        bytes[2 * i] = static_cast<BYTE>(units[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<BYTE>(units[i] >> 8);
    }
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void CStream::ReadString(wxString& text)
{
    bool wide = false;
    std::uint64_t len = 0;
    // A second round runs only after the UTF-16 marker. For example, the bytes FF FE FF 05 read as
    // wide with length 5, so 10 data bytes follow. A second marker is malformed.
    for (int round = 0;; ++round) {
        BYTE b;
        if (!ReadByte(b))
            ThrowBadString();
        if (b < 0xFF) {
            len = b;
            break;
        }
        std::uint16_t w;
        if (!ReadUInt16(w))
            ThrowBadString();
        if (w == 0xFFFE) {
            // The UTF-16 marker; its length form follows, once.
            if (wide)
                ThrowBadString();
            wide = true;
            continue;
        }
        if (w < 0xFFFF) {
            len = w;
            break;
        }
        std::uint32_t d;
        if (!ReadUInt32(d))
            ThrowBadString();
        len = d;
        break;
    }
    // Wide lengths count UTF-16 units of two bytes each.
    const std::uint64_t bytes = len * (wide ? 2 : 1);
    // When the remainder is known, an impossible length is rejected before anything is allocated.
    const long long remaining = BytesRemaining();
    if (remaining >= 0 && bytes > static_cast<std::uint64_t>(remaining))
        ThrowBadString();
    // With an unknown remainder the data is read in pieces, so a bogus length
    // fails at the real end of the data instead of allocating its size.
    std::vector<BYTE> data;
    data.reserve(static_cast<size_t>(std::min<std::uint64_t>(bytes, 1 << 16)));
    std::uint64_t done = 0;
    // Reading in pieces of at most 64 KiB grows the buffer only as far as the data really goes.
    while (done < bytes) {
        const UINT piece = static_cast<UINT>(std::min<std::uint64_t>(bytes - done, 1 << 16));
        data.resize(static_cast<size_t>(done + piece));
        if (Read(data.data() + done, piece) != piece)
            ThrowBadString();
        done += piece;
    }
    if (wide)
        text = FromUtf16(data.data(), data.size() / 2);
    else
        text = pelmar::FromCp1251(reinterpret_cast<const char*>(data.data()), data.size());
}

bool CStream::ReadByte(BYTE& value)
{
    return Read(&value, 1) == 1;
}

namespace {
// Assembles the value byte by byte, least significant first, so the result is the same on any
// host. value is written only after all the bytes have arrived.
template <typename T>
bool ReadLE(CStream& s, T& value)
{
    BYTE b[sizeof(T)];
    if (s.Read(b, sizeof(T)) != sizeof(T))
        return false;
    std::uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    value = static_cast<T>(v);
    return true;
}
template <typename T>
void WriteLE(CStream& s, T value)
{
    BYTE b[sizeof(T)];
    auto v = static_cast<std::uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        b[i] = static_cast<BYTE>(v >> (8 * i));
    s.Write(b, sizeof(T));
}
}  // namespace

bool CStream::ReadInt16(std::int16_t& value) { return ReadLE(*this, value); }
bool CStream::ReadUInt16(std::uint16_t& value) { return ReadLE(*this, value); }
bool CStream::ReadInt32(std::int32_t& value) { return ReadLE(*this, value); }
bool CStream::ReadUInt32(std::uint32_t& value) { return ReadLE(*this, value); }

// The 8 bytes are the double's bit pattern, copied with memcpy rather than converted.
bool CStream::ReadDouble(double& value)
{
    std::uint64_t bits;
    if (!ReadLE(*this, bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool CStream::ReadInt32Pair(std::int32_t& x, std::int32_t& y)
{
    BYTE b[8];
    if (Read(b, 8) != 8)
        return false;
    // b[3] is widened to unsigned before the shift by 24, so a high byte of 0x80 or more does not
    // shift into an int's sign bit.
    x = static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24));
    y = static_cast<std::int32_t>(b[4] | (b[5] << 8) | (b[6] << 16) | (static_cast<std::uint32_t>(b[7]) << 24));
    return true;
}

bool CStream::ReadInt32Pair(CPoint& point)
{
    return ReadInt32Pair(point.x, point.y);
}

void CStream::WriteInt16(std::int16_t value) { WriteLE(*this, static_cast<std::uint16_t>(value)); }
void CStream::WriteInt32(std::int32_t value) { WriteLE(*this, static_cast<std::uint32_t>(value)); }

void CStream::WriteDouble(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    WriteLE(*this, bits);
}
