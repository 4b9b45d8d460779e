#include "netlist/FindingsList.h"

#include "objects/DrawError.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

void CFindingsList::Open(CTavrinMultiDoc* design, bool recheckable)
{
    // Whether the list can be rechecked is decided when it opens; a check run
    // into a list opened by a find keeps it a find list.
    if (!m_open)
        m_recheckable = recheckable;
    m_checkLines = recheckable;
    // The lines of another design go: so do their markers, which no line
    // would lead to or remove any more.
    if (m_open && m_design != design)
        RemoveMarkers();
    m_design = design;
    m_lines.clear();
    m_open = true;
}

void CFindingsList::AddLine(const wxString& line)
{
    if (m_open)
        m_lines.push_back(line);
}

void CFindingsList::AddLines(std::vector<wxString>&& lines)
{
    if (!m_open)
        return;
    if (m_lines.empty())
        m_lines.swap(lines);
    else
        m_lines.insert(m_lines.end(), lines.begin(), lines.end());
}

int CFindingsList::ShowFinding(int line)
{
    if (!m_open || !m_design || line < 0)
        return 0;
    m_design->SelectEditTool();
    int found = 0;
    for (int i = 0; i < m_design->GetSheetCount(); ++i) {
        CTavrinDoc* sheet = m_design->GetSheet(i);
        for (CDrawingObject* object : sheet->GetObjects()) {
            const auto* marker = object->GetKind() == KIND_ERROR ? dynamic_cast<CDrawError*>(object) : nullptr;
            if (!marker || marker->GetFinding() != line)
                continue;
            m_design->SetCurrentIndex(i);
            m_design->ShowSheetAt(i, object);
            sheet->Select(object);
            sheet->BringToFront();
            object->Invalidate(1);
            ++found;
            break;
        }
    }
    return found;
}

void CFindingsList::RemoveMarkers()
{
    if (!m_design)
        return;
    for (int i = 0; i < m_design->GetSheetCount(); ++i)
        m_design->GetSheet(i)->RemoveErrorMarkers();
}

void CFindingsList::Close()
{
    if (!m_open)
        return;
    RemoveMarkers();
    m_open = false;
    m_lines.clear();
    m_design = nullptr;
}

void CFindingsList::Forget(const CTavrinMultiDoc* design)
{
    if (design && design == m_design) {
        m_open = false;
        m_lines.clear();
        m_design = nullptr;
    }
}
