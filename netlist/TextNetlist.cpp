// The program's own text netlist: the components with every attribute, then
// each net that has a pin as a list of (designator,pin) pairs.
#include "netlist/PcbNetlistWriter.h"

#include "symbols/DrawMethod.h"

wxString CTextNetlistWriter::Format(const CPcbDesign& design) const
{
    wxString text;
    text << wxS("; ====+  Net List for ") << design.path << wxS("  +====\n\n; ======+ The component list\n\n");
    for (const CPcbPart& part : design.parts) {
        const CDrawMethod* symbol = part.symbol;
        // Field 1 is written as the value; with no symbol or fewer than two fields the value is
        // empty.
        text << wxS("COMPONENT '") << part.designator << wxS("' = ")
             << (symbol && symbol->GetFieldCount() > 1 ? symbol->GetFieldText(1) : wxString()) << wxS('\n');
        // Fields from 2 on become OPTION lines; field 0 is not written.
        for (int i = 2; symbol && i < symbol->GetFieldCount(); ++i)
            text << wxS("\tOPTION '") << symbol->GetFieldDescription(i) << wxS("' = ") << symbol->GetFieldText(i)
                 << wxS('\n');
    }
    text << wxS("\n\n; ======+ The net list\n\n");
    // Advances only for written nets without a name, so pinless nets use no number.
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.empty())
            continue;
        text << wxS("NET  '") << (net.name.empty() ? UnnamedNetName(unnamed++) : net.name) << wxS("' =  ");
        bool first = true;
        for (const CPcbPin& pin : net.pins) {
            if (!first)
                text << wxS(',');
            // Pins are joined with commas and no trailing one, e.g. "NET  'N' =  (R1,1),(C2,2)".
            text << wxS('(') << pin.designator << wxS(',') << pin.number << wxS(')');
            first = false;
        }
        text << wxS('\n');
    }
    return text;
}
