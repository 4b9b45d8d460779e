#pragma once
// STAND-IN: a symbol definition as the sheet's symbol table holds it, reduced to what
// the resource tables and the options record need until the symbols library brings the
// full definition (drawings built from drawing objects, variants per part, the legacy
// record's drawing).
//
// What it keeps: the record (name, reference prefix, description, show types,
// attributes), parts per package, the REF_POINT anchors and whether the drawing is
// shared or one per part. What it does not keep yet: the objects inside the drawing
// elements ("Tavro", "TavroSheets"), which are skipped on reading and written back
// empty; and the legacy binary definition, whose drawing needs the legacy object
// reader (ReadBinary throws CStreamException).
#include <wx/string.h>

#include <vector>

#include "model/DoublePoint.h"
#include "model/Stream.h"

class CTavrinDoc;
class CXMLReader;
class CXMLWriter;

// One attribute of a symbol.
struct CSymbolField {
    wxString NAME;
    wxString VALUE;
    wxString DEFAULT;
    CDoublePoint POS{0, 0};
    int FT = 0;  // show type

    // Reads the children NAME, VALUE, DEFAULT, POS and FT of the element the reader has
    // just returned, in any order.
    void ReadXml(CXMLReader& reader);
    // NAME, DEFAULT, FT, then VALUE and POS unless nameOnly.
    void WriteXml(CXMLWriter& writer, bool nameOnly) const;

    friend bool operator==(const CSymbolField&, const CSymbolField&) = default;
};

// One name of a symbol.
struct CSymbolRecord {
    wxString m_name;
    wxString m_reference;    // prefix such as "U?"
    wxString m_description;
    int m_nameShowType = 0;
    int m_refShowType = 0;
    int m_nameId = -1;       // key in a database library; -1 = not stored
    std::vector<CSymbolField> m_attributes;
    int m_attributesLoaded = 0;
};

class CDesignFileSymbol : public CSymbolRecord {
public:
    CDesignFileSymbol() = default;
    virtual ~CDesignFileSymbol() = default;

    // Same name (exact) and the same written form without REF_POINTs.
    virtual bool IsEqual(const CDesignFileSymbol& other) const;
    virtual bool IsDifferent(const CDesignFileSymbol& other) const { return !IsEqual(other); }

    // Turns a new definition into the placeholder "No Symbol Defined" that a sheet's
    // symbol table holds as its default entry.
    void MakeDefault(CTavrinDoc* sheet);
    // Reads the content of a SYMBOLDEF element; the reader is inside the element and is
    // left at its end (NextTag has returned false).
    void ReadXml(CTavrinDoc* sheet, CXMLReader& reader);
    // Writes the content of the open SYMBOLDEF element; REF_POINTs only when asked.
    void WriteXml(CXMLWriter& writer, bool refPoints) const;
    // The legacy definition record (not available in this stand-in: throws).
    void ReadBinary(CTavrinDoc* sheet, CStream& stream);

    const wxString& GetName() const { return m_name; }
    bool HasDrawingPerPart() const { return m_perPart; }
    BYTE GetPartsPerPackage() const { return m_ppp; }
    CTavrinDoc* GetSheet() const { return m_sheet; }
    void SetSheet(CTavrinDoc* sheet) { m_sheet = sheet; }

private:
    struct RefPoint {
        bool power = false;
        int part = 0;
        CDoublePoint anchor;
    };

    void AddRefPoint(const RefPoint& point);

    std::vector<RefPoint> m_refPoints;  // ordered by part, then power
    int m_libraryId = -1;
    BYTE m_ppp = 1;
    CTavrinDoc* m_sheet = nullptr;
    bool m_perPart = false;
    // Drawing elements as read: none, one shared, or one per part.
    bool m_hasDrawing = false;
    int m_partDrawings = 0;
};
