// The sheet view's settings dialogs: the editing options of the current sheet.
// After each the view shows what changed (the rulers follow the units).
#include "app/TavrinView.h"

#include "app/OptionsPropertySheet.h"
#include "app/Ruler.h"
#include "objects/TavrinDoc.h"
#include "res/CommandIds.h"

namespace {

constexpr int kSettingsDialogCommands[] = {ID_EDIT_OPTIONS};

}  // namespace

void CTavrinView::BindSettingsDialogs()
{
    for (int command : kSettingsDialogCommands) {
        Bind(wxEVT_MENU, &CTavrinView::OnSettingsDialog, this, command);
        Bind(wxEVT_UPDATE_UI, &CTavrinView::OnUpdateSettingsDialog, this, command);
    }
}

void CTavrinView::OnSettingsDialog(wxCommandEvent& event)
{
    CTavrinDoc* sheet = GetCurrentSheet();
    if (!sheet)
        return;
    switch (event.GetId()) {
    case ID_EDIT_OPTIONS: {
        COptionsPropertySheet options(GetFrame(), *sheet);
        options.ShowModal();
        // Whatever the answer: the rulers may count in other units now.
        RefreshRulers();
        for (Ruler* ruler : {m_verticalRuler, m_horizontalRuler})
            if (ruler)
                ruler->Update();
        InvalidateAll();
        break;
    }
    default:
        break;
    }
}

void CTavrinView::OnUpdateSettingsDialog(wxUpdateUIEvent& event) { event.Enable(GetCurrentSheet() != nullptr); }
