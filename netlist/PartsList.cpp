// Collecting and writing the parts list.
#include "netlist/PartsList.h"

#include "netlist/NetList.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AtomicFile.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/DrawMethod.h"

#include <algorithm>

CPartsList::~CPartsList() = default;

void CPartsList::Build(bool allSheets, bool allAttributes, bool sheetPrefixes, bool subDesigns,
                       CTavrinMultiDoc& design, int format)
{
    // Every call starts over: entries, columns, the report and the walk are reset, so a second
    // Build never mixes with the first one's results.
    m_entries.clear();
    // These are the first two attribute columns. LineOf puts the definition's description in
    // column 0, and a field described as "package" in any letter case lands in column 1.
    m_columns = {wxS("Description"), wxS("Package")};
    m_unnumberedFound = false;
    m_allSheets = allSheets;
    m_allAttributes = allAttributes;
    m_sheetPrefixes = sheetPrefixes;
    m_subDesigns = subDesigns;
    m_designPath = design.GetDesignPath();
    m_walk.clear();
    m_report.Clear();
    m_depthReported = false;
    m_loader = CSubDesignLoader();
    m_instanceCounter = 0;
    // The top design is walk entry 0 and instance 0. m_instanceCounter then numbers the
    // sub-designs in the order their symbols are met.
    m_walk.push_back(std::make_unique<CDesignWalkEntry>(m_instanceCounter++, &design));
    CollectSheet(0, -1, *m_walk.front(), format);
}

void CPartsList::CollectSheet(int depth, int parent, const CDesignWalkEntry& entry, int format)
{
    (void)parent;
    CTavrinMultiDoc* document = entry.GetDocument();
    if (!document)
        return;
    const wxUniChar separator = format == PARTS_LIST_SEMICOLON_CSV ? wxUniChar(';') : wxUniChar(',');
    // Finds the entry's own place in m_walk by address; each child walk entry records it as its
    // parent index.
    const int entryIndex = static_cast<int>(std::find_if(m_walk.begin(), m_walk.end(),
                                                          [&entry](const auto& e) { return e.get() == &entry; }) -
                                             m_walk.begin());
    int first = 0, last = document->GetSheetCount() - 1;
    // Only the top design honours m_allSheets; a sub-design always contributes every one of its
    // sheets.
    if (!m_allSheets && depth == 0)
        first = last = document->GetCurrentIndex();
    for (int s = first; s <= last; ++s) {
        CTavrinDoc* sheet = document->GetSheet(s);
        if (!sheet)
            continue;
        for (CDrawingObject* object : sheet->GetObjects()) {
            const int kind = object->GetKind();
            if (kind == KIND_HIERARCHICAL_SYMBOL && m_subDesigns) {
                // Each hierarchical symbol on a sheet deeper than kMaxDepth adds its own report
                // line, and sets the flag that silences the walk-size message.
                if (depth > kMaxDepth) {
                    m_report.Add(kDepthMessage, MB_OK);
                    m_depthReported = true;
                    continue;
                }
                // The walk-size cap is reported at most once, and not at all after a depth report.
                if (m_walk.size() >= static_cast<std::size_t>(kMaxWalkEntries)) {
                    if (!m_depthReported)
                        m_report.Add(kDepthMessage, MB_OK);
                    m_depthReported = true;
                    continue;
                }
                const auto* hierarchical = static_cast<const CDrawHierarchicalSymbol*>(object);
                const wxString path = hierarchical->GetFileName();
                // The instance number is taken before loading, so a failed load leaves a gap in
                // the numbering.
                auto child = std::make_unique<CDesignWalkEntry>(m_instanceCounter++, m_walk, entryIndex,
                                                                hierarchical->FindFieldValue(wxS("Ref"), false));
                // A sub-design that does not load adds no entries and is not walked.
                if (!m_loader.Load(*child, path, m_report))
                    continue;
                // m_walk holds unique_ptrs, so the entry references held by callers higher up the
                // recursion stay valid while the vector grows.
                m_walk.push_back(std::move(child));
                const int childIndex = static_cast<int>(m_walk.size()) - 1;
                CollectSheet(depth + 1, childIndex, *m_walk.back(), format);
            } else if (kind == KIND_SYMBOL) {
                const auto* symbol = static_cast<const CDrawMethod*>(object);
                // The set is ordered by line, then designator. An equal line and designator met
                // again (for example on another sheet) is not added twice; the first one's sheet
                // stays.
                m_entries.insert({symbol, CNetList::GetDesignator(*symbol, entry, false, '_'), s + 1,
                                  LineOf(*symbol, separator)});
            }
        }
    }
}

wxString CPartsList::LineOf(const CDrawMethod& symbol, wxUniChar separator)
{
    wxString name;
    symbol.GetName(name);
    wxString line = QuoteField(name, separator);
    // Without attributes, the line is only the quoted Name, so symbols group by Name alone.
    if (!m_allAttributes)
        return line;
    std::vector<wxString> values(1);
    if (const CDesignFileSymbol* definition = symbol.GetSymbol())
        values[0] = definition->m_description;
    const auto& fields = symbol.GetFields();
    // Fields 0 and 1 are skipped, and so is any field whose type is SHOW_NEVER.
    for (int i = 2; i < symbol.GetFieldCount(); ++i) {
        if (fields[static_cast<std::size_t>(i)].type == SHOW_NEVER)
            continue;
        const wxString description = symbol.GetFieldDescription(i);
        std::size_t column = 0;
        // Columns match case-insensitively and new ones are appended as symbols are met. Example:
        // a first symbol with "Package" fills columns 0–1; a later "Tolerance" field adds column
        // 2, which the earlier line lacks.
        while (column < m_columns.size() && m_columns[column].CmpNoCase(description) != 0)
            ++column;
        if (column == m_columns.size())
            m_columns.push_back(description);
        if (values.size() <= column)
            values.resize(column + 1);
        // When two fields share a description, the later field's text wins.
        values[column] = symbol.GetFieldText(i);
    }
    for (const wxString& value : values)
        line << separator << QuoteField(value, separator);
    return line;
}

