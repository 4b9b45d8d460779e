/*
 * Reads an XML document from a CStream in raw blocks, decoding UTF-8 itself, other declared
 * encodings through iconv, or each byte as a character when iconv cannot open the encoding. Tags
 * are parsed into xml_parse_tag slots, one per open element level, by a fast path over buffered
 * UTF-8 or else by a character-driven state machine. Callers walk elements with NextTag, IntoTag
 * and OutOfTag; an element left unread is skipped to its matching end tag. Text between tags
 * gathers in m_text or feeds a binary decoder; typed readers parse numbers, clamp them to ranges,
 * note them with the thread's CXMLNumberWatch and report problems.
 */
#include "model/XMLReader.h"

#include <iconv.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "model/DoublePoint.h"
#include "model/XMLNumberWatch.h"
#include "platform/FileReport.h"
#include "platform/NumberText.h"
#include "platform/StringTable.h"

namespace {

// Size of the raw input buffer; RefillRaw reads into whatever part of it the unconsumed bytes
// leave free.
constexpr size_t kRawBlock = 64 * 1024;
// U+FFFD, returned once for each byte sequence that cannot be decoded.
constexpr wchar_t kReplacement = 0xFFFD;

inline bool IsBlank(int c)
{
    // Only the four XML whitespace characters count; other control characters are kept as text.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bytes that end a run of plain characters (AppendRun): the given ones and
// every byte from 0x80 up (the start of a multi-byte character).
struct StopTable {
    // Indexed by byte value; true ends a run.
    bool stop[256] = {};
};

constexpr StopTable MakeStops(std::string_view bytes)
{
    StopTable table;
    for (char c : bytes)
        table.stop[static_cast<unsigned char>(c)] = true;
    // Every byte from 0x80 up stops a run, so AppendRun, which turns each byte into one wchar_t,
    // never copies part of a multi-byte character; those bytes go through GetChar's decoder
    // instead.
    for (int b = 0x80; b < 0x100; ++b)
        table.stop[b] = true;
    return table;
}

// In a tag's name, an attribute's name or an unquoted value: blanks and every
// character with a meaning inside a tag (the terminator is "/" or, in a
// declaration, "?").
constexpr StopTable kStopInName = MakeStops(" \t\n\r>/=\"'&");
// As kStopInName with "?" in place of "/", for the attributes of a "<?xml ... ?>" declaration.
constexpr StopTable kStopInNameQ = MakeStops(" \t\n\r>?=\"'&");
// Inside quotes only the matching quote and "&" end a run; the other quote, "<", ">" and blanks
// are value text.
constexpr StopTable kStopInDoubleQuoted = MakeStops("\"&");
constexpr StopTable kStopInSingleQuoted = MakeStops("'&");
// Between tags "<" starts a tag and "&" an entity; everything else is text.
constexpr StopTable kStopInText = MakeStops("<&");

iconv_t AsIconv(void* p)
{
    // The reader keeps its iconv handle as a void*; each iconv call converts it back.
    return reinterpret_cast<iconv_t>(p);
}

// Numbers are ASCII; any other character ends the number where it stands.
void NarrowTo(const std::wstring& text, std::string& out)
{
    // One byte per wide character keeps positions aligned; 0x7f is neither digit nor sign, so a
    // parser stops there: "12é3" becomes "12\x7f3" and reads as 12.
    out.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        out[i] = c < 0x80 ? static_cast<char>(c) : '\x7f';
    }
}

std::string Narrow(const wxString& text)
{
    // Same narrowing as NarrowTo, for a wxString.
    std::string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar::value_type c = (*it).GetValue();
        out.push_back(c < 0x80 ? static_cast<char>(c) : '\x7f');
    }
    return out;
}

// strtoul-like in base 16 with an optional "0x"; false when no digit. used
// gets the count of characters read.
bool ParseHex(const std::string& s, unsigned long long& value, size_t* used = nullptr)
{
    size_t i = 0;
    // Leading blanks are space and '\t' through '\r', as strtoul skips them.
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // The "0x" is skipped whenever two characters remain, so "0xZ" has no digit after it and gives
    // false.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X'))
        i += 2;
    unsigned long long v = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        any = true;
        // Once v has sixteen significant hex digits no further digit fits; later digits are still
        // consumed but dropped, so a 17-digit text keeps its first 16.
        if (v <= (ULLONG_MAX >> 4))
            v = (v << 4) | static_cast<unsigned>(d);
    }
    // A minus negates modulo 2^64: "-1" gives ULLONG_MAX.
    if (negative)
        v = 0 - v;
    value = v;
    // The count includes the leading blanks, sign and prefix, and is 0 when no digit was read.
    if (used)
        *used = any ? i : 0;
    return any;
}

// "%lg,%lg" in millimetres; what scans replaces the prior value, then both
// coordinates are turned into design units.
void ParsePoint(const std::string& s, CDoublePoint& value)
{
    size_t used = 0;
    const double x = pelmar::ParseDoublePrefix(s, &used);
    if (used > 0) {
        value.x = x;
        // y is read only when the comma follows x's text directly; "3;4" changes x alone.
        if (used < s.size() && s[used] == ',') {
            size_t usedY = 0;
            const double y = pelmar::ParseDoublePrefix(std::string_view(s).substr(used + 1), &usedY);
            if (usedY > 0)
                value.y = y;
        }
    }
    // Both coordinates are scaled by 5 after parsing: "2,3" gives (10, 15).
    value.x *= 5;
    value.y *= 5;
}

}  // namespace

namespace {

// String-table ids of the load report's lines about numbers.
constexpr unsigned kNoNumber = 4770;
constexpr unsigned kOutsideRange = 4771;
constexpr unsigned kNotWhole = 4772;
constexpr unsigned kMoreValues = 4773;
constexpr unsigned kUnusableValue = 4774;
constexpr unsigned kSizeUnusable = 4779;

// A decimal number beyond a double's range ("1e999", "-1e-999"): infinity of
// its sign, or 0, for the range to take; nothing for any other text.
std::optional<double> BeyondDouble(std::string_view text)
{
    double unused = 0;
    std::string_view t = text;
    // Blanks are trimmed at both ends so that from_chars must consume the whole text.
    while (!t.empty() && (t.front() == ' ' || (t.front() >= '\t' && t.front() <= '\r')))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || (t.back() >= '\t' && t.back() <= '\r')))
        t.remove_suffix(1);
    const bool negative = !t.empty() && t.front() == '-';
    if (!t.empty() && (t.front() == '+' || t.front() == '-'))
        t.remove_prefix(1);
    // from_chars accepts no leading "+", so one sign is stripped here; a second sign, as in "+-5",
    // is no number.
    if (t.empty() || t.front() == '+' || t.front() == '-')
        return std::nullopt;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), unused);
    // Only a text from_chars reads to its end yet finds out of range counts; a representable
    // number or one with trailing text gives nothing.
    if (r.ec != std::errc::result_out_of_range || r.ptr != t.data() + t.size())
        return std::nullopt;
    const size_t e = t.find_first_of("eE");
    // A negative exponent means the value underflowed: "-1e-999" gives 0, while "-1e999" gives
    // -HUGE_VAL.
    const bool tiny = e != std::string_view::npos && e + 1 < t.size() && t[e + 1] == '-';
    if (tiny)
        return 0.0;
    return negative ? -HUGE_VAL : HUGE_VAL;
}

