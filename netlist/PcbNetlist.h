#pragma once
// Netlists for printed-circuit-board programs: the parts and nets of a whole
// design, sub-designs included, written as a PADS-PCB netlist, an Eagle
// script, a Protel netlist or the program's own text netlist.
//
// The parts and nets are first gathered from a built CNetList into a plain
// list (CPcbDesign) that refers to the build's texts instead of copying them,
// then each format writes that list as UTF-8 text (CPcbText); the file is
// written in one piece (replaced atomically). Nothing here shows a message: a
// file that cannot be written is a false result for the command.
//
// Board programs see one net per supply: power nets of equal name are joined
// across sub-design instances (the SPICE deck joins them by name too), and
// such a net carries the supply's own name (before any label). Other nets
// are named by the alias of their first named node. Pins of hierarchical symbols are
// no board pins and are left out; a pin listed twice in a net (a package's
// hidden power pins, met on each sheet that holds one of its parts) is
// listed once.
#include <wx/string.h>

#include <string>

#include "netlist/PcbDesign.h"
#include "netlist/PcbText.h"
#include "netlist/PinEntryLine.h"

// The format index the dialog stores; any other index writes the text netlist.
enum PcbNetlistFormat : int {
    PCB_FORMAT_PADS = 0,
    PCB_FORMAT_EAGLE = 1,
    PCB_FORMAT_PROTEL = 2,
    PCB_FORMAT_TEXT = 3,
};

// The bytes of one format (PcbNetlistFormat; another index: the text
// netlist), as its writer (netlist/PcbNetlistWriter.h) formats them.
std::string FormatPcbNetlist(int format, const CPcbDesign& design);

// The file extension of a format: ".scr" for the Eagle script, ".net" else.
wxString GetPcbNetlistExtension(int format);

// The name of an unnamed net: "N%06d" with the count of unnamed nets before it.
wxString UnnamedNetName(int counter);
void AppendUnnamedNetName(CPcbText& out, int counter);
// A net's name as a writer lists it: its own (as a token or as it is), or for
// an unnamed net the next unnamed name; unnamed counts those written so far.
void AppendListedNetName(CPcbText& out, const CPcbNet& net, bool token, int& unnamed);

// A name as one blank-free token for the formats that split on blanks:
// every white-space character becomes "_".
wxString PcbToken(const wxString& text);

// Writing a file: the writers (netlist/PcbNetlistWriter.h, one header per
// format).
