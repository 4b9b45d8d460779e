/*
 * Maps a format index to its writer and runs the shared write: the nets are built or reused,
 * gathered into a CPcbDesign, formatted as UTF-8 text and written to path in one call.
 */
#include "netlist/PcbNetlistWriter.h"

#include "netlist/EagleScriptWriter.h"
#include "netlist/PadsNetlistWriter.h"
#include "netlist/ProtelNetlistWriter.h"
#include "netlist/TextNetlistWriter.h"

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
    // Any unlisted index, negative ones too, falls back to the text netlist, so no index yields a
    // null writer.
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
