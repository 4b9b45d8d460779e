/*
 * Writes the fixed-layout XML straight to a stream as the caller builds it. AddTag leaves its
 * start tag open so attributes can follow; the first child tag, text or binary block writes the
 * ">", and CloseTag chooses "/>" or "</name>" by m_contentWritten. m_tags holds the open names,
 * m_depth the indent, and m_afterStartTag and m_afterClose decide whether a CRLF or tabs come
 * before the next tag. Calls must nest: attributes go before any content and CloseTag needs an
 * open tag, or CXMLException is thrown with the write count. Numbers, colours and points are
 * formatted without the locale, in the forms the reader takes back.
 */
#include "model/XMLWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "model/DoublePoint.h"
#include "model/XMLReader.h"
#include "platform/NumberText.h"
#include "platform/Utf8.h"

namespace {

// Appends the UTF-8 form of the text. Characters that have none (surrogates,
// values past U+10FFFF) become U+FFFD.
void AppendUtf8(std::string& out, const wxString& text)
{
    const wchar_t* p = text.wc_str();
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(p[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Values in the surrogate range are replaced before encoding, so that no UTF-8 form of a
        // surrogate is written.
        if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        pelmar::AppendUtf8(out, c);
    }
}

// Uuencoded characters run from 32 to 95, a range that holds the quote, ampersand, apostrophe and
// angle brackets; escaping them keeps the element's text well formed.
void AppendEscapedAscii(std::string& out, char c)
{
    switch (c) {
    case '"': out += "&quot;"; break;
    case '&': out += "&amp;"; break;
    case '\'': out += "&#039;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out.push_back(c); break;
    }
}

}  // namespace

CXMLWriter::CXMLWriter(CStream* stream) : m_stream(stream)
{
    m_buffer.reserve(256);
    // The declaration comes before any tag; m_depth starts at -1, so the root tag gets zero tabs.
    WriteAscii("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

CXMLWriter::~CXMLWriter() = default;

void CXMLWriter::WriteRaw(const wxString& text)
{
    m_buffer.clear();
    AppendUtf8(m_buffer, text);
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
}

void CXMLWriter::WriteAscii(const char* text, size_t len)
{
    m_stream->Write(text, static_cast<UINT>(len));
    ++m_writeCount;
}

void CXMLWriter::WriteAscii(const char* text)
{
    WriteAscii(text, std::char_traits<char>::length(text));
}

void CXMLWriter::WriteTabs(int count)
{
    if (count <= 0)
        return;
    m_buffer.assign(static_cast<size_t>(count), '\t');
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
}

void CXMLWriter::CheckOpen()
{
    if (m_tags.empty())
        throw CXMLException(wxS("XML output error: There is no open tag"), m_writeCount);
}

void CXMLWriter::AddComment(const wxString& text)
{
    m_buffer.assign("<!--");
    AppendUtf8(m_buffer, text);
    m_buffer += "-->\r\n";
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
}

void CXMLWriter::AddTag(const wxString& name)
{
    // A child tag closes its parent's still open start tag first, which is why attributes of the
    // parent must come before any child.
    if (!m_contentWritten && !m_tags.empty())
        WriteAscii(">", 1);
    m_tags.push_back(name);
    ++m_depth;
    m_buffer.clear();
    // A tag right after a start tag needs a line break; after CloseTag, whose output ends in CRLF,
    // none is added.
    if (m_afterStartTag)
        m_buffer += "\r\n";
    m_afterStartTag = true;
    m_afterClose = false;
    m_buffer.append(static_cast<size_t>(m_depth), '\t');
    m_buffer.push_back('<');
    AppendUtf8(m_buffer, name);
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
    m_contentWritten = false;
}

void CXMLWriter::AddAttributeRaw(const wxString& name, const wxString& text)
{
    // After ">" has been written the start tag is closed, and an attribute would land in the text.
    if (m_contentWritten)
        throw CXMLException(wxS("XML output error: Cannot add attributes after child data"), m_writeCount);
    CheckOpen();
    m_buffer.assign(1, ' ');
    AppendUtf8(m_buffer, name);
    // Values are single-quoted; string callers pass escaped text, in which an apostrophe is
    // "&#039;".
    m_buffer += "='";
    AppendUtf8(m_buffer, text);
    m_buffer.push_back('\'');
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
}

void CXMLWriter::AddChildData(const wxString& text)
{
    CheckOpen();
    if (!m_contentWritten)
        WriteAscii(">", 1);
    m_contentWritten = true;
    WriteRaw(text);
}

void CXMLWriter::CloseTag()
{
    CheckOpen();
    m_buffer.clear();
    // Only a close that follows another close is indented; a close right after its own start tag
    // or text stays on that line, as in "<A>5</A>".
    if (m_afterClose)
        m_buffer.append(static_cast<size_t>(std::max(m_depth, 0)), '\t');
    if (m_contentWritten) {
        m_buffer += "</";
        AppendUtf8(m_buffer, m_tags.back());
        m_buffer += ">\r\n";
    } else {
        m_buffer += "/>\r\n";
    }
    m_stream->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
    ++m_writeCount;
    m_tags.pop_back();
    // A parent whose child has just closed counts as having content, so its own CloseTag writes
    // "</name>" and not "/>".
    m_contentWritten = !m_tags.empty();
    --m_depth;
    m_afterStartTag = false;
    m_afterClose = true;
}

void CXMLWriter::AddTagWithData(const wxString& name, const wxString& text)
{
    AddTag(name);
    AddChildData(text);
    CloseTag();
}

void CXMLWriter::AddChildDataBinary(const BYTE* bytes, UINT count)
{
    CheckOpen();
    if (!m_contentWritten)
        WriteAscii(">", 1);
    m_contentWritten = true;
    // m_contentWritten is already set, so AddTag writes no second ">" for the parent.
    AddTag(wxS("UUENCODE"));
    AddAttribute(wxS("size"), count);
    // AddTag cleared m_contentWritten, so the child's start tag is closed here by hand and marked
    // as having content; this also makes any later attribute throw.
    WriteAscii(">\r\n", 3);
    m_contentWritten = true;

    // Lines of up to 45 bytes: a length character, groups of four characters
    // (32 + six bits each; a short last group padded with zero bytes) and an LF.
    constexpr size_t kFlushAt = 60 * 1024;
    std::string& out = m_buffer;
    out.clear();
    UINT done = 0;
    while (done < count) {
        const UINT k = std::min<UINT>(45, count - done);
        // The length character is 32 plus the byte count of the line: a full line of 45 bytes
        // starts with 'M'.
        AppendEscapedAscii(out, static_cast<char>(32 + (k & 63)));
        for (UINT g = 0; g < k; g += 3) {
            const BYTE b0 = bytes[done + g];
            // Bytes past k are zero padding: a last line of 2 bytes still writes a full group of
            // four characters.
            const BYTE b1 = g + 1 < k ? bytes[done + g + 1] : 0;
            const BYTE b2 = g + 2 < k ? bytes[done + g + 2] : 0;
            AppendEscapedAscii(out, static_cast<char>(32 + (b0 >> 2)));
            AppendEscapedAscii(out, static_cast<char>(32 + (((b0 << 4) & 0x30) | (b1 >> 4))));
            AppendEscapedAscii(out, static_cast<char>(32 + (((b1 << 2) & 0x3C) | (b2 >> 6))));
            AppendEscapedAscii(out, static_cast<char>(32 + (b2 & 0x3F)));
        }
        out.push_back('\n');
        done += k;
        // The text is written in chunks of about 60 KiB, so large data never needs the whole
        // encoding in memory.
        if (out.size() >= kFlushAt) {
            m_stream->Write(out.data(), static_cast<UINT>(out.size()));
            ++m_writeCount;
            out.clear();
        }
    }
    if (!out.empty()) {
        m_stream->Write(out.data(), static_cast<UINT>(out.size()));
        ++m_writeCount;
    }
    // The closing tag follows the last LF without indentation.
    m_afterClose = false;
    CloseTag();
}

wxString CXMLWriter::Escape(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 8);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        switch ((*it).GetValue()) {
        case '"': out += wxS("&quot;"); break;
        case '&': out += wxS("&amp;"); break;
        case '\'': out += wxS("&#039;"); break;
        case '<': out += wxS("&lt;"); break;
        case '>': out += wxS("&gt;"); break;
        default: out += *it; break;
        }
    }
    return out;
}

wxString CXMLWriter::ToString(int value)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no terminator, so the length is taken from r.ptr; 16 bytes hold any int or
    // UINT.
    return wxString(buf, wxConvLibc, static_cast<size_t>(r.ptr - buf));
}

