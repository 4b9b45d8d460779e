/*
 * Sets up the bill-of-materials export on the shared export dialog base. It supplies three format
 * entries, an extension rule, and four option boxes, each tied by id to one bool member. The
 * constructor loads the stored format and the four flags, and StoreChoices writes the chosen
 * format and each flag back as 1 or 0.
 */
#include "app/widgets/DlgBOMExport.h"

#include <climits>

#include "model/TavrinRegistry.h"
#include "netlist/ExportFileName.h"
#include "netlist/PartsList.h"
#include "platform/StringTable.h"

CDlgBOMExport::CDlgBOMExport(wxWindow* parent)
    : CExportDialog(parent, pelmar::LoadResourceString(3055),
                    Items({pelmar::LoadResourceString(3056), pelmar::LoadResourceString(3057),
                           pelmar::LoadResourceString(3058)}),
                    RegReadInt(RegistryValue::BOMNetlist, 0, INT_MIN, INT_MAX), CPartsList::GetExtension,
                    ChangeExportExtension,
                    pelmar::LoadResourceString(3181),
                    {{1078, pelmar::LoadResourceString(3059), &m_allSheets},
                     {1079, pelmar::LoadResourceString(3060), &m_subDesigns},
                     {1077, pelmar::LoadResourceString(3061), &m_allAttributes},
                     {1076, pelmar::LoadResourceString(3062), &m_sheetPrefixes}})
{
    // The four flags start from their stored values; the option boxes are tied to these members by
    // address.
    m_allSheets = RegReadBool(RegistryValue::BOMAllSheets, false);
    m_subDesigns = RegReadBool(RegistryValue::BOMHierarchical, false);
    m_allAttributes = RegReadBool(RegistryValue::BOMAllAttrs, false);
    m_sheetPrefixes = RegReadBool(RegistryValue::BOMPrefixNetlist, false);
}

void CDlgBOMExport::StoreChoices()
{
    RegWriteInt(RegistryValue::BOMNetlist, GetFormat());
    RegWriteInt(RegistryValue::BOMPrefixNetlist, m_sheetPrefixes ? 1 : 0);
    RegWriteInt(RegistryValue::BOMAllSheets, m_allSheets ? 1 : 0);
    RegWriteInt(RegistryValue::BOMAllAttrs, m_allAttributes ? 1 : 0);
    RegWriteInt(RegistryValue::BOMHierarchical, m_subDesigns ? 1 : 0);
}
