/*
 * Sets up the PCB netlist export on the shared export dialog base with three formats and one
 * prefix option. It restores the stored format and flag, and StoreChoices writes both back.
 */
#include "app/widgets/DlgPCBExport.h"

#include <climits>

#include "model/TavrinRegistry.h"
#include "netlist/ExportFileName.h"
#include "netlist/PcbNetlist.h"
#include "platform/StringTable.h"

CDlgPCBExport::CDlgPCBExport(wxWindow* parent)
    : CExportDialog(parent, pelmar::LoadResourceString(3053),
                    Items({pelmar::LoadResourceString(3190), pelmar::LoadResourceString(3191),
                           pelmar::LoadResourceString(3192)}),
                    RegReadInt(RegistryValue::Netlist, 0, INT_MIN, INT_MAX),
                    [](int format) { return GetPcbNetlistExtension(format < 0 ? PCB_FORMAT_PADS : format); },
                    ChangeNetlistExtension, pelmar::LoadResourceString(3180),
                    {{1076, pelmar::LoadResourceString(3054), &m_prefix}})
{
    m_prefix = RegReadBool(RegistryValue::PrefixNetlist, false);
}

void CDlgPCBExport::StoreChoices()
{
    RegWriteInt(RegistryValue::Netlist, GetFormat());
    RegWriteInt(RegistryValue::PrefixNetlist, m_prefix ? 1 : 0);
}
