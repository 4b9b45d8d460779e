#pragma once
// XML in memory for the tests of the readers and writers: a text read as a
// file reader gets it, and what a writer writes inside a root element.
#include <iterator>
#include <string>

#include <wx/string.h>

#include "model/DoublePoint.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"

namespace xml_test {

// A stream holding the bytes, read from its start: what a reader finds in a
// file (an XML text, or an old binary form).
template <class Bytes>
CStreamMemory StreamOf(const Bytes& bytes)
{
    CStreamMemory stream;
    stream.Write(std::data(bytes), static_cast<UINT>(std::size(bytes)));
    stream.SetPosition(0);
    return stream;
}

// The reader over the bytes of an XML text.
class XmlInput {
public:
    explicit XmlInput(const std::string& text) : m_stream(StreamOf(text)) {}
    XmlInput(const XmlInput&) = delete;
    XmlInput& operator=(const XmlInput&) = delete;

    CXMLReader& Reader() { return m_reader; }
    // Steps into the first element; false when the text has none.
    bool IntoRoot()
    {
        wxString name;
        if (!m_reader.NextTag(name))
            return false;
        m_reader.IntoTag();
        return true;
    }

private:
    CStreamMemory m_stream;
    CXMLReader m_reader{&m_stream};
};

// What write(writer) writes inside a root element of that name, the writer's
// declaration first.
template <class Write>
std::string WrittenInside(const wxString& root, Write write)
{
    CStreamMemory stream;
    {
        CXMLWriter writer(&stream);
        writer.AddTag(root);
        write(writer);
        writer.CloseTag();
    }
    return std::string(stream.View());
}

// The test objects' elements: the element opened with the object's two points
// a and b; the caller adds its own attributes and closes it.
inline void OpenWithPoints(CXMLWriter& writer, const wxString& element, const CDoublePoint& a, const CDoublePoint& b)
{
    writer.AddTag(element);
    writer.AddAttribute(wxS("a"), a);
    writer.AddAttribute(wxS("b"), b);
}

inline void ReadPoints(CXMLReader& reader, CDoublePoint& a, CDoublePoint& b)
{
    reader.GetAttribute(wxS("a"), a);
    reader.GetAttribute(wxS("b"), b);
}

}  // namespace xml_test
