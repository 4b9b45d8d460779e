#pragma once
// Pull reader of the XML the writer produces: a cursor that walks the element
// tree level by level. The caller asks for the next element at the current level
// (NextTag), reads its attributes, reads its text, or steps into it (IntoTag) and
// later out again (OutOfTag). Input is UTF-8 or the encoding its declaration
// names. Malformed, truncated or too deeply nested input throws CXMLException.
#include <wx/string.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Stream.h"
#include "model/XMLException.h"

class CDoublePoint;
class CXMLReader;

// An attribute's name as callers write it (a literal or a wxString), looked up
// without making a string of it.
class CXMLName {
public:
    // A literal's length is known where it is written (an array holding a
    // shorter text is measured).
    template <size_t N>
    CXMLName(const wchar_t (&name)[N]) : m_text(name, N - 1)
    {
        if (!m_text.empty() && m_text.back() == L'\0')
            m_text = std::wstring_view(name);
    }
    explicit CXMLName(std::wstring_view name) : m_text(name) {}
    CXMLName(const wxString& name) : m_text(name.wc_str(), name.length()) {}
    std::wstring_view Text() const { return m_text; }

private:
    std::wstring_view m_text;
};

// The last tag read at one level of the reader.
class xml_parse_tag {
public:
    xml_parse_tag() = default;
    virtual ~xml_parse_tag() = default;

    // Parses one tag after its "<" from the reader's input into this slot.
    void Parse(CXMLReader& reader);
    // The common tag (plain names, quoted values without entities, all in the
    // buffered input) in one pass over its bytes; false leaves the input as it
    // was, for Parse's general reading.
    bool ParseSimple(CXMLReader& reader);
    // The value of an attribute, or null when the tag has none of that name.
    // Attributes are mostly asked for in the order they were written: the
    // search starts after the last one found.
    const std::wstring* Find(std::wstring_view name) const;

    std::wstring m_token;
    std::wstring m_attrName;
    int m_state = 0;
    bool m_closing = false;
    bool m_empty = true;    // an empty element (or "?>"); a new slot starts empty
    bool m_skipped = false; // a comment
    bool m_finished = false;  // the tag reached its ">"
    wchar_t m_terminator = L'/';
    // Attribute names and entity-decoded values in order of appearance; only the
    // first m_attrCount entries are in use (the rest keep their storage).
    std::vector<std::pair<std::wstring, std::wstring>> m_attrs;
    size_t m_attrCount = 0;
    mutable size_t m_lastFound = 0;
    std::wstring m_name;

private:
    void Commit();
    [[noreturn]] void Fail(CXMLReader& reader) const;
};

class CXMLReader {
public:
    // Deepest nesting of elements accepted.
    static constexpr int kMaxDepth = 256;
    // Largest coordinate a file may give, in millimetres (either sign): a hundred
    // metres, ten times the largest sheet, so that nothing computed from points
    // (boxes, zoomed pixels, sums of offsets) comes near the ends of its type.
    static constexpr double kMaxCoordinate = 100000;
    // Largest magnitude of a number whose reader gives no range of its own.
    static constexpr double kMaxNumber = 1e15;
    // Values reported one by one in a file; one more line says that more follow.
    static constexpr int kNumbersReported = 5;

    explicit CXMLReader(CStream* stream);
    virtual ~CXMLReader();
    CXMLReader(const CXMLReader&) = delete;
    CXMLReader& operator=(const CXMLReader&) = delete;

    // Skips the rest of the element last returned at this level, then reads to the
    // next tag of this level: true and its name for a start tag; false for the
    // closing tag of the enclosing element (name = that tag's name, not compared
    // with the element's) or at the end.
    bool NextTag(wxString& name);
    void IntoTag();
    void OutOfTag();
    // Reads to the end of the element last returned at this level (nothing when
    // it is empty or was entered and left), as the next NextTag would: once it
    // returns, the element was in the input whole. An element skipped so must
    // close with its own name.
    void SkipToClose();

    bool GetAttribute(CXMLName name, wxString& text);
    // Text content of the element last returned, entities decoded, untrimmed.
    void GetChildData(wxString& text);
    // Decodes the current "UUENCODE" element. size comes from its "size"
    // attribute (left as given when absent); data gets exactly size bytes, zero
    // filled past what the text encodes. A size the text cannot hold is a damaged
    // element, not an amount to allocate: data and size are then the bytes the
    // text encodes, and the answer is false.
    bool GetChildDataBinary(std::vector<BYTE>& data, UINT& size);

    // Typed attribute readers: false and the output untouched when absent.
    // A number is read where it enters: text that is no number (nan too) leaves
    // the output untouched and answers false, as if absent; a number outside its
    // range is taken as the nearer end, and a fraction where a whole number
    // belongs as the nearest whole number. Each such value adds a line to the
    // current load report (CFileReportScope) naming where it stood and what was
    // taken, the first few of a file one by one.
    bool ReadIntAttribute(CXMLName name, int& value, int lo = INT_MIN, int hi = INT_MAX);
    bool ReadLongAttribute(CXMLName name, long& value, long lo = LONG_MIN, long hi = LONG_MAX);
    // 0 to 65535.
    bool GetAttribute(CXMLName name, unsigned short& value);
    // Any whole number; not 0 is true.
    bool GetAttribute(CXMLName name, bool& value);
    // COLORREF is the same type as UINT here: colours go through GetColorAttribute.
    bool GetAttribute(CXMLName name, UINT& value);
    // Hexadecimal ("0x" allowed), 0 to 0xFFFFFF.
    bool GetColorAttribute(CXMLName name, COLORREF& value);
    bool ReadDoubleAttribute(CXMLName name, double& value, double lo = -kMaxNumber, double hi = kMaxNumber);
    // "x,y" in millimetres, each within kMaxCoordinate, turned into design units;
    // a coordinate that is no number keeps its value (0 when it had none).
    bool GetAttribute(CXMLName name, CDoublePoint& value);
    bool ReadStringAttribute(CXMLName name, wxString& value);

