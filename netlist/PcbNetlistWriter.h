#pragma once
// What the writers of the PCB netlists share (each format's writer is in a
// header of its own): each asks for the design's nets (CNetList, the build
// kept with the design when it is unchanged), gathers the parts and nets
// (CollectPcbDesign), formats them and writes the file in one piece. The
// connectivity knows nothing of them.
#include "netlist/PcbNetlist.h"

#include <wx/string.h>

#include <memory>

class CNetList;
class CTavrinMultiDoc;

class CPcbNetlistWriter {
public:
    virtual ~CPcbNetlistWriter() = default;

    // The writer of a format index (PcbNetlistFormat); any other index gives
    // the text netlist's.
    static std::unique_ptr<CPcbNetlistWriter> ForFormat(int format);

    // Adds the file's text to text.
    virtual void Format(const CPcbDesign& design, CPcbText& text) const = 0;
    // The file extension: ".net" (".scr" for the Eagle script).
    virtual wxString GetExtension() const { return wxS(".net"); }

    // The design's nets through nets (its report says what the build met),
    // then the file at path, replaced atomically. False when the file could
    // not be written (error: why).
    bool Write(CNetList& nets, CTavrinMultiDoc& design, const wxString& path, wxString* error = nullptr) const;
};
