#pragma once
// Streaming XML writer with a fixed layout (objects are compared by these bytes):
// UTF-8, one TAB per depth, CRLF line ends, single-quoted attribute values, empty
// elements closed with "/>", text on the line of its tags, binary data as a
// uuencoded "UUENCODE" child.
#include <wx/string.h>

#include <optional>
#include <string>
#include <vector>

#include "model/Stream.h"
#include "model/XMLException.h"

class CDoublePoint;

class CXMLWriter {
public:
    // Writes the declaration <?xml version="1.0" encoding="UTF-8"?> and CRLF.
    explicit CXMLWriter(CStream* stream);
    virtual ~CXMLWriter();
    CXMLWriter(const CXMLWriter&) = delete;
    CXMLWriter& operator=(const CXMLWriter&) = delete;

    void AddComment(const wxString& text);
    void AddTag(const wxString& name);
    // Adds name='text' to the open start tag; the text is written unchanged.
    void AddAttributeRaw(const wxString& name, const wxString& text);
    void AddChildData(const wxString& text);  // raw text content
    void CloseTag();
    void AddTagWithData(const wxString& name, const wxString& text);  // raw text
    void AddChildDataBinary(const BYTE* bytes, UINT count);

    static wxString Escape(const wxString& text);

    static wxString ToString(int value);                 // "%d"
    static wxString ToString(UINT value);                // "%u"
    static wxString ToColorString(COLORREF value);       // "%06X" of 0x00BBGGRR
    static wxString ToString(double value);              // "%15.12e"
    static wxString ToString(const CDoublePoint& point); // "%.5f,%.5f" in millimetres

    void WriteIntAttribute(const wxString& name, int value);
    void AddAttribute(const wxString& name, int value) { WriteIntAttribute(name, value); }
    // COLORREF is the same type as UINT here: colours must go through
    // AddColorAttribute, or they are written in decimal.
    void AddAttribute(const wxString& name, UINT value);
    void AddAttribute(const wxString& name, unsigned short value);
    void AddAttribute(const wxString& name, bool value);
    void AddAttribute(const wxString& name, double value);
    void AddColorAttribute(const wxString& name, COLORREF value);
    void AddAttribute(const wxString& name, const CDoublePoint& value);
    // Escaped text.
    void AddAttribute(const wxString& name, const wxString& text);
    void AddAttribute(const wxString& name, const wchar_t* text);
    void AddAttribute(const wxString& name, const char* text);  // ASCII/UTF-8 literal

    void WriteIntElement(const wxString& name, int value);
    void WriteTextElement(const wxString& name, const wxString& text);  // escaped
    void AddChildText(const wxString& text);  // escaped text content

    // What the file names written (a sub-design's file) are relative to. Unset,
    // as by default: the folder of the design the objects belong to. Set: that
    // folder, for bytes written to a file elsewhere (an exported selection);
    // set empty: nothing, the names are written whole (the clipboard lies in
    // no folder).
    void SetPathFolder(const wxString& folder) { m_pathFolder = folder; }
    const std::optional<wxString>& GetPathFolder() const { return m_pathFolder; }

    // Count of low-level writes + 1 (reported with output errors).
    int GetWriteCount() const { return m_writeCount; }

private:
    void WriteRaw(const wxString& text);
    void WriteAscii(const char* text, size_t len);
    void WriteAscii(const char* text);
    void WriteTabs(int count);
    void CheckOpen();

    bool m_contentWritten = false;
    std::vector<wxString> m_tags;
    CStream* m_stream;
    std::string m_buffer;  // UTF-8 form of one write
    int m_depth = -1;
    bool m_afterStartTag = false;
    bool m_afterClose = false;
    int m_writeCount = 1;
    std::optional<wxString> m_pathFolder;
};