wxString ColourText(unsigned long long value)
{
    char buf[24];
    // At least six uppercase hex digits: 0xFF prints as "0000FF".
    std::snprintf(buf, sizeof buf, "%06llX", value);
    return wxString::FromAscii(buf);
}

wxString NumberText(double value, bool whole)
{
    // A whole number's bound may lie beyond what a long long holds (a long's
    // bound taken as a double rounds up to 2^63): printed without a cast.
    if (whole && std::fabs(value) < 9.0e18)
        return wxString::FromAscii(std::to_string(static_cast<long long>(value)).c_str());
    // Larger finite whole bounds print with every digit; 400 characters hold the longest "%.0f" of
    // a finite double.
    if (whole && std::isfinite(value)) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return wxString::FromAscii(buf);
    }
    // Fractions and infinities print with 15 significant digits.
    return wxString::FromAscii(pelmar::FormatGeneral(value, 15).c_str());
}

// What a report quotes of a file's text: at most 40 characters of it.
wxString QuotedText(std::string_view text)
{
    // A 50-character text shows its first 40 characters followed by "...".
    std::string shown(text.substr(0, 40));
    if (text.size() > 40)
        shown += "...";
    return wxString::FromUTF8(shown.c_str());
}

}  // namespace

// ---------------------------------------------------------------------------
// Tag parsing

const std::wstring* xml_parse_tag::Find(std::wstring_view name) const
{
    // The search starts just after the last match and wraps round, so attributes asked for in the
    // order the file gives them are each found on the first compare.
    const size_t start = m_lastFound + 1 < m_attrCount ? m_lastFound + 1 : 0;
    for (size_t k = 0; k < m_attrCount; ++k) {
        size_t i = start + k;
        if (i >= m_attrCount)
            i -= m_attrCount;
        const std::wstring& candidate = m_attrs[i].first;
        // The first character tells most names apart before a full compare.
        if (candidate.size() == name.size() && (name.empty() || candidate[0] == name[0]) &&
            std::wstring_view(candidate) == name) {
            // Remembered so that the next Find starts at the following attribute.
            m_lastFound = i;
            return &m_attrs[i].second;
        }
    }
    return nullptr;
}

