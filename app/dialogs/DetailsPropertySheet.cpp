/*
 * A property-sheet dialog holding both details pages over the same CTavrinDoc. It records in
 * m_opened which pages the user has seen: the texts page from the start, and any other once it is
 * shown by a tab click or by ShowPage. OK goes through BindAcceptButton to Accept, which validates
 * every opened page first and only then transfers them. A page never opened is therefore neither
 * checked nor written.
 */
#include "app/dialogs/DetailsPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/dialogs/DetailsPropertyPage1.h"
#include "app/dialogs/DetailsPropertyPage2.h"
#include "app/widgets/AcceptButton.h"
#include "model/DesignDetails.h"
#include "objects/SheetOwner.h"
#include "objects/TavrinDoc.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the sheet's texts.
namespace text {
enum : unsigned {
    kSheetTitle = 3601,
    kTextsPage = 3602,
    kFramePage = 3603,
};
}  // namespace text

using pelmar::T;

}  // namespace

CDetailsPropertySheet::CDetailsPropertySheet(wxWindow* parent, CTavrinDoc& sheet)
{
    Create(parent, wxID_ANY, T(text::kSheetTitle));
    wxBookCtrlBase* book = GetBookCtrl();
    m_pages[kTextsPage] = new CDetailsPropertyPage1(book, sheet);
    m_pages[kFramePage] = new CDetailsPropertyPage2(book, sheet);
    // true makes the texts page the one selected at the start.
    book->AddPage(m_pages[kTextsPage], T(text::kTextsPage), true);
    book->AddPage(m_pages[kFramePage], T(text::kFramePage));
    // The first page counts as opened because it is on show from the start.
    m_opened[kTextsPage] = true;
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        // A selection of -1 (no page) or beyond the pages is ignored.
        if (event.GetSelection() >= 0 && event.GetSelection() < kPageCount)
            m_opened[static_cast<std::size_t>(event.GetSelection())] = true;
    });
    BindAcceptButton(this, [this] { return Accept(); });
}

void CDetailsPropertySheet::ShowPage(int page)
{
    // ChangeSelection sends no page-changed event, so the page is marked opened here. page must
    // lie between 0 and kPageCount minus 1, since nothing checks it.
    GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
    m_opened[static_cast<std::size_t>(page)] = true;
}

bool CDetailsPropertySheet::Accept()
{
    // Every page opened is checked before any is applied: a refused field
    // leaves the sheet's details as they were.
    for (int page = 0; page < kPageCount; ++page)
        if (m_opened[static_cast<std::size_t>(page)] && !m_pages[static_cast<std::size_t>(page)]->Validate())
            return false;
    // The transfer results are not looked at: each page passed Validate just above, and the frame
    // page's transfer repeats that same check.
    for (int page = 0; page < kPageCount; ++page)
        if (m_opened[static_cast<std::size_t>(page)])
            m_pages[static_cast<std::size_t>(page)]->TransferDataFromWindow();
    return true;
}