wxString CXMLWriter::ToString(UINT value)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return wxString(buf, wxConvLibc, static_cast<size_t>(r.ptr - buf));
}

wxString CXMLWriter::ToColorString(COLORREF value)
{
    char buf[16];
    // Six hexadecimal digits of 0x00BBGGRR: pure red, 0x0000FF, is written "0000FF".
    std::snprintf(buf, sizeof buf, "%06X", static_cast<unsigned>(value));
    return wxString::FromAscii(buf);
}

wxString CXMLWriter::ToString(double value)
{
    // Nothing written is infinite or no number: no reader takes it back.
    if (!std::isfinite(value))
        value = 0;
    // "%15.12e" without the locale: to_chars has printf's exponent form.
    char buf[64];
    // Twelve digits after the point and an exponent of at least two digits: 1.5 becomes
    // "1.500000000000e+00".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 12);
    std::string s(buf, r.ptr);
    if (s.size() < 15)
        s.insert(0, 15 - s.size(), ' ');
    return wxString::FromAscii(s.c_str());
}

wxString CXMLWriter::ToString(const CDoublePoint& point)
{
    // Within what the reader takes (a point an object works out from others,
    // as a polygon's corner, may lie a little beyond), never infinite or nan.
    const auto millimetres = [](double v) {
        // Design units are divided by 5 to give millimetres: x = 500 is written "100.00000", and
        // values past the reader's limit are clamped to it.
        return std::isfinite(v) ? std::clamp(v / 5, -CXMLReader::kMaxCoordinate, CXMLReader::kMaxCoordinate) : 0.0;
    };
    std::string s = pelmar::FormatFixed(millimetres(point.x), 5);
    s.push_back(',');
    s += pelmar::FormatFixed(millimetres(point.y), 5);
    return wxString::FromAscii(s.c_str());
}

