#pragma once
// The find dialog ("Поиск"): the text to look for in the whole design.
#include <wx/dialog.h>

class wxTextCtrl;

class CDlgFindBox : public wxDialog {
public:
    // The id of the text field.
    static constexpr int kTextId = 1214;
    // Longer texts are cut to this many characters.
    static constexpr size_t kMaxText = 63;

    explicit CDlgFindBox(wxWindow* parent);

    // The text entered, read from the field after the dialog ended with OK.
    wxString GetText() const;
    wxTextCtrl* GetTextCtrl() const { return m_text; }

private:
    wxTextCtrl* m_text = nullptr;
};
