#pragma once
// The page size dialog ("Параметры страницы"): A4 to A1, the printer's page
// or a size typed in millimetres, in landscape or portrait. A thin view over
// CPageSizeChoice, which keeps the fields and buttons in step.
#include <wx/cmndata.h>
#include <wx/dialog.h>

#include <array>

#include "model/PageSizeChoice.h"

class wxRadioButton;
class wxTextCtrl;

class CDlgPageSizeBox : public wxDialog {
public:
    enum : int {
        kChoosePrinter = 219,
        kA4 = 235,  // to kA4 + 4, the printer's page
        kPrinterPage = 239,
        kLandscape = 240,
        kPortrait = 241,
        kWidth = 243,
        kHeight = 246,
    };

    // The sheet's size in design units.
    CDlgPageSizeBox(wxWindow* parent, int width, int height);

    // The size chosen, in design units, after OK.
    wxSize GetSize() const { return m_size; }
    // What OK does: a field with no number (emptied, a word) or larger than
    // the largest sheet is refused with a message naming it and the range,
    // and takes the focus (wxID_NONE: the dialog stays open); a size of at least 10 design units each way is
    // kept, and stored as the size of new sheets, and answers wxID_OK; a
    // smaller one answers wxID_CANCEL.
    int Accept();
    // The printer's page into the table's printer row: the printable area
    // of the dialog's printer set-up, after that set-up's dialog when
    // showDialog is set. False when the dialog was cancelled. The set-up
    // starts as the program's (Файл > Установки принтера) and becomes the
    // program's only with OK: Cancel leaves the program's as it was.
    bool ReadPrinterSize(bool showDialog);

private:
    void ShowChoice();

    CPageSizeChoice m_choice;
    wxSize m_size;
    wxPageSetupDialogData m_setup;
    std::array<wxRadioButton*, CPageSizeTable::kRows> m_sizes{};
    // Checked when no size row matches: the toolkit always keeps one button
    // of a group checked, so the group has one more, never shown.
    wxRadioButton* m_noSize;
    wxRadioButton* m_landscape;
    wxRadioButton* m_portrait;
    wxTextCtrl* m_width;
    wxTextCtrl* m_height;
};
