/*
 * Builds the options dialog with three pages and decides at OK which of them apply. Each page that
 * has come to the front is recorded in m_opened, whether through a tab click, ShowPage or the
 * initial selection. Accept validates only those pages, bringing each to the front in turn. When
 * all of them pass, it transfers their data in page order. The wiring page is told each time it is
 * shown, so it can follow the grid page's units, which it reads through a reference to that page.
 */
#include "app/dialogs/OptionsPropertySheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/dialogs/OptionsAutoSave.h"
#include "app/dialogs/OptionsAutosnap.h"
#include "app/dialogs/OptionsGrid.h"
#include "app/widgets/AcceptButton.h"
#include "app/widgets/NumberFields.h"
#include "model/DesignOptions.h"
#include "model/GridSettings.h"
#include "model/GridUnits.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"
#include "objects/TavrinDoc.h"
#include "platform/NumberText.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"

namespace {

// String-table ids of the sheet's texts.
namespace text {
enum : unsigned {
    kOptionsTitle = 3620,
    kGridPage = 3621,
    kWiringPage = 3622,
    kAutoSavePage = 3623,
};
}  // namespace text

using pelmar::T;

}  // namespace

COptionsPropertySheet::COptionsPropertySheet(wxWindow* parent, CTavrinDoc& sheet)
{
    // Two-phase creation: the book control exists only after Create.
    Create(parent, wxID_ANY, T(text::kOptionsTitle));
    wxBookCtrlBase* book = GetBookCtrl();
    m_grid = new COptionsGrid(book, sheet);
    // The wiring page keeps a reference to the grid page, so the grid page must be made first.
    m_wiring = new COptionsAutosnap(book, sheet, *m_grid);
    m_autoSave = new COptionsAutoSave(book);
    book->AddPage(m_grid, T(text::kGridPage), true);
    book->AddPage(m_wiring, T(text::kWiringPage));
    book->AddPage(m_autoSave, T(text::kAutoSavePage));
    // The grid page starts selected, so it is marked opened directly.
    m_opened[kGridPage] = true;
    CreateButtons(wxOK | wxCANCEL);
    LayoutDialog();

    // Any page can be left (a veto of the change would not hold in every
    // toolkit): a value it cannot take keeps its text until OK refuses it.
    book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) { Opened(event.GetSelection()); });
    BindAcceptButton(this, [this] { return Accept(); });
}

wxPanel* COptionsPropertySheet::PageAt(int page) const
{
    // Any index other than the grid or wiring page maps to the autosave page.
    switch (page) {
    case kGridPage: return m_grid;
    case kWiringPage: return m_wiring;
    default: return m_autoSave;
    }
}

void COptionsPropertySheet::Opened(int page)
{
    // A page-changed event can carry wxNOT_FOUND (-1); such indexes are ignored.
    if (page < 0 || page >= kPageCount)
        return;
    m_opened[static_cast<std::size_t>(page)] = true;
    if (page == kWiringPage)
        m_wiring->Activate();
}

void COptionsPropertySheet::ShowPage(int page)
{
    // ChangeSelection sends no page-changed event, so Opened is called by hand; choosing the page
    // already shown does nothing.
    if (GetBookCtrl()->GetSelection() == page)
        return;
    GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
    Opened(page);
}

bool COptionsPropertySheet::Accept()
{
    // Kept so that the page shown before validation returns after it succeeds; on a refusal, the
    // refusing page stays in front.
    const int shown = GetBookCtrl()->GetSelection();
    // E.g. with only the grid and autosave pages opened, the wiring page is neither validated nor
    // applied.
    for (int page = 0; page < kPageCount; ++page) {
        if (!m_opened[static_cast<std::size_t>(page)])
            continue;
        // The page comes to the front first, so that a refusal's focus can
        // land in its field.
        GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(page));
        if (!PageAt(page)->Validate())
            return false;
    }
    GetBookCtrl()->ChangeSelection(static_cast<std::size_t>(shown));
    // Transfers start only after every opened page has validated, so no page is applied when any
    // refuses; their results are not checked.
    for (int page = 0; page < kPageCount; ++page)
        if (m_opened[static_cast<std::size_t>(page)])
            PageAt(page)->TransferDataFromWindow();
    return true;
}