void CXMLWriter::WriteIntAttribute(const wxString& name, int value)
{
    AddAttributeRaw(name, ToString(value));
}

void CXMLWriter::AddAttribute(const wxString& name, UINT value)
{
    AddAttributeRaw(name, ToString(value));
}

void CXMLWriter::AddAttribute(const wxString& name, unsigned short value)
{
    AddAttributeRaw(name, ToString(static_cast<int>(value)));
}

void CXMLWriter::AddAttribute(const wxString& name, bool value)
{
    // The reader takes any whole number other than 0 as true; "1" and "0" are written.
    AddAttributeRaw(name, value ? wxS("1") : wxS("0"));
}

void CXMLWriter::AddAttribute(const wxString& name, double value)
{
    AddAttributeRaw(name, ToString(value));
}

void CXMLWriter::AddColorAttribute(const wxString& name, COLORREF value)
{
    AddAttributeRaw(name, ToColorString(value));
}

void CXMLWriter::AddAttribute(const wxString& name, const CDoublePoint& value)
{
    AddAttributeRaw(name, ToString(value));
}

void CXMLWriter::AddAttribute(const wxString& name, const wxString& text)
{
    // Only string values are escaped; AddAttributeRaw writes its text unchanged.
    AddAttributeRaw(name, Escape(text));
}

void CXMLWriter::AddAttribute(const wxString& name, const wchar_t* text)
{
    // A null pointer is written as an empty value.
    AddAttributeRaw(name, Escape(wxString(text ? text : L"")));
}

void CXMLWriter::AddAttribute(const wxString& name, const char* text)
{
    AddAttributeRaw(name, Escape(wxString::FromUTF8(text ? text : "")));
}

void CXMLWriter::WriteIntElement(const wxString& name, int value)
{
    AddTagWithData(name, ToString(value));
}

void CXMLWriter::WriteTextElement(const wxString& name, const wxString& text)
{
    AddTagWithData(name, Escape(text));
}

void CXMLWriter::AddChildText(const wxString& text)
{
    AddChildData(Escape(text));
}
