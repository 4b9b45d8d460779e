#pragma once
// The options of the electrical rules check ("Проверка схемы"): one check box
// per rule, errors and warnings in two groups. The mask's bits 0 to 10 are
// the rules; higher bits are carried through untouched.
#include <wx/dialog.h>

#include <array>

class CFindingsDisplay;

class wxCheckBox;

class CDlgERCBox : public wxDialog {
public:
    // Bits 0 to 10 in bit order: the control id (ids above wx's range moved
    // down as command ids are) and the text of each box.
    struct Rule {
        int id;
        unsigned text;   // string-table id
    };
    static const std::array<Rule, 11>& Rules();

    explicit CDlgERCBox(wxWindow* parent);

    void SetOptions(unsigned mask);
    unsigned GetOptions() const { return m_mask; }

    // Checks each box whose bit is set.
    bool TransferDataToWindow() override;
    // Sets bits 0 to 10 from the boxes.
    bool TransferDataFromWindow() override;

    wxCheckBox* GetBox(int bit) const { return m_boxes.at(static_cast<std::size_t>(bit)); }

private:
    unsigned m_mask = 0xFFFF;
    std::array<wxCheckBox*, 11> m_boxes{};
};

// Command "Проверить схему": the select tool on the current sheet, the options
// dialog, then the check with the chosen rules (written to the settings as
// "ERC"). Returns the markers placed, -1 when the dialog was cancelled.
class CTavrinMultiDoc;
int CheckDesignWithOptions(CFindingsDisplay& findings, CTavrinMultiDoc& design, wxWindow* owner);
