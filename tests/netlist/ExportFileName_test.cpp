// The file names the export dialogs propose and change with the format.
#include <gtest/gtest.h>

#include "netlist/ExportFileName.h"
#include "netlist/NetlistTestSupport.h"

namespace {

using netlist_test::Str;

// An empty design name proposes "output" plus the extension. Otherwise only the last extension is
// swapped, and a dot before the last "\" or "/" does not count, so "/home/me.old/amp" gains
// ".net".
TEST(ExportFileName, ProposalsFollowTheDesignsName)
{
    const struct {
        const char* design;
        const char* ext;
        const char* proposed;
    } cases[] = {
        {"", ".net", "output.net"},
        {"", ".txt", "output.txt"},
        {"D:\\work\\amp.dsn", ".net", "D:\\work\\amp.net"},
        {"/home/me/amp.dsn", ".scr", "/home/me/amp.scr"},
        {"/home/me/amp.v2.dsn", ".txt", "/home/me/amp.v2.txt"},
        // A "." in a folder name is no extension.
        {"/home/me.old/amp", ".net", "/home/me.old/amp.net"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(ProposeExportName(wxString::FromUTF8(c.design), wxString::FromUTF8(c.ext))), c.proposed)
            << c.design;
}

// The two functions differ only when a name has two extensions. ChangeNetlistExtension drops both
// ("amp.net.xml" with ".scr" gives "amp.scr"), while ChangeExportExtension swaps only the last
// ("amp.net.scr"). Both leave a name without an extension unchanged.
TEST(ExportFileName, TheExtensionFollowsTheFormat)
{
    const struct {
        const char* path;
        const char* ext;
        const char* netlist;  // ChangeNetlistExtension
        const char* plain;    // ChangeExportExtension
    } cases[] = {
        {"D:\\work\\amp.net", ".scr", "D:\\work\\amp.scr", "D:\\work\\amp.scr"},
        {"amp.scr", ".net", "amp.net", "amp.net"},
        {"amp.net.xml", ".net", "amp.net", "amp.net.net"},
        {"amp.net.xml", ".scr", "amp.scr", "amp.net.scr"},
        {".net.x", ".scr", ".scr", ".net.scr"},
        {"amp", ".scr", "amp", "amp"},
        {"/a.b/amp", ".csv", "/a.b/amp", "/a.b/amp"},
        {"list.txt", ".csv", "list.csv", "list.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(ChangeNetlistExtension(wxString::FromUTF8(c.path), wxString::FromUTF8(c.ext))), c.netlist)
            << c.path;
        // Both checks run for every case, and each failure is tagged with the input path.
        EXPECT_EQ(Str(ChangeExportExtension(wxString::FromUTF8(c.path), wxString::FromUTF8(c.ext))), c.plain) << c.path;
    }
}

}  // namespace
