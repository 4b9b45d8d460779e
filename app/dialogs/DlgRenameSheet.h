#pragma once
// The rename dialog ("Переименовать лист"): a sheet's new name of at most 32
// characters.
#include <wx/dialog.h>

class wxTextCtrl;

class CDlgRenameSheet : public wxDialog {
public:
    static constexpr int kNameId = 1065;
    static constexpr size_t kMaxName = 32;

    explicit CDlgRenameSheet(wxWindow* parent);

    void SetName(const wxString& name);
    // The name typed, after OK.
    wxString GetName() const { return m_name; }
    // A name longer than 32 characters: "Введите не более 32 знаков.", false.
    bool Validate() override;
    bool TransferDataFromWindow() override;
    // What OK does: false (the dialog stays) when the name is refused.
    bool Accept() { return Validate() && TransferDataFromWindow(); }

private:
    wxTextCtrl* m_field;
    wxString m_name;
};

// Runs the dialog for a sheet's name; the new name, or an empty one when
// cancelled.
wxString AskSheetName(const wxString& current);
