#pragma once
// What the two export dialogs of the design window share: the PCB netlist
// (CDlgPCBExport: format, file name, prefix flag) and the parts list
// (CDlgBOMExport: format, file name, sheets, sub-designs, attributes, sheet
// prefixes). Both remember their choices in the settings store: read when
// constructed, written on "Экспорт". The file name follows the format's
// extension as the format changes; a file already at the name is replaced
// only when the user agrees.
#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <functional>
#include <initializer_list>
#include <vector>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

// A format list, a file name with its "Путь" button, check boxes below and
// "Экспорт"/"Отмена".
class CExportDialog : public wxDialog {
public:
    enum { ID_FORMAT = 1043, ID_FILE_NAME = 1044, ID_BROWSE = 1045 };

    const wxString& GetPath() const { return m_path; }
    void SetPath(const wxString& path) { m_path = path; }
    int GetFormat() const { return m_format; }
    // The extension of the selected format.
    wxString GetExtension() const { return m_extensionOf(m_format); }

    // The dialog's controls, for the editor's tests.
    wxChoice* GetFormatList() const { return m_formatList; }
    wxTextCtrl* GetFileNameCtrl() const { return m_fileName; }

    // Fills the controls from the members and fixes the file name's
    // extension (done by ShowModal before the dialog shows).
    void Prepare();
    // "Экспорт": takes the controls, a name without an extension taking the
    // format's; a file the program holds (a design, a library) is refused
    // with message 4341, and when a file stands at the path and the user does
    // not agree to replace it (message 1903), false and the dialog stays. Otherwise stores the choices and ends with wxID_OK when modal.
    bool Accept();
    // The selection of the format list changed.
    void OnFormatChange();
    int ShowModal() override;

protected:
    struct Check {
        int id;
        wxString label;
        bool* value;
    };
    CExportDialog(wxWindow* parent, const wxString& heading, const wxArrayString& formats, int format,
                  std::function<wxString(int)> extensionOf,
                  std::function<wxString(const wxString&, const wxString&)> changeExtension, const wxString& filter,
                  std::vector<Check> checks);
    // Writes the choices to the settings store.
    virtual void StoreChoices() = 0;
    static wxArrayString Items(std::initializer_list<wxString> texts);

private:
    void OnBrowse();
    void TakeControls();

    wxChoice* m_formatList = nullptr;
    wxTextCtrl* m_fileName = nullptr;
    std::vector<std::pair<wxCheckBox*, bool*>> m_checks;
    std::function<wxString(int)> m_extensionOf;
    std::function<wxString(const wxString&, const wxString&)> m_changeExtension;
    // The "Путь" dialog's filter; each "%s" stands for the format's extension.
    wxString m_filter;
    wxString m_path;
    int m_format = 0;
};
