#include "app/EditDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/AcceleratorFilter.h"
#include "app/EditToolbar.h"
#include "app/ObjectCaptionName.h"
#include "objects/DrawingObject.h"
#include "platform/StringTable.h"

CEditDlg::CEditDlg(CEditToolbar* window, EditPanel which, wxSize size)
    : wxPanel(window, wxID_ANY), m_window(window), m_which(which)
{
    Hide();
    SetSize(window->ConvertDialogToPixels(size));
}

void CEditDlg::Attach(CTavrinDoc* sheet, CDrawingObject* object)
{
    SetAcceleratorsFirst(false);
    m_sheet = sheet;
    m_object = object;
    m_objectName.clear();
    if (object)
        m_objectName = ObjectCaptionName(*object);
    m_window->ShowPanel(this);
}

void CEditDlg::Detach()
{
    m_window->ShowNoTool();
    Hide();
    m_object = nullptr;
    m_sheet = nullptr;
    m_objectName.clear();
}

wxString CEditDlg::GetCaption() const
{
    if (!m_object)
        return pelmar::LoadResourceString(110);
    return pelmar::ResourceText(2699, {m_objectName});
}

CEditDlgNoTool::CEditDlgNoTool(CEditToolbar* window) : CEditDlg(window, EditPanel::NoTool, wxSize(94, 18))
{
    auto* text = new wxStaticText(this, wxID_ANY, pelmar::LoadResourceString(3151));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(text, 0, wxALL, window->ConvertDialogToPixels(wxSize(4, 4)).x);
    SetSizer(sizer);
}
