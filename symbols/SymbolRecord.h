#pragma once
// The names of one symbol as libraries and designs keep them: its name,
// reference prefix and description with their show types, and its attributes.
// A library element's name (CLibraryStoreName) and a design's symbol definition
// (CDesignFileSymbol) are both records.
#include <wx/string.h>

#include <vector>

#include "model/DoublePoint.h"

class CStream;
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
    // Legacy binary form: NAME, VALUE, DEFAULT strings, POS as two int32, FT int32.
    void ReadBinary(CStream& stream);

    friend bool operator==(const CSymbolField&, const CSymbolField&) = default;
};

// Show types of names, references and attributes (FT).
enum FieldShowType : int {
    SHOW_VALUE_ONLY = 0,
    SHOW_HIDE_VALUE = 1,
    SHOW_NEVER = 2,
    SHOW_VALUE_EXTRA_ONLY = 3,
    SHOW_NAME_VALUE_PRESENT = 4,
    SHOW_NAME_VALUE = 5,
    SHOW_VALUE_PRESENT = 6,
};
// The text the properties dialog shows for a show type (empty outside 0..6).
wxString FieldShowTypeText(int type);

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

    // The name-only content of a library file's DETAILS element: NAME and REF with
    // their types, DESCRIPTION, FIELDs without VALUE and POS. The reader is inside
    // the element and is left at its end.
    void ReadXml(CXMLReader& reader);
    void WriteXml(CXMLWriter& writer) const;
    // Reads a child element of the record's content (NAME, REF, DESCRIPTION,
    // FIELD) the reader has just returned; false for other names.
    bool ReadRecordElement(const wxString& name, CXMLReader& reader);

protected:
    // NAME and REF with their show types, and DESCRIPTION.
    void WriteNames(CXMLWriter& writer) const;
};
