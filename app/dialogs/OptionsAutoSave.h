#pragma once
// A page of the editing options sheet (COptionsPropertySheet).
#include <wx/panel.h>

#include <optional>

class wxCheckBox;
class wxSpinCtrl;

// "Автосохранение": the period and whether autosave is on.
class COptionsAutoSave : public wxPanel {
public:
    enum : int { kOn = 1061, kMinutes = 1064 };

    explicit COptionsAutoSave(wxWindow* book);

    bool TransferDataToWindow() override;
    // Stores the period, switches autosave and starts its timer again.
    bool TransferDataFromWindow() override;

private:
    void EnableMinutes();

    wxCheckBox* m_on;
    wxSpinCtrl* m_minutes;
};
