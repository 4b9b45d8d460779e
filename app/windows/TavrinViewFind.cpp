// The sheet view's find command: the text asked for in the find dialog is
// looked for in every sheet of the design; the hits fill the findings window
// (replacing the list of an earlier check or find) and get numbered markers.
#include "app/windows/TavrinView.h"

#include <wx/utils.h>

#include <memory>

#include "app/widgets/DlgFindBox.h"
#include "app/widgets/FindingsWindow.h"
#include "netlist/TextFind.h"
#include "objects/DrawEditItem.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/ResourceMessage.h"

namespace {

constexpr unsigned kTextNotFoundMessage = 1023;

}  // namespace

int CTavrinView::FindInDesign(const wxString& text)
{
    CTavrinMultiDoc* design = GetDesign();
    if (!design)
        return 0;
    // The window of an earlier list goes with it: a find list has no recheck.
    if (CFindingsWindow* window = CFindingsWindow::Get())
        window->CloseList();
    int hits = 0;
    {
        wxBusyCursor wait;
        hits = FindTextInDesign(*design, text);
    }
    if (hits == 0)
        ShowResourceMessage(kTextNotFoundMessage, MB_ICONINFORMATION);
    else
        CFindingsWindow::Show(GetFrame(), nullptr);
    InvalidateAll();
    return hits;
}

void CTavrinView::OnFind(wxCommandEvent&)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    sheet->SelectTool(std::make_unique<CDrawEditItem>(sheet));
    CDlgFindBox dialog(GetFrame());
    if (dialog.ShowModal() != wxID_OK)
        return;
    FindInDesign(dialog.GetText());
}
