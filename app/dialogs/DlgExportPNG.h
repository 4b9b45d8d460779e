#pragma once
// The picture export of a sheet: the options dialog (picture type, file,
// scale, quarter turn; its choices kept in the settings) and the call of the
// sheet's writer for the chosen type.
#include <wx/dialog.h>

class CTavrinDoc;
class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

class CDlgExportPNG : public wxDialog {
public:
    static constexpr int kTypeCount = 12;
    static constexpr int kMinScale = 1;
    static constexpr int kMaxScale = 1000;
    enum class Writer { Raster, PalettePng, Metafile };

    // Reads the stored type, scale and turn; fileName is the name offered first.
    CDlgExportPNG(wxWindow* parent, const wxString& fileName);

    // The combo's text, the extension (".png" for any other index), the writer
    // and the black-and-white flag of a picture type.
    static wxString GetTypeText(int type);
    static wxString GetExtension(int type);
    static Writer GetWriter(int type);
    static bool IsBlackAndWhite(int type) { return type >= 6 && type < kTypeCount; }
    // The name with everything from the last "." of its file name on replaced
    // by the extension; a file name without "." stays as it is.
    static wxString ReplaceExtension(const wxString& name, const wxString& extension);
    // The name the command offers first: the design's path with the ".png"
    // extension, or "output.png" for a design without a file name.
    static wxString DefaultFileName(const wxString& designPath);

    int GetType() const { return m_type; }
    int GetScale() const { return m_scale; }
    bool GetRotation() const { return m_rotation; }
    wxString GetFileName() const { return m_fileName; }

    // What the controls hold now; for the command's tests.
    wxComboBox* GetTypeCombo() const { return m_typeCombo; }
    wxTextCtrl* GetFileEdit() const { return m_fileEdit; }
    wxTextCtrl* GetScaleEdit() const { return m_scaleEdit; }
    wxCheckBox* GetRotationCheck() const { return m_rotationCheck; }

    // The file name takes the selected type's extension; the scale is for
    // raster types only and the quarter turn for the palette PNG.
    void UpdateControls();
    // "Экспорт": checks the scale (1 to 1000), gives a name without an
    // extension the type's, refuses a file the program holds and asks before
    // replacing an existing file; then stores the choices. False keeps the dialog open.
    bool Confirm();

private:
    void OnOK(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnFormatChange(wxCommandEvent& event);

    wxComboBox* m_typeCombo = nullptr;
    wxTextCtrl* m_fileEdit = nullptr;
    wxTextCtrl* m_scaleEdit = nullptr;
    wxCheckBox* m_rotationCheck = nullptr;
    wxString m_fileName;
    int m_scale = 100;
    int m_type = 0;
    bool m_rotation = false;
};

// Writes the sheet's picture of the type to path (the selection, or the whole
// sheet); false when the writer failed (it has said why).
bool ExportSheetPicture(CTavrinDoc& sheet, int type, const wxString& path, int scalePercent, bool rotation);
