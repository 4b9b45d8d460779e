/*
 * Builds the entries of the connectivity's design walk. The top entry points at a design it does
 * not own. A sub-design entry gets a parent index and a slash-joined path but has no document
 * until LoadSubDesign reads its own copy.
 */
#include "netlist/DesignWalkEntry.h"

#include "objects/TavrinMultiDoc.h"
#include "platform/TextPieces.h"

CDesignWalkEntry::CDesignWalkEntry(int instance, CTavrinMultiDoc* design) : m_instance(instance), m_document(design)
{
}

CDesignWalkEntry::CDesignWalkEntry(int instance, const std::vector<std::unique_ptr<CDesignWalkEntry>>& walk,
                                   int parent, const wxString& name)
    : m_instance(instance)
{
    SetParentAndName(&walk, parent, name);
}

CDesignWalkEntry::~CDesignWalkEntry() = default;

void CDesignWalkEntry::SetParentAndName(const std::vector<std::unique_ptr<CDesignWalkEntry>>* walk, int parent,
                                        const wxString& name)
{
    // A missing walk or an out-of-range parent makes the entry a root: parent -1 and the bare name
    // as path. Parent 0 (path "") with name H1 gives "/H1".
    const bool hasParent = walk && parent >= 0 && static_cast<std::size_t>(parent) < walk->size();
    m_parent = hasParent ? parent : -1;
    m_path = hasParent ? (*walk)[static_cast<std::size_t>(parent)]->GetPath() + wxS("/") + name : name;
}

bool CDesignWalkEntry::LoadSubDesign(const wxString& path, CFileReport& report)
{
    auto design = std::make_unique<CTavrinMultiDoc>();
    const CTavrinMultiDoc::ReadResult result = design->LoadDesignFile(path);
    // The report is copied before the result is checked, so a caller also gets it when the file
    // cannot be opened.
    report = design->GetFileReport();
    if (result == CTavrinMultiDoc::READ_CANNOT_OPEN)
        return false;
    // Only a successful load replaces the owned design and repoints m_document at it.
    m_owned = std::move(design);
    m_document = m_owned.get();
    return true;
}

std::vector<wxString> CDesignWalkEntry::GetPathComponents() const
{
    return pelmar::SplitIntoPieces(m_path, wxS("/"));
}
