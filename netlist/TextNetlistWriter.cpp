// The program's own text netlist: the components with every attribute, then
// each net that has a pin as a list of (designator,pin) pairs.
#include "netlist/TextNetlistWriter.h"

#include "symbols/DrawMethod.h"

void CTextNetlistWriter::Format(const CPcbDesign& design, CPcbText& text) const
{
    text << "; ====+  Net List for " << design.path << "  +====\n\n; ======+ The component list\n\n";
    for (const CPcbPart& part : design.parts) {
        const CDrawMethod* symbol = part.symbol;
        // Field 1 is the value; the attributes follow.
        static const std::vector<CDrawMethodField> none;
        const std::vector<CDrawMethodField>& fields = symbol ? symbol->GetFields() : none;
        text << "COMPONENT '" << part.GetDesignator() << "' = ";
        if (fields.size() > 1)
            text << fields[1].value;
        text << '\n';
        for (std::size_t i = 2; i < fields.size(); ++i)
            text << "\tOPTION '" << fields[i].description << "' = " << fields[i].value << '\n';
    }
    text << "\n\n; ======+ The net list\n\n";
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.empty())
            continue;
        text << "NET  '";
        AppendListedNetName(text, net, false, unnamed);
        text << "' =  ";
        bool first = true;
        for (const CPcbPin& pin : net.pins) {
            if (!first)
                text << ',';
            text << '(' << pin.GetDesignator() << ',' << pin.GetNumber() << ')';
            first = false;
        }
        text << '\n';
    }
}
