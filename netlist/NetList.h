#pragma once
// The connectivity of a whole design: which pins, wires, labels, power
// objects, junctions and no-connect markers of which sheets and sub-design
// instances form one net, its number and its name. A command makes a
// CNetList, sets its switches, asks for the design's nets (BuildOrReuse) and
// reads them. What was built stays with the design (CNetListCache) and serves
// every later command until the design changes, so the rules check, the
// netlists and the deck of one design state share one build. Each wire holds
// the net number of the nets last asked for (read by the wire tool's
// restyling).
//
// Nets are formed sheet by sheet (coinciding points, and on one sheet equal
// label texts and power names), then joined across sheets and instances by
// their names' aliases, numbered (named groups first, in the order met, then
// the unnamed nets) and named. Sub-designs are walked breadth first, one walk
// entry per hierarchical symbol, at most kMaxWalkEntries entries.
//
// The build never shows anything: what it met (an unreadable sub-design file,
// the walk limit, repeated labels on a sheet) is in GetReport, for the
// command to show.
#include "netlist/DesignWalkEntry.h"
#include "netlist/NetListPart.h"
#include "netlist/NetNode.h"
#include "platform/FileReport.h"

#include <wx/string.h>

#include <memory>
#include <utility>
#include <vector>

class CDrawMethod;
class CDrawPower;
class CTavrinDoc;
class CTavrinMultiDoc;

class CNetList {
public:
    // The nets by ascending number, each with its members: a flat list, read
    // front to back by every output (a tree of nets cost a cache miss per net).
    using NetMap = std::vector<std::pair<int, std::vector<CNetNode>>>;
    using Walk = std::vector<std::unique_ptr<CDesignWalkEntry>>;

    // What one build gives; shared, never changed once built.
    struct Built {
        bool flatten = true;
        // A hierarchical symbol was met: the walk with and without the
        // sub-designs differ.
        bool hierarchical = false;
        Walk walk;
        NetMap nets;
        std::vector<wxString> netNames;  // by net number
        std::vector<wxString> labelAliases;
        // Every placed symbol of the walk in walk, sheet and list order, with
        // its designator (reference, then the hierarchy suffix): the outputs
        // list parts from it instead of walking the sheets again.
        struct PlacedSymbol {
            // Takes the designator's text over.
            PlacedSymbol(int entry, int sheet, CDrawMethod* symbol, wxString&& designator)
                : entry(entry), sheet(sheet), symbol(symbol)
            {
                this->designator.swap(designator);
            }
            PlacedSymbol(const PlacedSymbol&) = default;
            PlacedSymbol& operator=(const PlacedSymbol&) = default;
            // The text is swapped as the list grows (wxString moves by copying).
            PlacedSymbol(PlacedSymbol&& other) noexcept { *this = std::move(other); }
            PlacedSymbol& operator=(PlacedSymbol&& other) noexcept
            {
                entry = other.entry;
                sheet = other.sheet;
                symbol = other.symbol;
                designator.swap(other.designator);
                return *this;
            }

            int entry = 0;  // index into walk
            int sheet = 0;  // 0-based, in the entry's design
            CDrawMethod* symbol = nullptr;
            wxString designator;
        };
        std::vector<PlacedSymbol> placed;
        mutable std::vector<int> pinCounts;  // by net number; empty until asked
        CFileReport report;
        // The sub-design files the walk read or tried: the build holds while
        // each is as it was.
        std::vector<wxString> files;
        // Writes each wire's net number into the wire.
        void StampWires() const;
    };

    // The top design and at most 100 sub-design instances.
    static constexpr int kMaxWalkEntries = 101;
    // "Номер элемента-подсхемы слишком большой"
    static constexpr unsigned kWalkLimitMessage = 103;
    // Start of the message that names the repeated labels of a sheet.
    static const wxString kRepeatedLabelsText;

    CNetList();
    virtual ~CNetList();
    CNetList(const CNetList&) = delete;
    CNetList& operator=(const CNetList&) = delete;
    // A net list moves with its walk (sub-designs keep their addresses); the
    // one moved from still holds the same build.
    CNetList(CNetList&& other) noexcept;
    CNetList& operator=(CNetList&& other) noexcept;

    // ---- switches (set before Build) --------------------------------------------
    // Walk the sub-designs too (default); off: only the top design's sheets.
    void SetFlatten(bool flatten) { m_flatten = flatten; }
    bool GetFlatten() const { return m_flatten; }
    // "refnum" designators get the sheet number / the instance number in front.
    void SetSheetPrefix(bool on) { m_sheetPrefix = on; }
    bool GetSheetPrefix() const { return m_sheetPrefix; }
    void SetInstancePrefix(bool on) { m_instancePrefix = on; }
    bool GetInstancePrefix() const { return m_instancePrefix; }

