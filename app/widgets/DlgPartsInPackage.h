#pragma once
// "Выбор элемента в составе ИС": the number of parts in a package. The field
// takes a whole number from 1 to the most parts a package holds
// (CTavrinMultiSymbolDoc::kMaxParts); other text is refused by name and the
// dialog stays open. The caller sets the number, runs the dialog and reads the
// number on OK.
#include <wx/dialog.h>

class wxTextCtrl;

class CDlgPartsInPackage : public wxDialog {
public:
    static constexpr int kNumberId = 242;

    explicit CDlgPartsInPackage(wxWindow* parent);

    void SetNumber(unsigned n);
    unsigned GetNumber() const { return m_number; }

private:
    wxTextCtrl* m_field = nullptr;
    unsigned m_number = 0;
};
