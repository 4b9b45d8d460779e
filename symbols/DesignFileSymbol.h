#pragma once
// A symbol definition: the design's own copy of one name of a library element
// (record, parts per package, drawings) as a sheet's symbol table holds it.
// Placed symbols refer to it by its table id and ask it for the drawing of a
// variant (a part, with or without hidden power pins), built on first request
// and cached with its anchor, extent and origin point.
//
// The drawings are lists of drawing objects the definition owns; a variant is
// built from sheet copies of them.
#include <wx/string.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/DoublePoint.h"
#include "model/Stream.h"
#include "symbols/SymbolDrawing.h"
#include "symbols/SymbolRecord.h"

class CDrawingObject;
class CTavrinDoc;
class CXMLReader;
class CXMLWriter;

// Key and measures of one cached variant. Keys order by part, then power; the
// points are carried, never compared.
struct SymbolVariantKey {
    bool power = false;
    int part = 0;
    CDoublePoint anchor;   // where the reference corner lay in the drawing's coordinates
    CDoublePoint extent;   // size of the grid box from the anchor, both <= 0
    CDoublePoint origin;   // origin marker relative to the anchor; unset when none

    friend bool operator<(const SymbolVariantKey& x, const SymbolVariantKey& y)
    {
        return x.part != y.part ? x.part < y.part : x.power < y.power;
    }
};

class CDesignFileSymbol : public CSymbolRecord {
public:
    CDesignFileSymbol() = default;
    virtual ~CDesignFileSymbol();
    CDesignFileSymbol(const CDesignFileSymbol&) = delete;
    CDesignFileSymbol& operator=(const CDesignFileSymbol&) = delete;

    // Same name (exact) and the same written form without REF_POINTs.
    virtual bool IsEqual(const CDesignFileSymbol& other) const;
    virtual bool IsDifferent(const CDesignFileSymbol& other) const { return !IsEqual(other); }

    // Turns a new definition into the placeholder "No Symbol Defined" (a 40 x 40
    // square) that a sheet's symbol table holds as its default entry.
    void MakeDefault(CTavrinDoc* sheet);
    // Reads the content of a SYMBOLDEF element; the reader is inside the element and is
    // left at its end (NextTag has returned false).
    void ReadXml(CTavrinDoc* sheet, CXMLReader& reader);
    // Writes the content of the open SYMBOLDEF element; when asked, the REF_POINTs
    // of the variants marked in use.
    void WriteXml(CXMLWriter& writer, bool refPoints) const;
    // The legacy definition record. Throws CStreamException on a truncated or
    // unreadable record.
    void ReadBinary(CTavrinDoc* sheet, CStream& stream);
    // A library element's drawing from a store stream (legacy objects or XML with
    // root "Tavro"/"TavroSheets"). False, with no drawing, on any failure.
    bool ReadDrawing(CTavrinDoc* sheet, CStream& stream);

    // The variant's objects (owned by the definition; the caller must not delete
    // them), built on first request; out is replaced. Always true.
    bool GetPartDrawing(int part, bool power, SymbolDrawingView& out);
    // The variant's extent, (0, 0) when it cannot be built.
    CDoublePoint GetExtent(int part, bool power);
    // The variant's origin point; unset when none.
    CDoublePoint GetOriginPoint(int part, bool power);
    // The grid box of a list's objects (hidden power pins left out), measured from
    // its largest corner: both coordinates <= 0; (0, 0) for no objects.
    static CDoublePoint ComputeExtent(CTavrinDoc* sheet, SymbolDrawingView objects);
    // Marks the fonts, styles, fills and pictures of every drawing the
    // definition writes (each part's, placed or not) as used in the tables of
    // the sheet its objects are bound to.
    void MarkResourcesUsed() const;

    const wxString& GetName() const { return m_name; }
    bool HasDrawingPerPart() const { return m_perPart; }
    void SetDrawingPerPart(bool perPart) { m_perPart = perPart; }
    BYTE GetPartsPerPackage() const { return m_ppp; }
    void SetPartsPerPackage(BYTE ppp) { m_ppp = ppp; }
    int GetLibraryId() const { return m_libraryId; }
    void SetLibraryId(int id) { m_libraryId = id; }
    CTavrinDoc* GetSheet() const { return m_sheet; }
    void SetSheet(CTavrinDoc* sheet) { m_sheet = sheet; }
    // The drawings as read: one shared, or one per part. The definition owns them;
    // a list handed in with SetPartDrawings is taken over (and the old ones freed).
    const std::vector<SymbolDrawing>& GetPartDrawings() const { return m_partDrawings; }
    void SetPartDrawings(std::vector<SymbolDrawing> drawings, bool perPart);
    // Cached variants (key -> objects), in key order.
    const std::map<SymbolVariantKey, SymbolDrawing>& GetVariants() const { return m_variants; }
    // The variant a placed symbol being written shows, marked as the sheet marks
    // what its objects use: such variants write their REF_POINT, as those read
    // from the file do. One built for a symbol since deleted or taken back has
    // no placement left to keep.
    void MarkVariantUsed(int part, bool power);
    // With the table's used flags.
    void ClearVariantsUsed() { m_usedVariants.clear(); }

private:
    // Builds the variant of key into out with the sheet and caches it.
    void BuildVariant(CTavrinDoc* sheet, SymbolDrawingView& out, SymbolVariantKey key);
    // The cache entry of (part, power) with a non-empty list, or null.
    const std::pair<const SymbolVariantKey, SymbolDrawing>* FindBuilt(int part, bool power) const;
    // The built entry GetExtent and GetOriginPoint read, built when missing; null
    // when nothing can be built.
    const std::pair<const SymbolVariantKey, SymbolDrawing>* MeasuredVariant(int part, bool power);
    void FreeDrawings();
    void AddRefPoint(const SymbolVariantKey& key);

    std::map<SymbolVariantKey, SymbolDrawing> m_variants;
    std::set<std::pair<int, bool>> m_usedVariants;  // (part, power) marked in use
    std::set<std::pair<int, bool>> m_readVariants;  // (part, power) of the REF_POINTs read
    int m_libraryId = -1;
    BYTE m_ppp = 1;
    CTavrinDoc* m_sheet = nullptr;
    bool m_perPart = false;
    std::vector<SymbolDrawing> m_partDrawings;
};
