#pragma once
// The re-annotate dialog ("Обозначения элементов"): what to do (number or
// remove numbers), which symbols, from which number, on which sheets; or the
// click-to-number tool (button "Нумерация курсором мышки", result 1006).
#include <wx/dialog.h>

#include <vector>

#include "netlist/Annotation.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;
class CTavrinMultiDoc;

class CDlgAnnotateBox : public wxDialog {
public:
    // Control ids and the dialog result of the mouse-numbering button.
    enum {
        ID_NUMBER = 253, ID_REMOVE = 254,
        ID_SCOPE_ALL = 255, ID_SCOPE_UNNUMBERED = 256, ID_SCOPE_PREFIX = 257, ID_DESIGNATOR = 258,
        ID_DEFAULT_NUMBERING = 259, ID_FROM_START = 260, ID_START_NUMBER = 261,
        ID_ALL_SHEETS = 1078, ID_MOUSE_NUMBERING = 1006,
    };
    // The longest designator the dialog reads.
    static constexpr std::size_t kMaxDesignator = 511;

    // With a design, OK refuses a start number from which the numbering
    // would give some symbol a number above the largest a reference is given.
    CDlgAnnotateBox(wxWindow* parent, const CAnnotateSettings& settings, CTavrinMultiDoc* design = nullptr);

    // The scope and the all-sheets flag come from the settings store
    // ("Annotate.type", "Annotate.allsheets") each time the dialog opens.
    bool TransferDataToWindow() override;
    // Reads the controls into the settings (a group without a checked
    // button keeps its field; a start number that is no number reads 0).
    void ReadControls();

    const CAnnotateSettings& GetSettings() const { return m_settings; }

private:
    // The controls read and checked for OK (or for the click-to-number tool):
    // a start number used must be a whole number the numbering can start
    // from. A refusal names the field and the numbers allowed (for the
    // numbering of a design, those from which it fits, whatever was typed),
    // and the field takes the focus.
    bool Accept(bool forTool);
    bool RefuseStartNumber(unsigned message, const std::vector<wxString>& args);
    void OnOK(wxCommandEvent& event);
    void OnMouseNumbering(wxCommandEvent& event);
    void OnStartNumberChange(wxCommandEvent& event);

    CAnnotateSettings m_settings;
    wxRadioButton* m_action[2]{};
    wxRadioButton* m_scope[3]{};
    wxRadioButton* m_numbering[2]{};
    wxTextCtrl* m_designator = nullptr;
    wxTextCtrl* m_startNumber = nullptr;
    wxCheckBox* m_allSheets = nullptr;
    CTavrinMultiDoc* m_design;
    bool m_loading = false;
};

// Command "Переобозначить элементы схемы...": the dialog on the settings
// kept from its last run, then the numbering it asks for, or the
// click-to-number tool on the current sheet; kept takes the dialog's
// settings. Answers the dialog's result.
int ReannotateDesign(CTavrinMultiDoc& design, CAnnotateSettings& kept);
// Command "Пронумеровать элементы схемы": every unnumbered symbol, undoably.
void NumberDesignElements(CTavrinMultiDoc& design);
// What a numbering run met, told once each: a symbol missing from its library
// (warning), a prefix left without a free number (warning; nothing changed).
void ShowAnnotationOutcome(const CAnnotationOutcome& outcome);
