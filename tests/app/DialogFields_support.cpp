/*
 * Helpers for tests that find the entry fields of a dialog by walking its window tree.
 * CollectFields and EntryFields gather single-line text fields, and EntryFields also gathers
 * number boxes, in child order with parents before their descendants. LabelBeside reads the label
 * placed just before a field among its siblings, and PageOf gives the index of the notebook page
 * that holds a field.
 */
#include "DialogFields.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

// Depth-first in child order. The search goes on inside a field it has already taken, so any text
// field nested in it is collected as well.
void CollectFields(wxWindow& window, std::vector<wxTextCtrl*>& fields)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && !field->IsMultiLine())
            fields.push_back(field);
        CollectFields(*child, fields);
    }
}

namespace {

// Unlike CollectFields, the search stops at a field or number box and does not look inside it.
// Parts of a number box are therefore never listed apart from the box itself.
void CollectEntryFields(wxWindow& window, std::vector<wxWindow*>& fields)
{
    for (wxWindow* child : window.GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child); field && !field->IsMultiLine())
            fields.push_back(field);
        else if (dynamic_cast<wxSpinCtrl*>(child) || dynamic_cast<wxSpinCtrlDouble*>(child))
            fields.push_back(child);
        else
            CollectEntryFields(*child, fields);
    }
}

}  // namespace

std::vector<wxWindow*> EntryFields(wxWindow& window)
{
    std::vector<wxWindow*> fields;
    CollectEntryFields(window, fields);
    return fields;
}

// The last label, radio button or check box placed before the field wins; empty when there is
// none. The field must have a parent. Example: "&Name :" loses its mnemonic, loses its colon, then
// is trimmed to "Name".
wxString LabelBeside(wxWindow& field)
{
    wxString label;
    for (wxWindow* sibling : field.GetParent()->GetChildren()) {
        if (sibling == &field)
            break;
        if (dynamic_cast<wxStaticText*>(sibling) || dynamic_cast<wxRadioButton*>(sibling) ||
            dynamic_cast<wxCheckBox*>(sibling))
            label = wxStripMenuCodes(sibling->GetLabel(), wxStrip_Mnemonics);
    }
    label.Trim();
    if (label.EndsWith(wxS(":")))
        label.RemoveLast();
    return label.Trim();
}

// The search climbs from the field to the window whose parent is the book, and that window is the
// page. The result is -1 for a null book, for a field outside the book, or when FindPage does not
// know the page.
int PageOf(wxBookCtrlBase* book, wxWindow* field)
{
    for (wxWindow* window = field; book && window; window = window->GetParent())
        if (window->GetParent() == book)
            return book->FindPage(window);
    return -1;
}
