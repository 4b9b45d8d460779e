/*
 * Parts-list export dialog: the shared export dialog with four on/off choices added, each false by
 * default and read through its getter. StoreChoices overrides the base's hook.
 */
#pragma once
#include "app/dialogs/ExportDialog.h"

// "Экспорт" of the parts list: text file, comma CSV, semicolon CSV.
class CDlgBOMExport : public CExportDialog {
public:
    explicit CDlgBOMExport(wxWindow* parent);
    bool GetAllSheets() const { return m_allSheets; }
    bool GetSubDesigns() const { return m_subDesigns; }
    bool GetAllAttributes() const { return m_allAttributes; }
    bool GetSheetPrefixes() const { return m_sheetPrefixes; }

private:
    void StoreChoices() override;
    bool m_allSheets = false;
    bool m_subDesigns = false;
    bool m_allAttributes = false;
    bool m_sheetPrefixes = false;
};
