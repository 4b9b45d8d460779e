#pragma once
// "Найти и заменить": another library name for a placed symbol. A filter over
// the names and descriptions of every open library, the matching names in a
// sorted list, a preview of the chosen one, the scope (this symbol or every
// symbol of the sheet with the same definition) and whether the old field
// values carry over. The scope and the box are kept in the settings
// ("ReplaceDefault", "KeepOldFields") when the dialog is accepted.
#include <wx/dialog.h>

class CLibraryStoreName;
class CSymbolPreviewWindow;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxTextCtrl;

class CDlgReplaceBox : public wxDialog {
public:
    static constexpr int kFilterId = 1030;
    static constexpr int kListId = 1231;
    static constexpr int kPreviewId = 1029;
    static constexpr int kOneId = 1032;
    static constexpr int kAllId = 1033;
    static constexpr int kKeepFieldsId = 1553;

    CDlgReplaceBox(wxWindow* parent, const wxString& filter);

    // The chosen name (in an open library), or null.
    CLibraryStoreName* GetChosenName() const { return m_chosen; }
    // 0: this symbol only; 1: every symbol of the sheet with its definition.
    int GetReplaceScope() const;
    bool GetKeepOldFields() const;

    wxTextCtrl* GetFilterCtrl() const { return m_filter; }
    wxListBox* GetList() const { return m_list; }
    wxWindow* GetPreview() const;

private:
    // Fills the list for the filter and selects the chosen name again; a
    // chosen name that no longer matches is forgotten.
    void FillList();
    void OnSelect();
    void Accept();

    wxTextCtrl* m_filter = nullptr;
    wxListBox* m_list = nullptr;
    CSymbolPreviewWindow* m_preview = nullptr;
    wxRadioButton* m_one = nullptr;
    wxRadioButton* m_all = nullptr;
    wxCheckBox* m_keepFields = nullptr;
    CLibraryStoreName* m_chosen = nullptr;
};
