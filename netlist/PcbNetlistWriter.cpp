#include "netlist/PcbNetlistWriter.h"

#include "netlist/NetList.h"
#include "objects/TavrinMultiDoc.h"
#include "platform/AtomicFile.h"

std::unique_ptr<CPcbNetlistWriter> CPcbNetlistWriter::ForFormat(int format)
{
    switch (format) {
    case PCB_FORMAT_PADS:
        return std::make_unique<CPadsNetlistWriter>();
    case PCB_FORMAT_EAGLE:
        return std::make_unique<CEagleScriptWriter>();
    case PCB_FORMAT_PROTEL:
        return std::make_unique<CProtelNetlistWriter>();
    default:
        return std::make_unique<CTextNetlistWriter>();
    }
}

bool CPcbNetlistWriter::Write(CNetList& nets, CTavrinMultiDoc& design, const wxString& path, wxString* error) const
{
    nets.BuildOrReuse(design);
    CPcbText text;
    Format(CollectPcbDesign(nets, design), text);
    return pelmar::WriteFileAtomically(path, text.Bytes(), error);
}

// The connectivity's own names for the writers stay as ways in.

bool CNetList::WritePcbNetlist(int format, CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
    return CPcbNetlistWriter::ForFormat(format)->Write(*this, design, path, error);
}

bool CNetList::WritePadsNetlist(CTavrinMultiDoc& design, const wxString& path, wxString* error)
{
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
