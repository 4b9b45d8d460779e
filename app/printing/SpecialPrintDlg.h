#pragma once
// The print options asked before a print job: black and white (stored at
// once, even when the dialog is cancelled), the scale in percent with a
// fit-to-page choice, the current sheet or every sheet, and the copies. The
// printer itself is chosen in the system's print dialog that follows.
#include <wx/dialog.h>

class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

class CSpecialPrintDlg : public wxDialog {
public:
    // fitScale: the scale (percent) at which the sheet fills one page. The
    // field shows it brought within the scales it takes (CPrintLayout); one
    // that had to be is the sheet's alone, and OK keeps the stored scale.
    CSpecialPrintDlg(wxWindow* parent, double fitScale);

    // "%3.3lg" in the C locale.
    static wxString FormatScale(double scale);
    // A scale as the dialog shows it, read back as OK stores it.
    static double ShownScale(double scale);

    double GetScale() const { return m_scale; }
    bool GetAllSheets() const { return m_allSheets; }
    int GetCopies() const { return m_copies; }
    bool GetBlackAndWhite() const { return m_blackAndWhite; }

    wxCheckBox* GetBlackAndWhiteCheck() const { return m_blackAndWhiteCheck; }
    wxCheckBox* GetFitCheck() const { return m_fitCheck; }
    wxTextCtrl* GetScaleEdit() const { return m_scaleEdit; }
    wxRadioButton* GetAllSheetsButton() const { return m_allButton; }
    wxSpinCtrl* GetCopiesEdit() const { return m_copiesEdit; }

    // What the check boxes and OK do (also run by their events). OK refuses
    // a scale outside the ones the field takes with a message, the field
    // taking the focus: false, and the dialog stays open.
    void BlackAndWhiteClicked();
    void FitClicked();
    bool Confirm();

private:
    wxCheckBox* m_blackAndWhiteCheck = nullptr;
    wxCheckBox* m_fitCheck = nullptr;
    wxTextCtrl* m_scaleEdit = nullptr;
    wxRadioButton* m_currentButton = nullptr;
    wxRadioButton* m_allButton = nullptr;
    wxSpinCtrl* m_copiesEdit = nullptr;
    double m_fitScale;
    double m_scale = 100;
    bool m_allSheets = false;
    bool m_blackAndWhite = false;
    int m_copies = 1;
};
