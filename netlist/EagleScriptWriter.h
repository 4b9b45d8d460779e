/*
 * Writes the design as an Eagle script, offered under the ".scr" extension.
 */
#pragma once
// The Eagle script's writer.
#include "netlist/PcbNetlistWriter.h"

class CEagleScriptWriter : public CPcbNetlistWriter {
public:
    void Format(const CPcbDesign& design, CPcbText& text) const override;
    wxString GetExtension() const override { return wxS(".scr"); }
};
