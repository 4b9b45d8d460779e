#pragma once
// The PADS-PCB netlist's writer.
#include "netlist/PcbNetlistWriter.h"

class CPadsNetlistWriter : public CPcbNetlistWriter {
public:
    void Format(const CPcbDesign& design, CPcbText& text) const override;
};
