#pragma once
// The parts and nets a PCB netlist lists, gathered from a built CNetList
// (CollectPcbDesign): each designator once, the nets by number with their
// pins, every text read in place from the build and the design.
#include <wx/string.h>

#include <span>
#include <vector>

class CDrawMethod;
class CNetList;
class CNetNode;
class CPcbText;
class CTavrinMultiDoc;

// The package text of a part whose symbol has no "Package" field.
inline constexpr const char* kNoPackageText = "This part has no 'Package' attribute";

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
