/*
 * Builds the empty panel: one line of text from the string table, with a border of four dialog
 * units converted to pixels on every side.
 */
#include "app/panels/EditDlgNoTool.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/panels/EditPanelHost.h"
#include "platform/StringTable.h"

CEditDlgNoTool::CEditDlgNoTool(CEditPanelHost* window) : CEditDlg(window, EditPanel::NoTool, wxSize(94, 18))
{
    auto* text = new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3151));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, window->ConvertDialogToPixels(wxSize(4, 4)).x);
    SetSizer(sizer);
}
