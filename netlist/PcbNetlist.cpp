// What the PCB netlist formats share: the bytes and extension of a format,
// the names of unnamed nets, blank-free tokens.
#include "netlist/PcbNetlist.h"

#include <wx/wxcrt.h>

#include "netlist/PcbNetlistWriter.h"

std::string FormatPcbNetlist(int format, const CPcbDesign& design)
{
    CPcbText text;
    CPcbNetlistWriter::ForFormat(format)->Format(design, text);
    return text.Bytes();
}

wxString GetPcbNetlistExtension(int format) { return CPcbNetlistWriter::ForFormat(format)->GetExtension(); }

wxString UnnamedNetName(int counter)
{
    CPcbText name;
    AppendUnnamedNetName(name, counter);
    return wxString::FromUTF8(name.Bytes());
}

void AppendListedNetName(CPcbText& out, const CPcbNet& net, bool token, int& unnamed)
{
    if (net.IsNamed())
        net.AppendName(out, token);
    else
        AppendUnnamedNetName(out, unnamed++);
}

void AppendUnnamedNetName(CPcbText& out, int counter)
{
    // "N%06d" without the format parser: one per unnamed net.
    if (counter < 0) {
        out << wxString::Format(wxS("N%06d"), counter);
        return;
    }
    out << 'N';
    for (int width = 100000; width > 1 && counter < width; width /= 10)
        out << '0';
    out.AppendInteger(counter);
}

wxString PcbToken(const wxString& text)
{
    wxString token = text;
    for (auto it = token.begin(); it != token.end(); ++it)
        if (wxIsspace(*it))
            *it = wxS('_');
    return token;
}
