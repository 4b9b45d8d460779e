// The Protel netlist: a bracketed block per part (designator, package, value)
// and a parenthesised block per net of two or more pins, one
// "designator-pin" entry to a line.
#include "netlist/ProtelNetlistWriter.h"

#include "symbols/DrawMethod.h"

void CProtelNetlistWriter::Format(const CPcbDesign& design, CPcbText& text) const
{
    wxString value;
    for (const CPcbPart& part : design.parts) {
        value.clear();
        if (part.symbol)
            part.symbol->GetName(value);
        text << "[\n" << part.GetDesignator() << '\n' << part.GetPackage() << '\n' << value << "\n\n\n\n]\n";
    }
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.size() < 2)
            continue;
        text << "(\n";
        AppendListedNetName(text, net, false, unnamed);
        text << '\n';
        CPinEntryLine line(text, true);
        for (const CPcbPin& pin : net.pins) {
            line.Start(pin.GetDesignator().length() + 1 + pin.GetNumber().length());
            text << pin.GetDesignator() << '-' << pin.GetNumber();
        }
        text << "\n)\n";
    }
}
