// The Eagle script: an ADD line per part, nine to a row on a 0.1-inch grid,
// then a SIGNAL command per net that has a pin.
#include "netlist/EagleScriptWriter.h"

namespace {

// A count of tenths as a decimal number ("0.1", "1.0", "12.3"), whatever
// the locale.
void AppendTenths(CPcbText& text, int tenths)
{
    text.AppendInteger(tenths / 10);
    text << '.';
    text.AppendInteger(tenths % 10);
}

// A name inside single quotes, a quote in it doubled.
void AppendQuoted(CPcbText& text, const wxString& name)
{
    text << '\'';
    if (name.find(wxS('\'')) == wxString::npos) {
        text << name;
    } else {
        wxString quoted = name;
        quoted.Replace(wxS("'"), wxS("''"));
        text << quoted;
    }
    text << '\'';
}

}  // namespace

void CEagleScriptWriter::Format(const CPcbDesign& design, CPcbText& text) const
{
    constexpr int kColumns = 9;
    int column = 1, row = 1;
    for (const CPcbPart& part : design.parts) {
        text << "ADD ";
        AppendQuoted(text, part.GetDesignator());
        text << ' ';
        text.AppendToken(part.GetPackage());
        text << " R0 (";
        AppendTenths(text, column);
        text << ' ';
        AppendTenths(text, row);
        text << ");\n";
        if (++column > kColumns) {
            column = 1;
            ++row;
        }
    }
    text << "\n\n";
    int unnamed = 0;
    for (const CPcbNet& net : design.nets) {
        if (net.pins.empty())
            continue;
        text << "SIGNAL ";
        AppendListedNetName(text, net, true, unnamed);
        text << '\n';
        for (const CPcbPin& pin : net.pins) {
            text << "   ";
            text.AppendToken(pin.GetDesignator());
            text << ' ';
            text.AppendToken(pin.GetNumber());
            text << '\n';
        }
        text << "   ;\n";
    }
}
