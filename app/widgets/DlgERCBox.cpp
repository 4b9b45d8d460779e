/*
 * Offers the rules check's options as check boxes, one per bit of an option mask, and runs the
 * check once the user accepts. Rules() maps each bit to a control id and a string id, and the
 * constructor builds the boxes in two titled groups, errors first and then warnings. SetOptions
 * keeps a mask, TransferDataToWindow ticks the boxes from it, and TransferDataFromWindow writes
 * the ticks back. CheckDesignWithOptions drives that sequence, stores the mask and starts the
 * check.
 */
#include "app/widgets/DlgERCBox.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "app/widgets/DialogButtons.h"
#include "app/widgets/DialogParent.h"
#include "app/widgets/FindingsDisplay.h"
#include "model/TavrinRegistry.h"
#include "netlist/RulesCheck.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

// Errors first, then warnings; bits within each group in the order shown.
constexpr int kErrorBits[] = {0, 1, 2, 10};
// Together the two lists name bits 0 to 10 once each, so every entry of Rules() gets a box.
constexpr int kWarningBits[] = {3, 4, 5, 6, 7, 8, 9};

}  // namespace

const std::array<CDlgERCBox::Rule, 11>& CDlgERCBox::Rules()
{
    // Entry n describes bit n of the mask: its control id, then its string id.
    static const std::array<Rule, 11> rules{{
        {269, 3095},
        {264, 3096},
        {267, 3097},
        {265, 3098},
        {273, 3099},
        {270, 3100},
        {268, 3101},
        {271, 3102},
        {CommandId(33004), 3103},
        {CommandId(33005), 3104},
        {CommandId(33006), 3105},
    }};
    return rules;
}

CDlgERCBox::CDlgERCBox(wxWindow* parent) : wxDialog(parent, wxID_ANY, pelmar::LoadResourceString(3051))
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    const auto group = [&](const wxString& title, const auto& bits) {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
        for (int bit : bits) {
            const Rule& rule = Rules()[static_cast<std::size_t>(bit)];
            m_boxes[static_cast<std::size_t>(bit)] = new wxCheckBox(box->GetStaticBox(), rule.id,
                                                                    pelmar::LoadResourceString(rule.text));
            box->Add(m_boxes[static_cast<std::size_t>(bit)], 0, wxALL, 3);
        }
        top->Add(box, 0, wxEXPAND | wxALL, 6);
    };
    group(pelmar::LoadResourceString(3106), kErrorBits);
    group(pelmar::LoadResourceString(3107), kWarningBits);
    top->Add(NewDialogButtonRow(this, 3052, dialog_text::kCancel), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);
}

void CDlgERCBox::SetOptions(unsigned mask) { m_mask = mask; }

bool CDlgERCBox::TransferDataToWindow()
{
    for (std::size_t bit = 0; bit < m_boxes.size(); ++bit)
        m_boxes[bit]->SetValue((m_mask >> bit) & 1u);
    return true;
}

bool CDlgERCBox::TransferDataFromWindow()
{
    // Only the bits that have a box are set or cleared; any higher bit of the mask keeps its
    // value.
    for (std::size_t bit = 0; bit < m_boxes.size(); ++bit) {
        if (m_boxes[bit]->GetValue())
            m_mask |= 1u << bit;
        else
            m_mask &= ~(1u << bit);
    }
    return true;
}

int CheckDesignWithOptions(CFindingsDisplay& findings, CTavrinMultiDoc& design, wxWindow* owner)
{
    // The tool in use ends before the dialog shows: Cancel leaves the select tool.
    design.SelectEditTool();
    CDlgERCBox dialog(DialogParent());
    dialog.SetOptions(StoredRulesCheckMask());
    // A modal hook (tests) may end the dialog before wx transfers its data.
    dialog.TransferDataToWindow();
    // Cancel returns -1 and leaves the stored mask unchanged.
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    dialog.TransferDataFromWindow();
    // The accepted mask is stored under "ERC" before the check runs.
    RegWriteInt(wxS("ERC"), static_cast<int>(dialog.GetOptions()));
    return RunRulesCheckInEditor(findings, design, owner, true);
}
