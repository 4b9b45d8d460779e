#pragma once
// Builds legacy index files byte by byte from the record layout: the legacy
// header, data file records (4) and element records (5, 8, 14, 133).
#include <cstdint>
#include <string>
#include <vector>

#include "model/StreamMemory.h"
#include "symbols/DesignFileSymbol.h"

namespace library_test {

class LegacyIndex {
public:
    LegacyIndex() { Header(); }

    std::string Bytes() const { return std::string(m_out.View()); }
    // Bytes written so far: the offset the next record starts at.
    int Size() const { return static_cast<int>(m_out.View().size()); }

    LegacyIndex& DataFile(int number)
    {
        m_out.WriteByte(4);
        m_out.WriteByte(static_cast<BYTE>(number));
        return *this;
    }
    // Records 5, 8 and 14 naming a drawing at the offset of the data file.
    LegacyIndex& Short(const char* name, const char* reference, int ppp, std::int32_t offset)
    {
        m_out.WriteByte(5);
        Text(name);
        Text(reference);
        m_out.WriteByte(static_cast<BYTE>(ppp));
        m_out.WriteInt32(offset);
        return *this;
    }
    LegacyIndex& Plain(const char* name, const char* description, const char* reference, int ppp,
                       std::int32_t offset, bool extended = false)
    {
        m_out.WriteByte(extended ? 14 : 8);
        Text(name);
        Text(description);
        Text(reference);
        m_out.WriteByte(static_cast<BYTE>(ppp));
        m_out.WriteInt32(offset);
        if (extended)
            Text("dropped");
        return *this;
    }
    // Record 133 with its attributes and the drawing inline; returns the id
    // (position of the drawing) through drawingAt.
    LegacyIndex& WithAttributes(const char* name, const char* description, const char* reference, int ppp,
                                int nameShow, int refShow, const std::vector<CSymbolField>& attributes,
                                const std::string& drawing, int* drawingAt = nullptr, std::uint32_t countWord = 0)
    {
        m_out.WriteByte(133);
        Text(name);
        Text(description);
        Text(reference);
        m_out.WriteByte(static_cast<BYTE>(ppp));
        const std::uint32_t word = countWord ? countWord
                                             : static_cast<std::uint32_t>(attributes.size()) |
                                                   (static_cast<std::uint32_t>(refShow) << 16) |
                                                   (static_cast<std::uint32_t>(nameShow) << 19);
        m_out.WriteInt32(static_cast<std::int32_t>(word));
        for (const CSymbolField& field : attributes) {
            m_out.WriteString(field.NAME);
            m_out.WriteString(field.VALUE);
            m_out.WriteString(field.DEFAULT);
            m_out.WriteInt32(static_cast<std::int32_t>(field.POS.x));
            m_out.WriteInt32(static_cast<std::int32_t>(field.POS.y));
            m_out.WriteInt32(field.FT);
        }
        m_out.WriteInt32(static_cast<std::int32_t>(drawing.size()));
        if (drawingAt)
            *drawingAt = Size();
        m_out.Write(drawing.data(), static_cast<UINT>(drawing.size()));
        return *this;
    }
    LegacyIndex& Raw(const std::string& bytes)
    {
        m_out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return *this;
    }

private:
    void Header()
    {
        m_out.WriteString(wxS("Pelmar"));
        m_out.WriteByte(6);
        m_out.WriteInt16(3162);
    }
    void Text(const char* text) { m_out.WriteString(wxString::FromUTF8(text)); }

    CStreamMemory m_out;
};

// A legacy binary element drawing: the header, then pin records (code 28) of
// the parts given, numbered from 1, then the end code.
inline std::string LegacyPinDrawing(const std::vector<int>& parts)
{
    CStreamMemory out;
    out.WriteString(wxS("Pelmar"));
    out.WriteByte(6);
    out.WriteInt16(3162);
    int number = 1;
    for (int part : parts) {
        out.WriteByte(28);
        out.WriteInt32(number * 10);
        out.WriteInt32(-20);
        out.WriteByte(0);  // shape
        out.WriteByte(0);  // electrical type
        out.WriteByte(3);  // direction
        out.WriteByte(static_cast<BYTE>(part));
        out.WriteString(wxS("P"));
        out.WriteString(wxString::Format(wxS("%d"), number));
        out.WriteByte(3);
        out.WriteInt16(20);
        ++number;
    }
    out.WriteByte(0);
    return std::string(out.View());
}

}  // namespace library_test
