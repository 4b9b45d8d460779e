// The Eagle script: an ADD line per part, nine to a row on a 0.1-inch grid,
// then a SIGNAL command per net that has a pin.
#include "netlist/PcbNetlistWriter.h"

namespace {

// A count of tenths as a decimal number ("0.1", "1.0", "12.3"), whatever
// the locale.
wxString Tenths(int tenths) { return wxString::Format(wxS("%d.%d"), tenths / 10, tenths % 10); }

// A name inside single quotes, a quote in it doubled.
wxString Quoted(const wxString& text)
{
    wxString quoted = text;
    quoted.Replace(wxS("'"), wxS("''"));
    return wxS("'") + quoted + wxS("'");
}

}  // namespace

wxString CEagleScriptWriter::Format(const CPcbDesign& design) const
{
    constexpr int kColumns = 9;
    wxString text;
    int column = 1, row = 1;
    for (const CPcbPart& part : design.parts) {
        text << wxS("ADD ") << Quoted(part.designator) << wxS(' ') << PcbToken(part.package) << wxS(" R0 (")
             << Tenths(column) << wxS(' ') << Tenths(row) << wxS(");\n");
        if (++column > kColumns) {
            column = 1;
            ++row;
        }
    }
    text << wxS("\n\n");
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.empty())
            continue;
        text << wxS("SIGNAL ") << (net.name.empty() ? UnnamedNetName(unnamed++) : PcbToken(net.name)) << wxS('\n');
        for (const CPcbPin& pin : net.pins)
            text << wxS("   ") << PcbToken(pin.designator) << wxS(' ') << PcbToken(pin.number) << wxS('\n');
        text << wxS("   ;\n");
    }
    return text;
}
