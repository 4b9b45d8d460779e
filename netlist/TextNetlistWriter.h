#pragma once
// The program's own text netlist's writer.
#include "netlist/PcbNetlistWriter.h"

class CTextNetlistWriter : public CPcbNetlistWriter {
public:
    void Format(const CPcbDesign& design, CPcbText& text) const override;
};
