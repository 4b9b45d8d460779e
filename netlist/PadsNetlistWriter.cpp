// The PADS-PCB netlist: a part section (designator and package) and a net
// section (each net of two or more pins, its "designator.pin" entries on lines
// of about 127 characters).
#include "netlist/PadsNetlistWriter.h"

void CPadsNetlistWriter::Format(const CPcbDesign& design, CPcbText& text) const
{
    text.Reserve(text.Size() + 24 * design.parts.size() + 12 * design.pins.size() + 24 * design.nets.size() + 64);
    // Board programs read the keywords with single asterisks only.
    text << "*PADS-PCB*\n*PART*\n";
    for (const CPcbPart& part : design.parts) {
        const std::size_t length = part.GetDesignator().length();
        text.AppendToken(part.GetDesignator());
        text.AppendRepeated(' ', length < 8 ? 8 - length : 1);
        text.AppendToken(part.GetPackage());
        text << '\n';
    }
    text << "\n*NET*\n";
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.size() < 2)
            continue;
        text << "*SIGNAL*  ";
        AppendListedNetName(text, net, true, unnamed);
        text << '\n';
        CPinEntryLine line(text, false);
        for (const CPcbPin& pin : net.pins) {
            const wxString& designator = pin.GetDesignator();
            const wxString& number = pin.GetNumber();
            line.Start(designator.length() + 1 + number.length());
            text.AppendToken(designator);
            text << '.';
            text.AppendToken(number);
        }
        text << '\n';
    }
    text << "*END*\n";
}
