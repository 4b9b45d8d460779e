#pragma once
// Byte builders for hand-made legacy design streams (texts and net labels), and
// their reading.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/StreamMemory.h"
#include "objects/LegacyDesignReader.h"
#include "objects/TavrinDoc.h"

namespace pelmar_test {

inline std::string ByteString(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s.push_back(static_cast<char>(b));
    return s;
}

inline std::string Int16(std::int16_t v)
{
    return ByteString({v & 0xFF, (v >> 8) & 0xFF});
}

inline std::string Int32(std::int32_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    return ByteString({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
                  static_cast<int>(u >> 24)});
}

// The archive string form of 8-bit (cp1251) text: one length byte below 255,
// else 0xFF and a 16-bit length, then the bytes.
inline std::string LegacyString(const std::string& cp1251)
{
    if (cp1251.size() < 0xFF)
        return ByteString({static_cast<int>(cp1251.size())}) + cp1251;
    return ByteString({0xFF}) + Int16(static_cast<std::int16_t>(cp1251.size())) + cp1251;
}

// The header of the current legacy form: "Pelmar", version 6, magic 3162.
inline std::string LegacyHeader() { return LegacyString("Pelmar") + ByteString({6}) + Int16(3162); }

// Reads a legacy design stream of these bytes as the design reader does (the
// sheet's records applied); ReadLegacyObjects' answer.
inline bool ReadLegacyBytes(CTavrinDoc& sheet, const std::string& bytes, CTavrinDoc::ObjectVector& out, bool& read)
{
    CStreamMemory stream;
    stream.Write(bytes.data(), static_cast<unsigned>(bytes.size()));
    stream.SetPosition(0);
    return ReadLegacyObjects(sheet, stream, true, out, read);
}

}  // namespace pelmar_test
