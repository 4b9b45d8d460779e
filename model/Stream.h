#pragma once
// The byte stream under every persistent form: XML design files, legacy binary
// files, clipboard copies, library database records and the in-memory forms by
// which objects are compared.
#include <wx/string.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/WinTypes.h"

using BYTE = std::uint8_t;
using UINT = unsigned int;

// A stream failure (a file that cannot be opened, read or written, a string
// record that runs past the end of the data). Callers that load or save catch it
// and show its message.
class CStreamException : public std::runtime_error {
public:
    explicit CStreamException(const wxString& message);
    const wxString& GetErrorMessage() const { return m_message; }
    // Copies the message into buf (at most max characters, always terminated).
    bool GetErrorMessage(wchar_t* buf, unsigned max) const;

private:
    wxString m_message;
};

// Throws the CStreamException of a legacy record that ends early, with the text
// of messageId (each kind of record names its own).
[[noreturn]] void ThrowRecordEnds(unsigned messageId);

// The message copied into buf (at most max characters, always terminated); false
// without room for it. The error classes' GetErrorMessage(buf, max).
bool CopyErrorMessage(const wxString& message, wchar_t* buf, unsigned max);

class CStream {
public:
    virtual ~CStream() = default;

    virtual void Flush() = 0;
    // Flushes and ends the stream's use; the byte-array streams rewind to 0.
    virtual void Close() = 0;
    // Default rotation of a library record; 0 for every other stream.
    virtual int GetDefRotate() { return 0; }
    virtual void Write(const void* bytes, UINT count) = 0;
    // Returns the number of bytes actually read (0 at the end).
    virtual UINT Read(void* buffer, UINT count) = 0;
    virtual void SetPosition(int pos) = 0;
    virtual int GetPosition() = 0;
    // The archive string form: a length byte below 0xFF; else 0xFF and a 16-bit
    // length below 0xFFFE; else 0xFF, 0xFFFF and a 32-bit length. A UTF-16 string
    // is marked by 0xFF 0xFFFE before its length, which then counts UTF-16 units.
    // 8-bit strings are in code page 1251. Written 8-bit when representable.
    virtual void WriteString(const wxString& text);
    // Throws CStreamException when the record is cut short or malformed.
    virtual void ReadString(wxString& text);

    // Little-endian numbers of the legacy binary forms. Each returns false (and
    // leaves the output untouched) when the stream ends first.
    bool ReadByte(BYTE& value);
    bool ReadInt16(std::int16_t& value);
    bool ReadUInt16(std::uint16_t& value);
    bool ReadInt32(std::int32_t& value);
    bool ReadUInt32(std::uint32_t& value);
    bool ReadDouble(double& value);
    // The 8 bytes of a legacy point: two 32-bit integers x and y.
    bool ReadInt32Pair(std::int32_t& x, std::int32_t& y);
    bool ReadInt32Pair(CPoint& point);

    void WriteByte(BYTE value) { Write(&value, 1); }
    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    void WriteDouble(double value);

    // Bytes left to read, or -1 when unknown; bounds sizes read from input.
    virtual long long BytesRemaining() { return -1; }
};

// One value of a legacy record: BYTE, 16- and 32-bit integers or a double; a
// record that ends early throws as ThrowRecordEnds does.
template <class T>
T ReadRecordValue(CStream& stream, unsigned messageId)
{
    T value{};
    bool read = false;
    if constexpr (std::is_same_v<T, BYTE>)
        read = stream.ReadByte(value);
    else if constexpr (std::is_same_v<T, std::int16_t>)
        read = stream.ReadInt16(value);
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        read = stream.ReadUInt16(value);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        read = stream.ReadInt32(value);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        read = stream.ReadUInt32(value);
    else
        read = stream.ReadDouble(value);
    if (!read)
        ThrowRecordEnds(messageId);
    return value;
}

// Helpers of the archive string form, shared by the streams and the tests.
namespace pelmar {
// Text in code page 1251 to a string (stops at nothing: every byte is one character).
wxString FromCp1251(const char* bytes, size_t count);
// The code page 1251 form of the text; false when some character has none.
bool ToCp1251(const wxString& text, std::string& out);
}  // namespace pelmar