    // ---- building ---------------------------------------------------------------
    // Builds the nets of the design afresh (once per object), stamps every
    // wire with its net number and keeps the result with the design.
    void Build(CTavrinMultiDoc& design);
    // The nets of the design as it is now: those kept with the design when
    // nothing they depend on changed since they were built (no sheet's change
    // stamp, the design's path, the sheet list or a sub-design file), else a
    // new Build. Every wire carries the net number of the result.
    void BuildOrReuse(CTavrinMultiDoc& design);
    // Whether the last BuildOrReuse took the kept nets.
    bool WasReused() const { return m_reused; }

    // ---- results ----------------------------------------------------------------
    // Global nets by ascending number (numbers start at 1 and may have gaps).
    const NetMap& GetNets() const { return m_built->nets; }
    // The members of the net with that number; null when there is none.
    const std::vector<CNetNode>* FindNet(int net) const;
    // The name the build gave the net: a power name, a label's text (with the
    // hierarchy prefix of its instance) or the net's number; empty for a
    // number without a net.
    const wxString& GetNetName(int net) const;
    // Entry 0 is the top design; sub-design instances follow in walk order.
    const Walk& GetWalk() const { return m_built->walk; }
    // The entry of an instance number, null when there is none.
    const CDesignWalkEntry* FindEntry(int instance) const;
    // The alias of every net label of every walked sheet, in walk, sheet and
    // object order (repeats kept).
    const std::vector<wxString>& GetLabelAliases() const { return m_built->labelAliases; }
    // The placed symbols of the walked sheets (see Built::placed).
    const std::vector<Built::PlacedSymbol>& GetPlacedSymbols() const { return m_built->placed; }
    // What the build met, in order.
    const CFileReport& GetReport() const { return m_built->report; }

    // ---- names ------------------------------------------------------------------
    // The power object's text, or the default name of its shape.
    static wxString GetPowerNetName(const CDrawPower& power);
    // From the entry's path /c1/.../cn: outer-first "c1_..._cn_", inner-first
    // "_cn_..._c1" (with the given separator); empty for the top design.
    static wxString GetHierarchyPrefix(const CDesignWalkEntry& entry, bool outerFirst, wxUniChar separator);
    // The reference (no part letter) with the entry's hierarchy prefix in
    // front (outer-first) or after it (inner-first).
    static wxString GetDesignator(const CDrawMethod& symbol, const CDesignWalkEntry& entry, bool outerFirst,
                                  wxUniChar separator);

    // ---- PCB netlists ------------------------------------------------------------
    // Ways in to the writers of netlist/PcbNetlistWriter.h, which ask this
    // net list for the design's nets and write the file at path:
    // WritePcbNetlist by format index (PcbNetlistFormat; another index writes
    // the text netlist). False when the file could not be written (error: why).
    bool WritePcbNetlist(int format, CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr);
    bool WritePadsNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr);
    bool WriteEagleScript(CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr);
    bool WriteProtelNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr);
    bool WriteTextNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr);

    // ---- queries of one part (the SPICE templates) ------------------------------
    // "refnum", "ref" or a field of the part's symbol (names ignore case).
    bool GetPartAttribute(int instance, int sheetIndex, const CNetListPart& part, const wxString& name,
                          wxString& value) const;
    // The same appended to out; out is left as it was when there is none.
    bool AppendPartAttribute(int instance, int sheetIndex, const CNetListPart& part, TextView name,
                             wxString& out) const;
    // The number of symbol pins on the net of the part's pin number (not
    // name); -1 when the part has no such pin.
    int PinConnectionCount(const CNetListPart& part, TextView pinNumber) const;

    // The part's pin given by number or else by name; null when none.
    static const CNetListPart::PinNet* FindPin(const CNetListPart& part, TextView pin);
    // Appends the deck's node name of the net: the name the build gave it,
    // else the name of its last node that has one, else its number. (A node
    // with an alias always has a name, so no alias is ever written.)
    void AppendNodeName(wxString& out, int net) const;

    // The nets of one walked sheet while the design's nets are built.
    struct SheetNets;

private:
    static void AssignNetNames(Built& built, std::vector<SheetNets>& sheets);
    // The number of symbol pins on the net, counted for all nets at the first
    // question after a build (templates ask for every pin of every part).
    int SymbolPinCount(int net) const;

    bool m_flatten = true;
    bool m_sheetPrefix = false;
    bool m_instancePrefix = false;
    bool m_reused = false;
    std::shared_ptr<const Built> m_built;  // never null
};

// The designator of a placed symbol for the "refnum" attribute: its reference,
// "<instance>_" in front when the instance is not 0 and instancePrefix is set,
// then the sheet number (1-based) in front when sheetPrefix is set.
wxString GetPrefixedReference(const CDrawMethod& symbol, bool sheetPrefix, bool instancePrefix, int instance,
                              int sheetNumber);
