/*
 * A base multi-sheet document that holds no sheets. It has no sheets (count 0), returns null for
 * every sheet and index 0, gives "error" as every title and an empty path, so documents that hold
 * sheets override these. What it does itself is keep the flag for changes beside the sheets'
 * histories, combine that flag with each sheet's own modified state, and pass show, update and
 * title notices to the registered observers.
 */
#include "objects/MultiSheetDoc.h"

#include "objects/TavrinDoc.h"

#include <algorithm>

CMultiSheetDoc::CMultiSheetDoc() = default;

CMultiSheetDoc::~CMultiSheetDoc() = default;

bool CMultiSheetDoc::IsModified() const
{
    // The flag is tested first, so no sheet is asked while such a change is pending; null sheets
    // are skipped.
    if (m_changedBeside)
        return true;
    const int count = GetSheetCount();
    for (int i = 0; i < count; ++i) {
        if (const CTavrinDoc* sheet = GetSheet(i); sheet && sheet->IsModified())
            return true;
    }
    return false;
}

void CMultiSheetDoc::Modify(bool modified)
{
    const bool before = m_changedBeside;
    m_changedBeside = modified;
    // Observers hear only of a real flip: Modify(true) called twice notifies them once.
    if (before != modified)
        UpdateFrameTitles();
}

bool CMultiSheetDoc::AutoSave() { return true; }

bool CMultiSheetDoc::UsesLibraryStore(const CLibraryStore*) const { return false; }

int CMultiSheetDoc::GetSheetCount() const { return 0; }

void CMultiSheetDoc::ShowSheet(int index)
{
    // Walks a copy of the list, so an observer may remove itself while being told.
    for (CDesignObserver* observer : std::vector(m_observers))
        observer->ShowSheet(index);
}

void CMultiSheetDoc::ShowSheetAt(int index, CDrawingObject* object)
{
    for (CDesignObserver* observer : std::vector(m_observers))
        observer->ShowSheetAt(index, object);
}

void CMultiSheetDoc::SetCurrentIndex(int) {}

int CMultiSheetDoc::GetCurrentIndex() const { return 0; }

wxString CMultiSheetDoc::GetSheetTitle(int) { return wxS("error"); }

CTavrinDoc* CMultiSheetDoc::GetSheet(int) const { return nullptr; }

// With the base defaults this is GetSheet(0), which is null.
CTavrinDoc* CMultiSheetDoc::GetCurrentSheet() const { return GetSheet(GetCurrentIndex()); }

wxString CMultiSheetDoc::GetDesignPath() const { return wxString(); }

void CMultiSheetDoc::AddObserver(CDesignObserver* observer)
{
    // Null and already registered observers are ignored, so each observer gets a given notice
    // once.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CMultiSheetDoc::RemoveObserver(CDesignObserver* observer)
{
    // Removing an observer that was never added changes nothing.
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// An observer may remove itself while being told: each round walks a copy of
// the list.
void CMultiSheetDoc::OnSheetUpdate(int hint, const doc_invalidrect* object)
{
    for (CDesignObserver* observer : std::vector(m_observers))
        observer->OnDesignUpdate(hint, object);
}

// Goes through Modify, so only the first change notifies the observers.
void CMultiSheetDoc::MarkChangedBeside() { Modify(true); }

void CMultiSheetDoc::UpdateFrameTitles()
{
    for (CDesignObserver* observer : std::vector(m_observers))
        observer->OnDesignTitleChanged();
}
