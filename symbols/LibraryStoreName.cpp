#include "symbols/LibraryStoreName.h"

#include "symbols/LibraryStoreNameSet.h"

std::unique_ptr<CDesignFileSymbol> CLibraryStoreName::LoadSymbol(CTavrinDoc* sheet) const
{
    if (!m_owner)
        return nullptr;
    return m_owner->MakeDefinition(sheet, m_index);
}

bool CLibraryStoreName::Matches(const wxString& filter) const
{
    if (filter.empty())
        return true;
    // wxString::Lower lower-cases character by character with the C runtime's
    // wide lower-casing, which follows the current locale.
    return MatchesLowered(filter.Lower());
}

bool CLibraryStoreName::MatchesLowered(const wxString& lowFilter) const
{
    if (lowFilter.empty())
        return true;
    return m_name.Lower().find(lowFilter) != wxString::npos ||
           m_description.Lower().find(lowFilter) != wxString::npos;
}