wxString CPartsList::QuoteField(const wxString& text, wxUniChar separator)
{
    bool quote = false;
    for (const wxUniChar c : text) {
        if (c == separator || c == '"' || c == '\n' || c == '\r') {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    wxString quoted = text;
    // Example: a"b,c with separator ',' becomes "a""b,c".
    quoted.Replace(wxS("\""), wxS("\"\""));
    return wxS("\"") + quoted + wxS("\"");
}

wxString CPartsList::GetExtension(int format)
{
    return format == PARTS_LIST_CSV || format == PARTS_LIST_SEMICOLON_CSV ? wxS(".csv") : wxS(".txt");
}

template <class Cell, class Finish>
void CPartsList::VisitGroups(Cell&& cell, Finish&& finish)
{
    // Entries are unique by line and designator, so within a group every
    // designator is new; each group is finished, an empty line included.
    bool open = false;
    int count = 0;
    const wxString* line = nullptr;
    for (const CPartsListEntry& entry : m_entries) {
        // Equal lines are adjacent because the set orders by line first, so a group ends where the
        // line changes.
        if (open && entry.line != *line) {
            finish(count, *line);
            count = 0;
        }
        open = true;
        cell(entry.designator, count == 0);
        ++count;
        if (entry.symbol) {
            const CDesignFileSymbol* definition = entry.symbol->GetSymbol();
            // A designator equal to the definition's bare reference marks an unnumbered symbol.
            if (definition && entry.designator == definition->m_reference)
                m_unnumberedFound = true;
        }
        line = &entry.line;
    }
    if (open)
        finish(count, *line);
}

void CPartsList::AdvanceColumn(wxString& out, int& column, int width)
{
    column += width;
    // Wraps past 24 characters, and the new line starts with the item's width. Example: column 20
    // plus width 6 gives 26, so a newline is written and column becomes 6.
    if (column > 24) {
        out << wxS('\n');
        column = width;
    }
}

wxString CPartsList::WriteTextOrCsv(bool csv)
{
    wxString out;
    out.reserve(40 * m_entries.size() + 128);
    if (csv)
        return WriteCsv(',', true);
    out << wxS("====+  Parts List for ") << m_designPath << wxS("  +====\n\n");
    int column = 0;
    VisitGroups(
        [&](const wxString& designator, bool) {
            if (column != 0 && column != 24) {
                AdvanceColumn(out, column, 1);
                out << wxS(',');
            }
            AdvanceColumn(out, column, static_cast<int>(designator.length()));
            out << designator;
        },
        [&](int count, const wxString& line) {
            // Pads the designators to column 25, then writes the count right-aligned in three
            // digits. Example: "R1,R2" ends at 5, so 20 spaces follow, then "     2   " and the
            // line.
            if (column < 25)
                out << wxString(wxS(' '), static_cast<std::size_t>(25 - column));
            out << wxString::Format(wxS("   %3d   "), count) << line << wxS('\n');
            column = 0;
        });
    return out;
}

wxString CPartsList::WriteSemicolonCsv() { return WriteCsv(';', false); }

wxString CPartsList::WriteCsv(wxUniChar separator, bool quoteReferences)
{
    wxString out;
    out.reserve(40 * m_entries.size() + 128);
    // The header is Reference, Quantity and Name, then each attribute column in the order LineOf
    // first met it.
    out << wxS("Reference") << separator << wxS("Quantity") << separator << wxS("Name");
    for (const wxString& column : m_columns)
        out << separator << QuoteField(column, separator);
    out << wxS('\n');
    wxString cell;
    VisitGroups(
        [&](const wxString& designator, bool first) {
            if (!first)
                cell << wxS(',');
            cell << designator;
        },
        [&](int count, const wxString& line) {
            if (quoteReferences) {
                // The comma CSV always quotes the reference cell: it holds commas.
                cell.Replace(wxS("\""), wxS("\"\""));
                out << wxS('"') << cell << wxS('"');
            } else {
                out << QuoteField(cell, separator);
            }
            // The line was quoted by LineOf with the separator chosen at Build time.
            out << separator << count << separator << line << wxS('\n');
            cell.clear();
        });
    return out;
}

wxString CPartsList::Format(int format)
{
    // An unknown format index falls through to the text layout.
    if (format == PARTS_LIST_SEMICOLON_CSV)
        return WriteSemicolonCsv();
    return WriteTextOrCsv(format == PARTS_LIST_CSV);
}

bool CPartsList::WriteFile(int format, const wxString& path, wxString* error)
{
    // The whole text is formatted first, then the file at path is replaced in one step.
    return pelmar::WriteTextFileAtomically(path, Format(format), error);
}
