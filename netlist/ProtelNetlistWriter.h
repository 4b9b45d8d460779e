#pragma once
// The Protel netlist's writer.
#include "netlist/PcbNetlistWriter.h"

class CProtelNetlistWriter : public CPcbNetlistWriter {
public:
    void Format(const CPcbDesign& design, CPcbText& text) const override;
};
