// The PADS-PCB netlist: a part section (designator and package) and a net
// section (each net of two or more pins, its "designator.pin" entries on lines
// of about 127 characters).
#include "netlist/PcbNetlistWriter.h"

wxString CPadsNetlistWriter::Format(const CPcbDesign& design) const
{
    wxString text;
    text.reserve(32 * (design.parts.size() + design.nets.size()) + 64);
    // Board programs read the keywords with single asterisks only.
    text << wxS("*PADS-PCB*\n*PART*\n");
    for (const CPcbPart& part : design.parts) {
        const std::size_t start = text.length();
        AppendPcbToken(text, part.designator);
        const std::size_t length = text.length() - start;
        text.append(length < 8 ? 8 - length : 1, wxS(' '));
        AppendPcbToken(text, part.package);
        text << wxS('\n');
    }
    text << wxS("\n*NET*\n");
    int unnamed = 0;
    wxString entry;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.size() < 2)
            continue;
        text << wxS("*SIGNAL*  ");
        if (net.name.empty())
            text << UnnamedNetName(unnamed++);
        else
            AppendPcbToken(text, net.name);
        text << wxS('\n');
        CPinEntryLine line(text, false);
        for (const CPcbPin& pin : net.pins) {
            entry.clear();
            AppendPcbToken(entry, pin.designator);
            entry << wxS('.');
            AppendPcbToken(entry, pin.number);
            line.Add(entry);
        }
        text << wxS('\n');
    }
    text << wxS("*END*\n");
    return text;
}
