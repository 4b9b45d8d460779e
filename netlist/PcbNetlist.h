#pragma once
// Netlists for printed-circuit-board programs: the parts and nets of a whole
// design, sub-designs included, written as a PADS-PCB netlist, an Eagle
// script, a Protel netlist or the program's own text netlist.
//
// The parts and nets are first gathered from a built CNetList into a plain
// list (CPcbDesign), then each format writes that list as text; the file is
// written in one piece (UTF-8, replaced atomically). Nothing here shows a
// message: a file that cannot be written is a false result for the command.
//
// Board programs see one net per supply: power nets of equal name are joined
// across sub-design instances (the SPICE deck joins them by name too), and
// such a net carries the supply's own name (before any label). Other nets
// are named by the alias of their first named node. Pins of hierarchical symbols are
// no board pins and are left out; a pin listed twice in a net (a package's
// hidden power pins, met on each sheet that holds one of its parts) is
// listed once.
#include <wx/string.h>

#include <utility>
#include <vector>

class CDrawMethod;
class CNetList;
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

// wxString has no move of its own (a "move" copies the text): the lists of
// a large design grow by swapping texts instead.
struct CPcbPart {
    CPcbPart() = default;
    // Takes the texts over.
    CPcbPart(wxString&& designator, wxString&& package, const CDrawMethod* symbol) : symbol(symbol)
    {
        this->designator.swap(designator);
        this->package.swap(package);
    }
    CPcbPart(const CPcbPart&) = default;
    CPcbPart& operator=(const CPcbPart&) = default;
    CPcbPart(CPcbPart&& other) noexcept { *this = std::move(other); }
    CPcbPart& operator=(CPcbPart&& other) noexcept
    {
        designator.swap(other.designator);
        package.swap(other.package);
        symbol = other.symbol;
        return *this;
    }

    wxString designator;     // inner-first with "_" in sub-design instances
    wxString package;        // or kNoPackageText
    const CDrawMethod* symbol = nullptr;  // the first symbol met with the designator
};

struct CPcbPin {
    CPcbPin() = default;
    CPcbPin(const wxString& designator, const wxString& number) : designator(designator), number(number) {}
    CPcbPin(const CPcbPin&) = default;
    CPcbPin& operator=(const CPcbPin&) = default;
    CPcbPin(CPcbPin&& other) noexcept { *this = std::move(other); }
    CPcbPin& operator=(CPcbPin&& other) noexcept
    {
        designator.swap(other.designator);
        number.swap(other.number);
        return *this;
    }

    wxString designator;
    wxString number;
};

struct CPcbNet {
    wxString name;  // empty: unnamed (the writers number these N000000, ...)
    std::vector<CPcbPin> pins;
};

struct CPcbDesign {
    wxString path;  // the design's file (empty when never saved)
    std::vector<CPcbPart> parts;
    std::vector<CPcbNet> nets;  // in ascending number of their first net
};

// The parts (each designator once, in walk, sheet and list order) and nets of
// a built net list.
CPcbDesign CollectPcbDesign(const CNetList& netlist, const CTavrinMultiDoc& design);

// The text of one format (PcbNetlistFormat; another index: the text netlist),
// as its writer (netlist/PcbNetlistWriter.h) formats it.
wxString FormatPcbNetlist(int format, const CPcbDesign& design);

// The file extension of a format: ".scr" for the Eagle script, ".net" else.
wxString GetPcbNetlistExtension(int format);

// The name of an unnamed net: "N%06d" with the count of unnamed nets before it.
wxString UnnamedNetName(int counter);

// Pin entries joined with one blank, or a line break where the line so far
// and the entry would pass kPcbLineLimit characters (the blank is not
// counted); with lineBreakOnly every entry starts a line of its own. Added
// to out as they come.
inline constexpr std::size_t kPcbLineLimit = 127;
class CPinEntryLine {
public:
    CPinEntryLine(wxString& out, bool lineBreakOnly) : m_out(out), m_lineBreakOnly(lineBreakOnly) {}
    void Add(const wxString& entry);

private:
    wxString& m_out;
    bool m_lineBreakOnly;
    std::size_t m_line = 0;
    bool m_first = true;
};
wxString JoinPinEntries(const std::vector<wxString>& entries, bool lineBreakOnly);

// A name as one blank-free token for the formats that split on blanks:
// every white-space character becomes "_".
wxString PcbToken(const wxString& text);
void AppendPcbToken(wxString& out, const wxString& text);

// Writing a file: the writer classes (netlist/PcbNetlistWriter.h).
