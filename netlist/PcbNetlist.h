#pragma once
// Netlists for printed-circuit-board programs: the parts and nets of a whole
// design, sub-designs included, written as a PADS-PCB netlist, an Eagle
// script, a Protel netlist or the program's own text netlist.
//
// The parts and nets are first gathered from a built CNetList into a plain
// list (CPcbDesign) that refers to the build's texts instead of copying them,
// then each format writes that list as UTF-8 text (CPcbText); the file is
// written in one piece (replaced atomically). Nothing here shows a message: a
// file that cannot be written is a false result for the command.
//
// Board programs see one net per supply: power nets of equal name are joined
// across sub-design instances (the SPICE deck joins them by name too), and
// such a net carries the supply's own name (before any label). Other nets
// are named by the alias of their first named node. Pins of hierarchical symbols are
// no board pins and are left out; a pin listed twice in a net (a package's
// hidden power pins, met on each sheet that holds one of its parts) is
// listed once.
#include <wx/string.h>

#include <span>
#include <string>
#include <vector>

class CDrawMethod;
class CNetList;
class CNetNode;
class CTavrinMultiDoc;

// The format index the dialog stores; any other index writes the text netlist.
enum PcbNetlistFormat : int {
    PCB_FORMAT_PADS = 0,
    PCB_FORMAT_EAGLE = 1,
    PCB_FORMAT_PROTEL = 2,
    PCB_FORMAT_TEXT = 3,
};

// The package text of a part whose symbol has no "Package" field.
inline constexpr const char* kNoPackageText = "This part has no 'Package' attribute";

// A file's text as UTF-8 bytes, written straight from the design's wide
// texts: a large design's netlist is several megabytes, and a wide text
// converted afterwards costs a second copy of it.
class CPcbText {
public:
    CPcbText();

    void Reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
    // ASCII text (a keyword, blanks, punctuation).
    CPcbText& operator<<(const char* ascii)
    {
        m_bytes.append(ascii);
        return *this;
    }
    CPcbText& operator<<(char ascii)
    {
        m_bytes.push_back(ascii);
        return *this;
    }
    CPcbText& operator<<(const wxString& text)
    {
        Append(text, false);
        return *this;
    }
    void AppendInteger(long long value);
    // The text as one blank-free token: every white-space character
    // becomes "_" (see PcbToken).
    void AppendToken(const wxString& text) { Append(text, true); }
    // count copies of an ASCII character.
    void AppendRepeated(char ascii, std::size_t count) { m_bytes.append(count, ascii); }

    const std::string& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    void Append(const wxString& text, bool token);
    // The part of a text from its first character past ASCII on.
    void AppendWide(const wchar_t* text, std::size_t length, bool token);

    std::string m_bytes;
    bool m_asciiSpace[128];  // the C library's white space among ASCII characters
};

// The texts below belong to the build the design was gathered from (its
// nodes and placed symbols) and to the design's symbols: a CPcbDesign is read
// while the CNetList that built it holds that build and the design is unchanged.
struct CPcbPart {
    const wxString* designator = nullptr;  // inner-first with "_" in sub-design instances
    const wxString* package = nullptr;     // the "Package" field's text, or kNoPackageText
    const CDrawMethod* symbol = nullptr;   // the first symbol met with the designator

    const wxString& GetDesignator() const { return *designator; }
    const wxString& GetPackage() const { return *package; }
};

// A pin of a placed symbol: its node in the build.
struct CPcbPin {
    const CNetNode* node = nullptr;

    const wxString& GetDesignator() const;
    const wxString& GetNumber() const;
};

struct CPcbNet {
    // The node that names the net, null for an unnamed net (the writers
    // number these N000000, ...): a supply by its own name, another node by
    // its alias.
    const CNetNode* namedBy = nullptr;
    bool byAlias = false;
    // In the design's list of pins.
    std::span<const CPcbPin> pins;

    // Empty when unnamed.
    bool IsNamed() const;
    wxString GetName() const;
    // The name as written: as a token (PcbToken) or as it is.
    void AppendName(CPcbText& out, bool token) const;
};

struct CPcbDesign {
    CPcbDesign() = default;
    // The nets refer to the design's own list of pins: it moves, never copies.
    CPcbDesign(const CPcbDesign&) = delete;
    CPcbDesign& operator=(const CPcbDesign&) = delete;
    CPcbDesign(CPcbDesign&&) = default;
    CPcbDesign& operator=(CPcbDesign&&) = default;

    wxString path;  // the design's file (empty when never saved)
    std::vector<CPcbPart> parts;
    std::vector<CPcbNet> nets;  // in ascending number of their first net
    std::vector<CPcbPin> pins;  // net by net
};

// The parts (each designator once, in walk, sheet and list order) and nets of
// a built net list.
CPcbDesign CollectPcbDesign(const CNetList& netlist, const CTavrinMultiDoc& design);

// The bytes of one format (PcbNetlistFormat; another index: the text
// netlist), as its writer (netlist/PcbNetlistWriter.h) formats them.
std::string FormatPcbNetlist(int format, const CPcbDesign& design);

// The file extension of a format: ".scr" for the Eagle script, ".net" else.
wxString GetPcbNetlistExtension(int format);

// The name of an unnamed net: "N%06d" with the count of unnamed nets before it.
wxString UnnamedNetName(int counter);
void AppendUnnamedNetName(CPcbText& out, int counter);

// Pin entries joined with one blank, or a line break where the line so far
// and the entry would pass kPcbLineLimit characters (the blank is not
// counted); with lineBreakOnly every entry starts a line of its own. Added
// to out as they come: Start writes what goes before an entry of so many
// characters, the caller then writes the entry.
inline constexpr std::size_t kPcbLineLimit = 127;
class CPinEntryLine {
public:
    CPinEntryLine(CPcbText& out, bool lineBreakOnly) : m_out(out), m_lineBreakOnly(lineBreakOnly) {}
    void Start(std::size_t length);
    void Add(const wxString& entry)
    {
        Start(entry.length());
        m_out << entry;
    }

private:
    CPcbText& m_out;
    bool m_lineBreakOnly;
    std::size_t m_line = 0;
    bool m_first = true;
};
wxString JoinPinEntries(const std::vector<wxString>& entries, bool lineBreakOnly);

// A name as one blank-free token for the formats that split on blanks:
// every white-space character becomes "_".
wxString PcbToken(const wxString& text);

// Writing a file: the writer classes (netlist/PcbNetlistWriter.h).