namespace {

inline bool IsSimpleNameByte(BYTE c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

void AssignBytes(std::wstring& to, const BYTE* from, size_t count)
{
    to.resize(count);
    for (size_t i = 0; i < count; ++i)
        to[i] = static_cast<wchar_t>(from[i]);
}

}  // namespace

bool xml_parse_tag::ParseSimple(CXMLReader& r)
{
    // A fast path for a tag that needs no decoding: UTF-8 input, an ASCII name, at most 16
    // attributes in quotes with ASCII values free of entities, all within the bytes already
    // buffered. On false nothing of the tag or reader has changed, and Parse reads the same bytes
    // again character by character.
    if (r.m_encoding != CXMLReader::Encoding::utf8)
        return false;
    const BYTE* const begin = r.m_raw.data() + r.m_rawPos;
    const BYTE* const end = r.m_raw.data() + r.m_rawLen;
    const BYTE* p = begin;
    int lines = 0;
    // The caller has consumed the "<"; a "/" now marks a closing tag.
    const bool closing = p != end && *p == '/';
    if (closing)
        ++p;
    // The name: it must start with a letter or "_" ("!", "?" are comments
    // and declarations).
    const BYTE* const name = p;
    if (p == end || !((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || *p == '_'))
        return false;
    while (p != end && IsSimpleNameByte(*p))
        ++p;
    const BYTE* const nameEnd = p;
    // Where each attribute's name and value lie in the input.
    struct Span {
        const BYTE* name;
        size_t nameLength;
        const BYTE* value;
        size_t valueLength;
    };
    // A seventeenth attribute makes the tag fall back to the general reading.
    Span spans[16];
    size_t count = 0;
    bool empty = false;
    for (;;) {
        // Newlines are counted in lines and added to m_line only on success, so a fallback does
        // not count them twice.
        while (p != end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) {
            lines += *p == '\n';
            ++p;
        }
        // The end of the buffer falls back even when the stream holds more; the general path
        // refills the buffer as it reads.
        if (p == end)
            return false;
        if (*p == '>')
            break;
        if (*p == '/') {
            // "/" is allowed only directly before ">" in an opening tag, as in "<a/>"; "</a/>"
            // falls back.
            if (closing || p + 1 == end || p[1] != '>')
                return false;
            empty = true;
            ++p;
            break;
        }
        // Closing tags with attributes, a name starting with a digit, "-" or ".", or a full span
        // table all fall back.
        if (closing || count == std::size(spans) || !IsSimpleNameByte(*p) || (*p >= '0' && *p <= '9') ||
            *p == '-' || *p == '.')
            return false;
        Span& span = spans[count];
        span.name = p;
        while (p != end && IsSimpleNameByte(*p))
            ++p;
        span.nameLength = static_cast<size_t>(p - span.name);
        // "=" must follow the name directly and a quote must follow "=", so a blank around "="
        // falls back.
        if (p == end || *p != '=' || p + 1 == end || (p[1] != '"' && p[1] != '\''))
            return false;
        const BYTE quote = p[1];
        p += 2;
        span.value = p;
        // A value ends at its quote, an entity or a non-ASCII byte; the last two fall back at the
        // next check.
        while (p != end && *p != quote && *p != '&' && *p < 0x80) {
            lines += *p == '\n';
            ++p;
        }
        if (p == end || *p != quote)
            return false;
        span.valueLength = static_cast<size_t>(p - span.value);
        ++p;
        // A name given twice is left to the general reading.
        for (size_t i = 0; i < count; ++i)
            if (spans[i].nameLength == span.nameLength &&
                std::memcmp(spans[i].name, span.name, span.nameLength) == 0)
                return false;
        ++count;
    }
    // p stands on the ">".
    AssignBytes(m_name, name, static_cast<size_t>(nameEnd - name));
    // m_attrs only grows: strings past m_attrCount are kept for reuse, and m_attrCount tells how
    // many are live.
    if (m_attrs.size() < count)
        m_attrs.resize(count);
    for (size_t i = 0; i < count; ++i) {
        AssignBytes(m_attrs[i].first, spans[i].name, spans[i].nameLength);
        AssignBytes(m_attrs[i].second, spans[i].value, spans[i].valueLength);
    }
    m_attrCount = count;
    // With the last index remembered, Find's first look wraps to index 0.
    m_lastFound = count > 0 ? count - 1 : 0;
    m_closing = closing;
    m_empty = empty;
    m_finished = true;
    // The state the general parser would be in after the name or after "/", so Fail and later
    // checks see a finished tag alike.
    m_state = empty ? 10 : 3;
    // Consumes through the ">".
    r.m_rawPos += static_cast<size_t>(p + 1 - begin);
    r.m_line += lines;
    return true;
}

void xml_parse_tag::Commit()
{
    // Moves the collected token to the tag's name (state 2), an attribute's name (4) or a value (7
    // unquoted, 8 and 9 quoted); swaps reuse the string buffers.
    switch (m_state) {
    case 2:
        m_name.swap(m_token);
        m_state = 3;
        break;
    case 4:
        m_attrName.swap(m_token);
        m_state = 5;
        break;
    case 7:
    case 8:
    case 9: {
        m_state = 3;
        for (size_t i = 0; i < m_attrCount; ++i) {
            // A name given again replaces its earlier value, so the last one given wins.
            if (std::wstring_view(m_attrs[i].first) == std::wstring_view(m_attrName)) {
                m_attrs[i].second.swap(m_token);
                m_token.clear();
                return;
            }
        }
        // Slots past m_attrCount are reused before any new one is added.
        if (m_attrCount == m_attrs.size())
            m_attrs.emplace_back();
        auto& slot = m_attrs[m_attrCount++];
        slot.first.assign(m_attrName);
        slot.second.swap(m_token);
        break;
    }
    default:
        break;
    }
    m_token.clear();
}

void xml_parse_tag::Fail(CXMLReader& reader) const
{
    // States 0 to 2 expect a name, 3 and 4 an attribute or the end, 5 an "=", 6 to 9 a value, and
    // the rest the ">"; reader.Fail throws.
    const wchar_t* text;
    if (m_state <= 2)
        text = L"XML parse error: Expecting tag name";
    else if (m_state <= 4)
        text = L"XML parse error: Expecting attribute name or end of tag";
    else if (m_state == 5)
        text = L"XML parse error: Expecting =";
    else if (m_state <= 9)
        text = L"XML parse error: Expecting attribute value";
    else
        text = L"XML parse error: Expecting end of XML tag";
    reader.Fail(text);
}

void xml_parse_tag::Parse(CXMLReader& r)
{
    // States: 0 start, 1 after a closing "/", 2 in the name, 3 after the name or a value, 4 in an
    // attribute name, 5 before "=", 6 after "=", 7 unquoted value, 8 and 9 double- and
    // single-quoted values, 10 after the ending "/", 11 to 15 a "<!--" comment.
    m_state = 0;
    m_closing = m_skipped = m_empty = m_finished = false;
    m_token.clear();
    m_attrName.clear();
    m_attrCount = 0;
    // The ending mark is "/" until a "?" starts the name; then "?" closes "<?xml ... ?>" as "/"
    // closes an empty tag.
    m_terminator = L'/';
    m_lastFound = 0;
    // ParseSimple consumes nothing when it returns false, so the state machine starts at the same
    // byte.
    if (ParseSimple(r))
        return;
    // Cleared only here: ParseSimple sets the name itself on success.
    m_name.clear();
    for (;;) {
        // Runs of plain characters inside a name or a value are taken whole;
        // the character that ends a run goes through the states below.
        switch (m_state) {
        case 2:
        case 4:
        case 7:
            // AppendRun does nothing unless the input is UTF-8; other encodings pass every
            // character through GetChar below.
            r.AppendRun(m_token, m_terminator == L'?' ? kStopInNameQ.stop : kStopInName.stop);
            break;
        case 8:
            r.AppendRun(m_token, kStopInDoubleQuoted.stop);
            break;
        case 9:
            r.AppendRun(m_token, kStopInSingleQuoted.stop);
            break;
        default:
            break;
        }
        const int c = r.GetChar();
        // m_finished stays false, which ReadText reports as data ending inside a tag.
        if (c < 0)
            return;  // unfinished: the caller reports the truncation
        // Inside quotes every character but the matching quote and "&" is value text, "<", ">" and
        // blanks included.
        if (m_state == 8 || m_state == 9) {
            if (c == (m_state == 8 ? '"' : '\'')) {
                Commit();
            } else if (c == '&') {
                r.DecodeEntity(m_token);
            } else {
                m_token.push_back(static_cast<wchar_t>(c));
            }
            continue;
        }
        // Inside a comment only "-" matters; states 14 and 15 count the dashes of "-->".
        if (m_state == 13) {
            if (c == '-')
                m_state = 14;
            continue;
        }
        // A blank ends a name or an unquoted value and is otherwise ignored, so blanks around "="
        // are accepted here.
        if (IsBlank(c)) {
            if (m_state == 2 || m_state == 4 || m_state == 7)
                Commit();
            continue;
        }
        if (c == '>') {
            // "-->" ends the comment; skipped tells ReadText to carry on past it.
            if (m_state == 15) {
                m_skipped = m_closing = true;
                m_finished = true;
                return;
            }
            // ">" may end the tag after its name, after an attribute, inside an unquoted value or
            // after the ending "/".
            if (m_state == 2 || m_state == 3 || m_state == 7 || m_state == 10) {
                Commit();
                m_finished = true;
                return;
            }
            // Fail throws, so no character falls through to the checks below.
            Fail(r);
        }
        if (c == m_terminator) {
            // A "/" before the name marks a closing tag; the name then starts in state 1.
            if (m_state == 0) {
                m_closing = true;
                m_state = 1;
                continue;
            }
            // The ending mark after the name or an attribute makes the tag empty, and only ">" may
            // follow.
            if (m_state == 2 || m_state == 3 || m_state == 7) {
                Commit();
                m_empty = true;
                m_state = 10;
                continue;
            }
            Fail(r);
        }
        if (c == '=') {
            // "=" may follow an attribute name directly (4) or after blanks (5); Commit stores the
            // name first.
            if (m_state != 4 && m_state != 5)
                Fail(r);
            Commit();
            m_state = 6;
            continue;
        }
        // A quote opens a value only right after "=".
        if (c == '"' || c == '\'') {
            if (m_state != 6)
                Fail(r);
            m_token.clear();
            m_state = c == '"' ? 8 : 9;
            continue;
        }
        if (c == '&') {
            // "&" starts an unquoted value or continues one; the entity is decoded into the token.
            if (m_state == 6) {
                m_token.clear();
                m_state = 7;
            } else if (m_state != 7) {
                Fail(r);
            }
            r.DecodeEntity(m_token);
            continue;
        }
        const wchar_t ch = static_cast<wchar_t>(c);
        switch (m_state) {
        // The first character of the name; "!" may begin a comment, and "?" is kept in the name,
        // so a declaration reads as "?xml".
        case 0:
        case 1:
            m_token.assign(1, ch);
            if (c == '!') {
                m_state = 11;
            } else {
                if (c == '?')
                    m_terminator = L'?';
                m_state = 2;
            }
            break;
        case 2:
        case 4:
        case 7:
            m_token.push_back(ch);
            break;
        case 3:
            m_token.assign(1, ch);
            m_state = 4;
            break;
        case 6:
            m_token.assign(1, ch);
            m_state = 7;
            break;
        case 11:
            m_token.push_back(ch);
            // "<!" not followed by "--" drops to state 1, where the next character starts a name
            // afresh.
            m_state = c == '-' ? 12 : 1;
            break;
        case 12:
            m_token.push_back(ch);
            m_state = c == '-' ? 13 : 1;
            break;
        case 14:
            m_state = c == '-' ? 15 : 13;
            break;
        case 15:
            m_state = c == '-' ? 15 : 13;
            break;
        // A plain character where only "=" (state 5) or ">" (state 10) may stand.
        default:  // 5 and 10
            Fail(r);
        }
    }
}

// ---------------------------------------------------------------------------
// Input

CXMLReader::CXMLReader(CStream* stream) : m_stream(stream)
{
    // The raw buffer's size is fixed here, and slot 0 stands for the document level.
    m_raw.resize(kRawBlock);
    m_text.reserve(256);
    PushSlot();
}

CXMLReader::~CXMLReader()
{
    if (m_iconv)
        iconv_close(AsIconv(m_iconv));
    // Input is read ahead in blocks; give back what was not consumed so that the
    // stream stands right after the XML that was read.
    if (m_rawLen > m_rawPos && m_stream) {
        // A destructor must not throw, so a stream that cannot seek is left where it is.
        try {
            const int pos = m_stream->GetPosition();
            // With 100 bytes read ahead and not consumed, the stream moves back 100 bytes.
            m_stream->SetPosition(pos - static_cast<int>(m_rawLen - m_rawPos));
        } catch (...) {
        }
    }
}

void CXMLReader::Fail(const wxString& text)
{
    throw CXMLException(text, m_line);
}

bool CXMLReader::RefillRaw()
{
    // Once a read has returned nothing no further read is tried; only what is buffered remains.
    if (m_rawEof)
        return m_rawPos < m_rawLen;
    if (m_rawPos > 0) {
        // Unconsumed bytes move to the front so the read can fill the rest of the buffer.
        std::memmove(m_raw.data(), m_raw.data() + m_rawPos, m_rawLen - m_rawPos);
        m_rawLen -= m_rawPos;
        m_rawPos = 0;
    }
    const UINT got = m_stream->Read(m_raw.data() + m_rawLen, static_cast<UINT>(m_raw.size() - m_rawLen));
    if (got == 0)
        m_rawEof = true;
    m_rawLen += got;
    return m_rawPos < m_rawLen;
}

inline int CXMLReader::GetChar()
{
    // ASCII bytes of UTF-8 are returned directly, counting newlines; multi-byte sequences go to
    // DecodeSlow.
    if (m_encoding == Encoding::utf8) {
        if (m_rawPos < m_rawLen) {
            const BYTE b = m_raw[m_rawPos];
            if (b < 0x80) {
                ++m_rawPos;
                if (b == '\n')
                    ++m_line;
                return b;
            }
            return DecodeSlow();
        }
        if (!RefillRaw())
            return -1;
        // After a refill the buffer holds at least one byte, so this call returns a character.
        return GetChar();
    }
    // Declared encodings and the byte encoding.
    return GetCharConverted();
}

void CXMLReader::AppendRun(std::wstring& out, const bool* stop)
{
    // Non-UTF-8 input is read one character at a time through GetChar.
    if (m_encoding != Encoding::utf8)
        return;
    const BYTE* const begin = m_raw.data() + m_rawPos;
    const BYTE* const end = m_raw.data() + m_rawLen;
    const BYTE* p = begin;
    // Stops at a stop byte or the buffer's end without refilling; GetChar carries on from there.
    while (p != end && !stop[*p])
        ++p;
    const size_t count = static_cast<size_t>(p - begin);
    if (count == 0)
        return;
    const size_t at = out.size();
    out.resize(at + count);
    wchar_t* to = out.data() + at;
    int lines = 0;
    for (size_t i = 0; i < count; ++i) {
        to[i] = static_cast<wchar_t>(begin[i]);
        lines += begin[i] == '\n';
    }
    m_rawPos += count;
    m_line += lines;
}

// A multi-byte UTF-8 sequence; invalid ones give U+FFFD and consume one byte.
int CXMLReader::DecodeSlow()
{
    // Tops up the buffer when fewer than four bytes remain, so a sequence is not cut at the
    // block's end.
    if (m_rawLen - m_rawPos < 4)
        RefillRaw();
    const BYTE* p = m_raw.data() + m_rawPos;
    const size_t avail = m_rawLen - m_rawPos;
    const BYTE b = p[0];
    int need;
    std::uint32_t c;
    // Lead bytes C0 and C1 could only start overlong forms and F5 and above only code points past
    // U+10FFFF, so they take the replacement path below.
    if (b >= 0xC2 && b <= 0xDF) {
        need = 1;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        need = 2;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        need = 3;
        c = b & 0x07;
    } else {
        ++m_rawPos;
        return kReplacement;
    }
    // A sequence cut by the end of input gives one replacement and consumes only its lead byte.
    if (avail < static_cast<size_t>(need) + 1) {
        ++m_rawPos;
        return kReplacement;
    }
    for (int i = 1; i <= need; ++i) {
        // A byte that is no continuation ends the sequence; only the lead is consumed, so that
        // byte is decoded on its own next.
        if ((p[i] & 0xC0) != 0x80) {
            ++m_rawPos;
            return kReplacement;
        }
        // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Three-byte forms below U+0800 and four-byte forms below U+10000 are overlong; surrogates and
    // values past U+10FFFF are rejected too.
    const bool overlong = (need == 2 && c < 0x800) || (need == 3 && c < 0x10000);
    if (overlong || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
        ++m_rawPos;
        return kReplacement;
    }
    m_rawPos += static_cast<size_t>(need) + 1;
    return static_cast<int>(c);
}

int CXMLReader::GetCharConverted()
{
    for (;;) {
        // Characters already converted are handed out first, counting newlines.
        if (m_chunkPos < m_chunkLen) {
            const wchar_t c = m_chunk[m_chunkPos++];
            if (c == L'\n')
                ++m_line;
            return static_cast<int>(c);
        }
        if (m_rawPos >= m_rawLen && !RefillRaw())
            return -1;
        // For an encoding iconv could not open, each byte is one character.
        if (m_encoding == Encoding::bytes) {
            const BYTE b = m_raw[m_rawPos++];
            if (b == '\n')
                ++m_line;
            return b;
        }
        // Convert a piece of raw input with the declared encoding.
        if (m_rawLen - m_rawPos < 16)
            RefillRaw();
        // At most 4096 raw bytes are converted per iconv call.
        const size_t piece = std::min<size_t>(m_rawLen - m_rawPos, 4096);
        if (m_chunk.size() < piece + 4)
            m_chunk.resize(piece + 4);
        char* in = reinterpret_cast<char*>(m_raw.data() + m_rawPos);
        size_t inLeft = piece;
        char* out = reinterpret_cast<char*>(m_chunk.data());
        // iconv counts its output room in bytes.
        size_t outLeft = m_chunk.size() * sizeof(wchar_t);
        const size_t rc = iconv(AsIconv(m_iconv), &in, &inLeft, &out, &outLeft);
        const int err = rc == static_cast<size_t>(-1) ? errno : 0;
        // The input advances by what iconv consumed, even when it stopped on an error.
        m_rawPos += piece - inLeft;
        m_chunkPos = 0;
        m_chunkLen = static_cast<size_t>(reinterpret_cast<wchar_t*>(out) - m_chunk.data());
        // Any output is returned first; an error after it shows again on the next conversion.
        if (m_chunkLen > 0)
            continue;
        // EINVAL is a sequence cut at the end of the piece; when more input can come, the buffer
        // is refilled and the conversion tried again if it grew.
        if (err == EINVAL && !m_rawEof && piece < 16) {
            RefillRaw();
            if (m_rawLen - m_rawPos > piece)
                continue;
        }
        // An invalid or cut sequence: one replacement character for its first byte.
        if (m_rawPos < m_rawLen)
            ++m_rawPos;
        // Resets iconv's shift state after the error.
        iconv(AsIconv(m_iconv), nullptr, nullptr, nullptr, nullptr);
        return kReplacement;
    }
}

void CXMLReader::SetEncoding(const std::wstring& name)
{
    // Non-ASCII characters of the name become "?"; the name is matched case-insensitively only for
    // UTF-8, which keeps the built-in decoder.
    std::string n;
    for (wchar_t c : name)
        n.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    std::string upper = n;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (m_iconv) {
        iconv_close(AsIconv(m_iconv));
        m_iconv = nullptr;
    }
    // Characters converted with the old encoding are discarded; the raw bytes still unread are
    // decoded with the new one.
    m_chunkPos = m_chunkLen = 0;
    if (upper == "UTF-8" || upper == "UTF8") {
        m_encoding = Encoding::utf8;
        return;
    }
    iconv_t cd = iconv_open("WCHAR_T", n.c_str());
    // iconv_open signals failure with (iconv_t)-1.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // An encoding we cannot convert: every byte is taken as one character.
        m_encoding = Encoding::bytes;
        return;
    }
    m_iconv = cd;
    m_encoding = Encoding::iconv;
}

// ---------------------------------------------------------------------------
// Content

inline void CXMLReader::Emit(wchar_t c)
{
    // While GetChildDataBinary runs, text goes to the binary decoder instead of m_text.
    if (m_binary)
        FeedBinary(c);
    else
        m_text.push_back(c);
}

void CXMLReader::Emit(const std::wstring& text)
{
    for (wchar_t c : text)
        Emit(c);
}

void CXMLReader::FeedBinary(wchar_t c)
{
    // State 0 waits for a line's count character, skipping blanks between lines; states 1 to 3
    // collect three characters, and the fourth completes a group.
    if (m_decState == 0) {
        if (IsBlank(c))
            return;
        // Every non-blank character is counted; GetChildDataBinary bounds the bytes the text could
        // carry by this count.
        ++m_binaryChars;
        // Each character carries six bits, (c - 32) & 63: a count character 'M' (77) announces 45
        // bytes.
        m_decLineLeft = (static_cast<int>(c) - 32) & 63;
        m_decState = 1;
        return;
    }
    ++m_binaryChars;
    if (m_decState < 4) {
        m_decGroup[m_decState - 1] = (static_cast<int>(c) - 32) & 63;
        ++m_decState;
        return;
    }
    const int c0 = m_decGroup[0], c1 = m_decGroup[1], c2 = m_decGroup[2];
    const int c3 = (static_cast<int>(c) - 32) & 63;
    // Four six-bit values make three bytes: 24 bits split into 8, 8 and 8.
    const BYTE bytes[3] = {static_cast<BYTE>((c0 << 2) | (c1 >> 4)), static_cast<BYTE>((c1 << 4) | (c2 >> 2)),
                           static_cast<BYTE>((c2 << 6) | c3)};
    for (BYTE b : bytes) {
        // Bytes past the line's count, the padding of its last group, or past the capacity left
        // are dropped.
        if (m_decLineLeft > 0 && m_binaryCapacity > 0) {
            m_binary->push_back(b);
            --m_decLineLeft;
            --m_binaryCapacity;
        }
    }
    // Back to state 1 for the next group while the line has bytes left, else to state 0 for the
    // next line's count.
    m_decState = m_decLineLeft > 0 ? 1 : 0;
}

void CXMLReader::DecodeEntity(std::wstring& out)
{
    wchar_t name[32];
    size_t len = 0;
    // The name runs up to ";" or the end of input, letters, digits and "#" only, at most 32 of
    // them; anything else gives "?".
    for (;;) {
        const int c = GetChar();
        if (c < 0 || c == ';')
            break;
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '#';
        if (!allowed || len == 32) {
            out.push_back(L'?');
            return;
        }
        name[len++] = static_cast<wchar_t>(c);
    }
    const std::wstring_view n(name, len);
    // "&#65;" and "&#x41;" both give 'A'; only a lowercase "x" selects hexadecimal.
    if (!n.empty() && n[0] == L'#') {
        unsigned long long code = 0;
        std::string digits;
        const bool hex = n.size() > 1 && n[1] == L'x';
        for (size_t i = hex ? 2 : 1; i < n.size(); ++i)
            digits.push_back(static_cast<char>(n[i]));
        if (hex) {
            ParseHex(digits, code);
        } else {
            code = static_cast<unsigned long long>(pelmar::ParseIntegerPrefix(digits, 0, LLONG_MAX));
        }
        // A code of 0, no digits included, adds nothing.
        if (code == 0)
            return;
        // Past U+10FFFF gives "?", and a surrogate code point gives U+FFFD.
        if (code > 0x10FFFF)
            out.push_back(L'?');
        else if (code >= 0xD800 && code < 0xE000)
            out.push_back(kReplacement);
        else
            out.push_back(static_cast<wchar_t>(code));
        return;
    }
    // Only the five predefined XML entities are known; any other name gives "?".
    if (n == L"lt")
        out.push_back(L'<');
    else if (n == L"gt")
        out.push_back(L'>');
    else if (n == L"amp")
        out.push_back(L'&');
    else if (n == L"quot")
        out.push_back(L'"');
    else if (n == L"apos")
        out.push_back(L'\'');
    else
        out.push_back(L'?');
}

int CXMLReader::ReadText()
{
    // Reads text up to the next element tag and returns 1 for an opening tag, 0 for a closing one
    // and -1 at the end of input or when IntoTag entered an element with no content.
    if (m_atEnd)
        return -1;
    std::wstring entity;
    for (;;) {
        // The bulk copy is off while decoding binary, since each character must reach FeedBinary.
        if (!m_binary)
            AppendRun(m_text, kStopInText.stop);
        const int c = GetChar();
        if (c < 0)
            return -1;
        if (c == '&') {
            entity.clear();
            DecodeEntity(entity);
            Emit(entity);
            continue;
        }
        if (c != '<') {
            Emit(static_cast<wchar_t>(c));
            continue;
        }
        // The tag is parsed into the current slot, overwriting what it held.
        xml_parse_tag* tag = Current();
        tag->Parse(*this);
        if (!tag->m_finished)
            Fail(wxS("XML parse error: Unexpected end of data inside a tag"));
        // Comments are passed over like text.
        if (tag->m_skipped)
            continue;
        // Declarations are never returned; only "?xml" is looked at, and its encoding applies to
        // the bytes after "?>".
        if (tag->m_terminator == L'?') {
            if (tag->m_name == L"?xml") {
                if (const std::wstring* enc = tag->Find(L"encoding"))
                    SetEncoding(*enc);
            }
            continue;
        }
        return tag->m_closing ? 0 : 1;
    }
}

void CXMLReader::SkipToClose()
{
    // Reads up to the end tag of the element whose opening tag is in the current slot; an empty
    // element or a slot already holding a closing tag needs nothing.
    if (m_atEnd)
        return;
    xml_parse_tag* tag = Current();
    if (tag->m_empty || tag->m_closing)
        return;
    // Nested elements are skipped with a stack of their names rather than by
    // recursion, so a deep document cannot exhaust the call stack.
    size_t open = 0;
    // m_skipNames keeps its strings between calls; open counts the live entries.
    auto push = [&](const std::wstring& name) {
        if (open == m_skipNames.size())
            m_skipNames.emplace_back();
        m_skipNames[open++].assign(name);
    };
    push(tag->m_name);
    while (open > 0) {
        const int r = ReadText();
        if (r < 0)
            Fail(wxS("XML parse error: Unexpected end of data; closing tag expected"));
        tag = Current();
        if (r == 1) {
            // An empty child has no end tag to wait for.
            if (tag->m_empty)
                continue;
            // Depth counts the entered slots plus the elements being skipped, against the same
            // kMaxDepth as IntoTag.
            if (m_slotCount + open > static_cast<size_t>(kMaxDepth))
                Fail(wxS("XML parse error: Elements are nested too deeply"));
            push(tag->m_name);
            continue;
        }
        // Names must match here, unlike in NextTag.
        if (tag->m_name != m_skipNames[open - 1])
            Fail(wxS("XML parse error: The closing XML tag does not match the opening tag"));
        // When open reaches 0 the current slot holds the element's closing tag, so a second
        // SkipToClose returns at once.
        --open;
    }
}

void CXMLReader::PushSlot()
{
    // Slots are held by unique_ptr, so each tag keeps its address and buffers as the vector grows;
    // m_slotCount of them are in use.
    if (m_slotCount == m_slots.size())
        m_slots.push_back(std::make_unique<xml_parse_tag>());
    xml_parse_tag* slot = m_slots[m_slotCount++].get();
    slot->m_state = 0;
    slot->m_closing = slot->m_skipped = slot->m_finished = false;
    // A fresh slot counts as empty, so the first NextTag at a new level skips nothing before
    // reading.
    slot->m_empty = true;
    slot->m_terminator = L'/';
    slot->m_attrCount = 0;
    slot->m_name.clear();
    slot->m_token.clear();
    slot->m_attrName.clear();
}

bool CXMLReader::NextTag(wxString& name)
{
    if (m_atEnd)
        return false;
    // Finishes the element NextTag last returned at this level, so children never read are passed
    // over.
    SkipToClose();
    m_text.clear();
    // ReadText gathers the text before the tag into the just-cleared m_text.
    const int r = ReadText();
    xml_parse_tag* tag = Current();
    if (r < 0) {
        // Only the document level may run out of input; inside an element that is an error.
        if (m_slotCount > 1)
            Fail(wxS("XML parse error: Unexpected end of data; closing tag expected"));
        // Nothing left at the document level; further calls keep saying so.
        tag->m_empty = true;
        tag->m_closing = false;
        tag->m_name.clear();
        tag->m_attrCount = 0;
        name.clear();
        return false;
    }
    // Assigned in place: a caller's name keeps its storage from tag to tag.
    // The closing tag of an element that was entered ends it whatever its name:
    // only skipping compares names, so a misspelt end of an element that is
    // read child by child costs nothing of the file.
    name.assign(tag->m_name.data(), tag->m_name.size());
    // true for an opening tag; false for the closing tag of the enclosing element, or at the end
    // of the document with an empty name.
    return r == 1;
}

void CXMLReader::IntoTag()
{
    // Entering an element with no content sets m_atEnd, so NextTag answers false without reading
    // and OutOfTag only clears the flag.
    if (m_slotCount > 0 && (Current()->m_empty || Current()->m_closing)) {
        m_atEnd = true;
        return;
    }
    // The slot stack never grows past kMaxDepth.
    if (m_slotCount >= static_cast<size_t>(kMaxDepth))
        Fail(wxS("XML parse error: Elements are nested too deeply"));
    PushSlot();
}

void CXMLReader::OutOfTag()
{
    // Leaves an element that IntoTag found empty or closed; no slot was pushed for it.
    if (m_atEnd) {
        m_atEnd = false;
        return;
    }
    // The document-level slot is never removed.
    if (m_slotCount <= 1)
        return;
    // The inner walk already read the closing tag; moving its slot down makes the parent's slot
    // read as closed, so the next SkipToClose there returns at once, and the parent's old slot
    // object is kept for reuse.
    if (Current()->m_closing) {
        std::swap(m_slots[m_slotCount - 2], m_slots[m_slotCount - 1]);
        --m_slotCount;
        return;
    }
    // Left before its end: the parent's slot holds this element's opening tag, so SkipToClose
    // reads through to its end tag.
    --m_slotCount;
    SkipToClose();
}

const std::wstring* CXMLReader::FindAttribute(CXMLName name)
{
    if (m_slotCount == 0)
        return nullptr;
    // After IntoTag the current slot is the fresh inner one with no attributes, so an element's
    // attributes must be read between NextTag and IntoTag.
    return Current()->Find(name.Text());
}

bool CXMLReader::GetAttribute(CXMLName name, wxString& text)
{
    const std::wstring* v = FindAttribute(name);
    if (!v)
        return false;
    text.assign(v->data(), v->size());
    return true;
}

void CXMLReader::GetChildData(wxString& text)
{
    // SkipToClose gathers all the element's text into m_text, the text inside child elements
    // included, tags dropped.
    m_text.clear();
    SkipToClose();
    text.assign(m_text.data(), m_text.size());
}

bool CXMLReader::GetChildDataBinary(std::vector<BYTE>& data, UINT& size)
{
    // A size that is no number of bytes (negative, too large, no number) says
    // nothing: the element keeps what its text encodes, and the report says so.
    bool sizeKnown = true;
    // The size is noted as a whole number from 0 to UINT_MAX.
    NoteNumber(L"size", 0, UINT_MAX, true);
    if (const std::wstring* text = FindAttribute(CXMLName(L"size"))) {
        const std::optional<long long> declared = pelmar::ParseInteger(Narrow(wxString(*text)));
        if (declared && *declared >= 0 && *declared <= UINT_MAX) {
            size = static_cast<UINT>(*declared);
        } else {
            sizeKnown = false;
            // With no usable size, UINT_MAX lets every decoded byte be kept.
            size = UINT_MAX;
            ReportUnusable(L"size", wxString(*text), pelmar::LoadResourceString(kSizeUnusable));
        }
    }
    data.clear();
    // Room for what the rest of the input could encode at most, so a false size
    // cannot make us allocate it; a true one is allocated once.
    const long long remaining = m_stream->BytesRemaining();
    // 4000 bytes left in the stream and 96 buffered give at most 4096 / 4 * 3 + 64 = 3136 bytes
    // reserved; a stream that cannot tell gives 1 MiB.
    const size_t bound = remaining >= 0
                             ? static_cast<size_t>((remaining + static_cast<long long>(m_rawLen - m_rawPos)) / 4 * 3 + 64)
                             : size_t(1) << 20;
    data.reserve(std::min<size_t>(size, bound));
    m_binary = &data;
    // FeedBinary keeps at most this many bytes.
    m_binaryCapacity = size;
    m_binaryChars = 0;
    m_decState = 0;
    m_decLineLeft = 0;
    // Restores text reading even when SkipToClose throws, so later text goes to m_text again.
    struct Reset {
        CXMLReader* r;
        ~Reset()
        {
            r->m_binary = nullptr;
            r->m_binaryCapacity = 0;
            r->m_decState = 0;
            r->m_decLineLeft = 0;
        }
    } reset{this};
    m_text.clear();
    SkipToClose();
    if (!sizeKnown) {
        data.shrink_to_fit();
        // Without a usable size the size becomes the count of bytes decoded.
        size = static_cast<UINT>(data.size());
        return true;
    }
    // Text shorter than the size is padded with zeros, provided the size is one the text could
    // carry.
    if (data.size() < size) {
        // Four characters carry three bytes; a size beyond what the text could
        // carry is a damaged element, not a reason to allocate it.
        const unsigned long long couldHold = static_cast<unsigned long long>(m_binaryChars) * 3 / 4 + 3;
        // 400 characters could carry 303 bytes; a declared size of 1000 then gives false with only
        // the decoded bytes kept.
        if (size > couldHold) {
            data.shrink_to_fit();  // the room reserved was for the rest of the input
            size = static_cast<UINT>(data.size());
            return false;
        }
        data.resize(size, 0);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Typed readers


wxString CXMLReader::PlaceName(std::wstring_view attribute) const
{
    // The place a report names: "element attribute", "parent element" for an element's text, or
    // just the element at the document level.
    if (m_slotCount == 0)
        return {};
    const std::wstring& element = m_slots[m_slotCount - 1]->m_name;
    if (!attribute.empty())
        return wxString(element) + wxS(" ") + wxString(attribute.data(), attribute.size());
    if (m_slotCount >= 2 && !m_slots[m_slotCount - 2]->m_name.empty())
        return wxString(m_slots[m_slotCount - 2]->m_name) + wxS(" ") + wxString(element);
    return wxString(element);
}

void CXMLReader::ReportValue(unsigned id, std::vector<wxString> args)
{
    // A file with a wrong number in every object would otherwise ask for a box
    // per object.
    ++m_valuesReported;
    // The first kNumbersReported values each get a message, the next one a single message saying
    // there are more, and any after that nothing.
    if (m_valuesReported > kNumbersReported + 1)
        return;
    if (m_valuesReported == kNumbersReported + 1) {
        ReportFileMessage(kMoreValues, MB_ICONEXCLAMATION);
        return;
    }
    // The line number is the first argument of every value message.
    args.insert(args.begin(), wxString::Format(wxS("%d"), m_line));
    ReportFileMessage(id, MB_ICONEXCLAMATION, std::move(args));
}

void CXMLReader::ReportUnusable(std::wstring_view attribute, const wxString& text, const wxString& taken)
{
    ReportValue(kUnusableValue, {PlaceName(attribute), text, taken});
}

void CXMLReader::NoteNumber(std::wstring_view attribute, double lo, double hi, bool whole) const
{
    // Nothing is recorded unless a watch lives on this thread.
    if (m_slotCount == 0 || !CXMLNumberWatch::IsWatching())
        return;
    CXMLNumberWatch::Number noted;
    noted.element = m_slots[m_slotCount - 1]->m_name;
    if (m_slotCount >= 2)
        noted.parent = m_slots[m_slotCount - 2]->m_name;
    noted.attribute = attribute;
    noted.lo = lo;
    noted.hi = hi;
    noted.whole = whole;
    CXMLNumberWatch::Note(noted);
}

bool CXMLReader::TakeNumber(std::string_view text, std::wstring_view attribute, double lo, double hi, bool whole,
                            double& value)
{
    // Noted before parsing, so a number is noted whether or not its text is good.
    NoteNumber(attribute, lo, hi, whole);
    // Whole numbers exactly as written (beyond a double's 53 bits too), then
    // any decimal form ("1e9" is a whole number).
    std::optional<double> number;
    // Whole numbers try an integer parse first, then any decimal form, then an overflowing one.
    if (whole) {
        if (const std::optional<long long> integer = pelmar::ParseInteger(text))
            number = static_cast<double>(*integer);
    }
    if (!number)
        number = pelmar::ParseDouble(text);
    // Text such as "1e999" becomes an infinity that the range check below clamps to hi.
    if (!number)
        number = BeyondDouble(text);
    // On no number the report quotes the value being kept, and value stays unchanged.
    if (!number || std::isnan(*number)) {
        ReportValue(kNoNumber, {PlaceName(attribute), QuotedText(text), NumberText(value, whole)});
        return false;
    }
    double taken = *number;
    // Out of range takes the nearer bound: "300" in 0 to 255 gives 255.
    if (taken < lo || taken > hi) {
        taken = taken < lo ? lo : hi;
        ReportValue(kOutsideRange,
                    {PlaceName(attribute), QuotedText(text), NumberText(lo, whole), NumberText(hi, whole),
                     NumberText(taken, whole)});
    } else if (whole && taken != std::nearbyint(taken)) {
        // A whole number given with a fraction is rounded half away from zero: "2.5" gives 3.
        taken = std::clamp(std::round(taken), lo, hi);
        ReportValue(kNotWhole, {PlaceName(attribute), QuotedText(text), NumberText(taken, whole)});
    }
    value = taken;
    return true;
}

bool CXMLReader::ReadIntAttribute(CXMLName name, int& value, int lo, int hi)
{
    if (!AttributeNumber(name))
        return false;
    // The prior value goes in so a report can show what is kept.
    double v = value;
    if (!TakeNumber(m_number, name.Text(), lo, hi, true, v))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool CXMLReader::ReadLongAttribute(CXMLName name, long& value, long lo, long hi)
{
    if (!AttributeNumber(name))
        return false;
    double v = static_cast<double>(value);
    // The bounds pass as doubles; a long's ends round up to a power of two, which the line below
    // handles.
    if (!TakeNumber(m_number, name.Text(), static_cast<double>(lo), static_cast<double>(hi), true, v))
        return false;
    // The ends of long are no doubles: a value at an end converts through them.
    value = v >= static_cast<double>(hi) ? hi : v <= static_cast<double>(lo) ? lo : static_cast<long>(v);
    return true;
}

bool CXMLReader::GetAttribute(CXMLName name, unsigned short& value)
{
    int v = value;
    if (!ReadIntAttribute(name, v, 0, USHRT_MAX))
        return false;
    value = static_cast<unsigned short>(v);
    return true;
}

bool CXMLReader::GetAttribute(CXMLName name, bool& value)
{
    if (!AttributeNumber(name))
        return false;
    // Any whole number but 0 reads as true; "0.4" rounds to 0, false, with a report.
    double v = value ? 1 : 0;
    if (!TakeNumber(m_number, name.Text(), -kMaxNumber, kMaxNumber, true, v))
        return false;
    value = v != 0;
    return true;
}

bool CXMLReader::GetAttribute(CXMLName name, UINT& value)
{
    if (!AttributeNumber(name))
        return false;
    double v = value;
    if (!TakeNumber(m_number, name.Text(), 0, UINT_MAX, true, v))
        return false;
    value = static_cast<UINT>(v);
    return true;
}

bool CXMLReader::GetColorAttribute(CXMLName name, COLORREF& value)
{
    if (!AttributeNumber(name))
        return false;
    return TakeColour(m_number, name.Text(), value);
}

bool CXMLReader::TakeColour(std::string_view text, std::wstring_view attribute, COLORREF& value)
{
    // Six hexadecimal digits, blue green red; a sign or anything after the
    // digits is no colour.
    NoteNumber(attribute, 0, 0xFFFFFF, true);
    unsigned long long v = 0;
    size_t used = 0;
    // ParseHex reads the digits; used tells where any text after them starts.
    const bool any = ParseHex(std::string(text), v, &used);
    std::string_view rest = text.substr(std::min(used, text.size()));
    // Only blanks may follow the digits.
    while (!rest.empty() && (rest.front() == ' ' || (rest.front() >= '\t' && rest.front() <= '\r')))
        rest.remove_prefix(1);
    // A sign anywhere makes no colour, "-1" included, which ParseHex would otherwise wrap round.
    const bool signedText = text.find_first_of("+-") != std::string_view::npos;
    if (!any || !rest.empty() || signedText) {
        ReportValue(kNoNumber, {PlaceName(attribute), QuotedText(text), ColourText(value)});
        return false;
    }
    // Above 0xFFFFFF, as "1000000", is clamped to FFFFFF and reported.
    if (v > 0xFFFFFF) {
        v = 0xFFFFFF;
        ReportValue(kOutsideRange,
                    {PlaceName(attribute), QuotedText(text), ColourText(0), ColourText(0xFFFFFF), ColourText(0xFFFFFF)});
    }
    value = static_cast<COLORREF>(v);
    return true;
}

bool CXMLReader::AttributeNumber(CXMLName name)
{
    const std::wstring* v = FindAttribute(name);
    if (!v)
        return false;
    // m_number is reused by every attribute read.
    NarrowTo(*v, m_number);
    return true;
}

bool CXMLReader::ReadDoubleAttribute(CXMLName name, double& value, double lo, double hi)
{
    if (!AttributeNumber(name))
        return false;
    return TakeNumber(m_number, name.Text(), lo, hi, false, value);
}

bool CXMLReader::GetAttribute(CXMLName name, CDoublePoint& value)
{
    if (!AttributeNumber(name))
        return false;
    // The point reader reports and keeps each coordinate itself, so an attribute that is present
    // returns true.
    TakePoint(m_number, name.Text(), value);
    return true;
}

void CXMLReader::ReadPointElement(CDoublePoint& value)
{
    TakePoint(ElementNumberText(), {}, value);
}

void CXMLReader::TakePoint(const std::string& text, std::wstring_view attribute, CDoublePoint& value)
{
    // Each coordinate alone: a good one is kept whatever the other holds.
    const size_t comma = text.find(',');
    // Without a comma the y text is empty, so y is reported as no number and kept.
    const std::string_view xText = std::string_view(text).substr(0, comma);
    const std::string_view yText =
        comma == std::string::npos ? std::string_view() : std::string_view(text).substr(comma + 1);
    // value holds coordinates scaled by 5; they are divided back for parsing and reporting, and a
    // non-finite prior becomes 0.
    double x = std::isfinite(value.x) ? value.x / 5 : 0;
    double y = std::isfinite(value.y) ? value.y / 5 : 0;
    TakeNumber(xText, attribute, -kMaxCoordinate, kMaxCoordinate, false, x);
    TakeNumber(yText, attribute, -kMaxCoordinate, kMaxCoordinate, false, y);
    // "10,20" gives (50, 100); in "10,x" only x changes.
    value.x = x * 5;
    value.y = y * 5;
}

bool CXMLReader::ReadStringAttribute(CXMLName name, wxString& value)
{
    return GetAttribute(name, value);
}

void CXMLReader::ReadIntElement(int& value, int lo, int hi)
{
    // The place is the element's, named before its text is read.
    const std::string text = ElementNumberText();
    double v = value;
    if (TakeNumber(text, {}, lo, hi, true, v))
        value = static_cast<int>(v);
}

void CXMLReader::ReadDoubleElement(double& value, double lo, double hi)
{
    const std::string text = ElementNumberText();
    TakeNumber(text, {}, lo, hi, false, value);
}

void CXMLReader::ReadColorElement(COLORREF& value)
{
    const std::string text = ElementNumberText();
    TakeColour(text, {}, value);
}

std::string CXMLReader::ElementNumberText()
{
    wxString text;
    GetChildData(text);
    return Narrow(text);
}

void CXMLReader::ReadTextElement(wxString& value)
{
    GetChildData(value);
}

void CXMLReader::FromString(const wxString& text, BYTE& value)
{
    // The FromString readers parse a leading number only, without ranges or reports.
    value = static_cast<BYTE>(pelmar::ParseIntegerPrefix(Narrow(text), INT_MIN, INT_MAX));
}

void CXMLReader::FromString(const wxString& text, short& value)
{
    value = static_cast<short>(pelmar::ParseIntegerPrefix(Narrow(text), INT_MIN, INT_MAX));
}

void CXMLReader::FromString(const wxString& text, int& value)
{
    value = static_cast<int>(pelmar::ParseIntegerPrefix(Narrow(text), INT_MIN, INT_MAX));
}

void CXMLReader::FromString(const wxString& text, long& value)
{
    value = static_cast<long>(pelmar::ParseIntegerPrefix(Narrow(text), LONG_MIN, LONG_MAX));
}

void CXMLReader::FromString(const wxString& text, UINT& value)
{
    ParseUnsigned(Narrow(text), value);
}

void CXMLReader::ParseUnsigned(const std::string& s, UINT& value)
{
    // "%u": an optional sign, digits; the value wraps to 32 bits. No digits
    // leaves the value as it was.
    size_t i = 0;
    // Leading blanks are space and '\t' through '\r'.
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    // No digit leaves value unchanged.
    if (i >= s.size() || s[i] < '0' || s[i] > '9')
        return;
    unsigned long long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = v < (1ULL << 40) ? v * 10 + static_cast<unsigned>(s[i] - '0') : v;
    // Accumulation stops past 2^40, so v cannot overflow before this clamp to UINT_MAX.
    if (v > UINT_MAX)
        v = UINT_MAX;
    // A minus negates in 32 bits: "-1" gives 4294967295.
    value = static_cast<UINT>(negative ? 0 - v : v);
}

void CXMLReader::FromColorString(const wxString& text, COLORREF& value)
{
    // No digits give 0, and no range is checked.
    unsigned long long v = 0;
    ParseHex(Narrow(text), v);
    value = static_cast<COLORREF>(v);
}

void CXMLReader::FromString(const wxString& text, double& value)
{
    value = pelmar::ParseDoublePrefix(Narrow(text));
}

void CXMLReader::FromString(const wxString& text, wxString& value)
{
    value = text;
}

void CXMLReader::FromString(const wxString& text, CDoublePoint& value)
{
    ParsePoint(Narrow(text), value);
}

void CXMLReader::FromString(const wxString& text, bool& value)
{
    value = pelmar::ParseIntegerPrefix(Narrow(text), LLONG_MIN, LLONG_MAX) != 0;
}
