// The Protel netlist: a bracketed block per part (designator, package, value)
// and a parenthesised block per net of two or more pins, one
// "designator-pin" entry to a line.
#include "netlist/PcbNetlistWriter.h"

#include "symbols/DrawMethod.h"

wxString CProtelNetlistWriter::Format(const CPcbDesign& design) const
{
    wxString text;
    wxString value;
    for (const CPcbPart& part : design.parts) {
        value.clear();
        if (part.symbol)
            part.symbol->GetName(value);
        text << wxS("[\n") << part.designator << wxS('\n') << part.package << wxS('\n') << value
             << wxS("\n\n\n\n]\n");
    }
    int unnamed = 0;
    wxString entry;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.size() < 2)
            continue;
        text << wxS("(\n") << (net.name.empty() ? UnnamedNetName(unnamed++) : net.name) << wxS('\n');
        CPinEntryLine line(text, true);
        for (const CPcbPin& pin : net.pins) {
            entry.clear();
            entry << pin.designator << wxS('-') << pin.number;
            line.Add(entry);
        }
        text << wxS("\n)\n");
    }
    return text;
}
