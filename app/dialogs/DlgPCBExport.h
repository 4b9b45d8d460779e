#pragma once
#include "app/dialogs/ExportDialog.h"

// "Экспорт" of the PCB netlist: formats PADS PCB, Eagle SCR, Protel.
class CDlgPCBExport : public CExportDialog {
public:
    explicit CDlgPCBExport(wxWindow* parent);
    bool GetPrefix() const { return m_prefix; }

private:
    void StoreChoices() override;
    bool m_prefix = false;
};
