#pragma once
// The parts list (bill of materials): the placed symbols of a design grouped
// by their description line (the Name value, optionally followed by the
// attribute values), each group with its designators and their count,
// written as a text file in columns, a comma CSV or a semicolon CSV.
//
// The list walks the design's current sheet or all its sheets and, when
// asked, the sub-designs (each loaded afresh and owned by the list). What the
// walk met (unreadable sub-design files, the depth limit) is in GetReport;
// the command shows it.
//
// CSV cells are quoted as RFC 4180 says; a group's designators are listed
// in full however the groups fall, and a symbol without a Name value forms
// a group of its own.
#include "netlist/DesignWalkEntry.h"
#include "netlist/SubDesignLoader.h"
#include "platform/FileReport.h"

#include <wx/string.h>

#include <memory>
#include <set>
#include <vector>

class CDrawMethod;
class CTavrinMultiDoc;

struct CPartsListEntry {
    const CDrawMethod* symbol = nullptr;  // not owned
    wxString designator;
    int sheet = 0;  // 1-based; kept, not written
    wxString line;

    // By line, then by designator (ordinal, case-sensitive).
    bool operator<(const CPartsListEntry& other) const
    {
        const int byLine = line.compare(other.line);
        return byLine != 0 ? byLine < 0 : designator.compare(other.designator) < 0;
    }
};

// The format index the dialog stores; any other index writes the text layout.
enum PartsListFormat : int {
    PARTS_LIST_TEXT = 0,
    PARTS_LIST_CSV = 1,
    PARTS_LIST_SEMICOLON_CSV = 2,
};

class CPartsList {
public:
    // A hierarchical symbol on a sheet nested deeper than this (the top
    // design's sheets are at depth 0) is skipped, and each one is reported.
    static constexpr int kMaxDepth = 100;
    // At most this many walk entries: the top design and one sub-design for
    // every depth up to the limit. A design that holds itself more than once
    // would otherwise multiply at every level; the first symbol skipped for
    // it is reported, unless the depth limit already was.
    static constexpr int kMaxWalkEntries = kMaxDepth + 2;
    // "Номер элемента-подсхемы слишком большой"
    static constexpr unsigned kDepthMessage = 103;

    CPartsList() = default;
    ~CPartsList();
    CPartsList(const CPartsList&) = delete;
    CPartsList& operator=(const CPartsList&) = delete;

    void Build(bool allSheets, bool allAttributes, bool sheetPrefixes, bool subDesigns, CTavrinMultiDoc& design,
               int format);

    // The whole file of the format (text layout for an unknown index).
    wxString Format(int format);
    // Writes that file at path (UTF-8, replaced atomically); false when it
    // could not be written (error: why).
    bool WriteFile(int format, const wxString& path, wxString* error = nullptr);
    // The text layout (csv false) or the comma CSV.
    wxString WriteTextOrCsv(bool csv);
    wxString WriteSemicolonCsv();

    // A CSV field: enclosed in double quotes, its quotes doubled, when it
    // holds the separator, a double quote or a line break.
    static wxString QuoteField(const wxString& text, wxUniChar separator);
    // The file extension of a format: ".csv" for both CSV forms, ".txt" else.
    static wxString GetExtension(int format);

    const std::set<CPartsListEntry>& GetEntries() const { return m_entries; }
    const std::vector<wxString>& GetColumns() const { return m_columns; }
    // A listed designator is its symbol's bare prefix (a symbol still "U?");
    // set by the writers.
    bool GetUnnumberedFound() const { return m_unnumberedFound; }
    const CFileReport& GetReport() const { return m_report; }

private:
    void CollectSheet(int depth, int parent, const CDesignWalkEntry& entry, int format);
    wxString LineOf(const CDrawMethod& symbol, wxUniChar separator);
    // Both CSV forms: the reference cell always quoted (comma CSV) or only
    // where it must be.
    wxString WriteCsv(wxUniChar separator, bool quoteReferences);
    // Runs over the groups: cell(designator, first in group) and
    // finish(designators written, line) per group.
    template <class Cell, class Finish>
    void VisitGroups(Cell&& cell, Finish&& finish);
    static void AdvanceColumn(wxString& out, int& column, int width);

    std::set<CPartsListEntry> m_entries;
    std::vector<wxString> m_columns;
    std::vector<std::unique_ptr<CDesignWalkEntry>> m_walk;
    int m_instanceCounter = 0;
    wxString m_designPath;
    bool m_unnumberedFound = false;
    bool m_allSheets = false;
    bool m_allAttributes = false;
    bool m_sheetPrefixes = false;
    bool m_subDesigns = false;
    bool m_depthReported = false;
    CSubDesignLoader m_loader;
    CFileReport m_report;
};
