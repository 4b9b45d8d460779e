// The connectivity's ways in to the PCB netlist writers.
#include "netlist/NetList.h"

#include "netlist/EagleScriptWriter.h"
#include "netlist/PadsNetlistWriter.h"
#include "netlist/ProtelNetlistWriter.h"
#include "netlist/TextNetlistWriter.h"

bool CNetList::WritePcbNetlist(int format, CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    // The writer ForFormat chooses for the number is used at once; its result is this call's
    // result.
    return CPcbNetlistWriter::ForFormat(format)->Write(*this, design, path, error);
}

bool CNetList::WritePadsNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    // Each writer below is made for a single call and given this connectivity, the design, the
    // target path and the error text to fill; its result is passed back as it is.
    return CPadsNetlistWriter().Write(*this, design, path, error);
}

bool CNetList::WriteEagleScript(CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    return CEagleScriptWriter().Write(*this, design, path, error);
}

bool CNetList::WriteProtelNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    return CProtelNetlistWriter().Write(*this, design, path, error);
}

bool CNetList::WriteTextNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    return CTextNetlistWriter().Write(*this, design, path, error);
}