    // The same for the text of the element last returned; reading it reads the
    // element to its end.
    void ReadIntElement(int& value, int lo = INT_MIN, int hi = INT_MAX);
    void ReadDoubleElement(double& value, double lo = -kMaxNumber, double hi = kMaxNumber);
    void ReadColorElement(COLORREF& value);
    void ReadPointElement(CDoublePoint& value);
    void ReadTextElement(wxString& value);

    // Text read elsewhere (a field's text), with no bounds and no report: the
    // leading number as the C library reads it.
    static void FromString(const wxString& text, BYTE& value);
    static void FromString(const wxString& text, short& value);
    static void FromString(const wxString& text, int& value);
    static void FromString(const wxString& text, UINT& value);
    static void FromString(const wxString& text, long& value);
    static void FromColorString(const wxString& text, COLORREF& value);
    static void FromString(const wxString& text, double& value);
    static void FromString(const wxString& text, wxString& value);
    static void FromString(const wxString& text, CDoublePoint& value);
    static void FromString(const wxString& text, bool& value);

    // Reports a value of the element last returned that its reader could not
    // use as the file gave it (an id no entry can take): the line, where it
    // stood and the text, with what was done instead, as the number readers
    // report. attribute is empty for the element's text.
    void ReportUnusable(std::wstring_view attribute, const wxString& text, const wxString& taken);
    // Notes with the current CXMLNumberWatch a number of the element last
    // returned that its reader reads itself (an id, a size), in [lo, hi].
    void NoteNumber(std::wstring_view attribute, double lo, double hi, bool whole) const;

    // 1-based number of the line being read.
    int GetLine() const { return m_line; }

    // The folder the relative file names read (a sub-design's file) were
    // written against: that of the file read when it is not the design the
    // objects join (an imported design, a sub-design's drawing). Empty, as by
    // default: the folder of the design the objects join.
    void SetPathFolder(const wxString& folder) { m_pathFolder = folder; }
    const wxString& GetPathFolder() const { return m_pathFolder; }

private:
    friend class xml_parse_tag;

    // One character of input, or -1 at the end.
    int GetChar();
    bool RefillRaw();
    int DecodeSlow();
    int GetCharConverted();
    // Appends the characters from the read position up to the first byte the
    // 256 entries of stop[] mark (they mark every byte from 0x80 up) or the end
    // of the buffered input, counting lines; UTF-8 input only.
    void AppendRun(std::wstring& out, const bool* stop);
    static void ParseUnsigned(const std::string& text, UINT& value);
    void SetEncoding(const std::wstring& name);

    // Reads to the next tag of the current slot: 1 start tag, 0 closing tag,
    // -1 end of input.
    int ReadText();
    void DecodeEntity(std::wstring& out);
    void Emit(wchar_t c);
    void Emit(const std::wstring& text);
    void FeedBinary(wchar_t c);
    void PushSlot();
    xml_parse_tag* Current() { return m_slots[m_slotCount - 1].get(); }
    const std::wstring* FindAttribute(CXMLName name);
    // The attribute's text, narrowed into m_number; false when absent.
    bool AttributeNumber(CXMLName name);
    // The number in text as the typed readers take it (see ReadIntAttribute):
    // false for no number; value within [lo, hi] otherwise. attribute is empty
    // for an element's text.
    bool TakeNumber(std::string_view text, std::wstring_view attribute, double lo, double hi, bool whole,
                    double& value);
    // "x,y" in millimetres, each coordinate as TakeNumber takes a number.
    void TakePoint(const std::string& text, std::wstring_view attribute, CDoublePoint& value);
    // A colour's hexadecimal text, as TakeNumber takes a number.
    bool TakeColour(std::string_view text, std::wstring_view attribute, COLORREF& value);
    // The text of the element last returned, narrowed, read to its end.
    std::string ElementNumberText();
    // Where the element last returned stands, for a report: "WIRE a", "FONT HEIGHT".
    wxString PlaceName(std::wstring_view attribute) const;
    void ReportValue(unsigned id, std::vector<wxString> args);
    [[noreturn]] void Fail(const wxString& text);

    CStream* m_stream;
    // Raw input.
    std::vector<BYTE> m_raw;
    size_t m_rawPos = 0;
    size_t m_rawLen = 0;
    bool m_rawEof = false;
    // Characters converted from a declared non-UTF-8 encoding.
    enum class Encoding { utf8, iconv, bytes };
    Encoding m_encoding = Encoding::utf8;
    void* m_iconv = nullptr;  // iconv_t
    std::vector<wchar_t> m_chunk;
    size_t m_chunkPos = 0;
    size_t m_chunkLen = 0;
    int m_line = 1;

    std::wstring m_text;
    std::string m_number;
    std::vector<std::wstring> m_skipNames;  // open elements while skipping

    // Binary decoding of a "UUENCODE" element.
    std::vector<BYTE>* m_binary = nullptr;
    size_t m_binaryCapacity = 0;
    size_t m_binaryChars = 0;  // non-blank characters seen
    int m_decState = 0;
    int m_decLineLeft = 0;
    int m_decGroup[4] = {0, 0, 0, 0};

    bool m_atEnd = false;
    int m_valuesReported = 0;
    // Slots of the levels entered; entries past m_slotCount are kept for reuse.
    std::vector<std::unique_ptr<xml_parse_tag>> m_slots;
    size_t m_slotCount = 0;
    wxString m_pathFolder;
};
