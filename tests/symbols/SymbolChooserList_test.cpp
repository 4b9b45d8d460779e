// What the chooser bar shows: recent names, libraries with their matching
// names, the chosen name, and names whose library or element went away.
#include <gtest/gtest.h>

#include "symbols/LibraryTestSupport.h"
#include "symbols/OpenLibraries.h"
#include "symbols/SymbolChooserList.h"

using namespace library_test;

namespace {

class SymbolChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Opens two in-memory libraries; each group label is the last part of its library's path,
        // so b shows as TTL. TearDown releases them after every test.
        a = static_cast<CMemoryLibraryStore*>(AddOpenLibrary(std::make_unique<CMemoryLibraryStore>()));
        a->Open(wxS("/libs/A"));
        b = static_cast<CMemoryLibraryStore*>(AddOpenLibrary(std::make_unique<CMemoryLibraryStore>()));
        b->Open(wxS("C:\\old\\TTL"));
        // Library A gets one element carrying two names, and the test expects its label A (2), so
        // a label counts names, not elements.
        a->AddElement(Element({Name("R", "Resistor"), Name("RN", "Network")}), BytesOf(kPinAndRectDrawing));
        b->AddElement(Element({Name("7400", "Quad NAND")}), BytesOf(kPinAndRectDrawing));
        b->AddElement(Element({Name("74LS00", "Quad nand, low power")}), BytesOf(kPinAndRectDrawing));
        b->AddElement(Element({Name("7404", "Hex inverter")}), BytesOf(kPinAndRectDrawing));
    }
    void TearDown() override { DeleteOpenLibraries(); }

    // Turns names into the lines the list shows, name then " - " then description; an empty
    // description leaves the trailing separator, as in "N20 - ".
    static std::vector<wxString> Lines(const std::vector<CLibraryStoreName*>& names)
    {
        std::vector<wxString> lines;
        for (const CLibraryStoreName* name : names)
            lines.push_back(CSymbolChooserList::LineText(*name));
        return lines;
    }
    // Finds the element that holds the name, then the entry with exactly that name among its
    // names; nullptr if the element has no such entry.
    CLibraryStoreName* NameIn(CMemoryLibraryStore* store, const char* name)
    {
        CLibraryStoreNameSet* element = store->FindNameSetByName(wxString::FromUTF8(name));
        for (int i = 0; i < element->GetCount(); ++i)
            if (element->GetEntry(i)->m_name == wxString::FromUTF8(name))
                return element->GetEntry(i);
        return nullptr;
    }

    CMemoryLibraryStore* a = nullptr;
    CMemoryLibraryStore* b = nullptr;
    CSymbolChooserList list;
};

TEST_F(SymbolChooser, GroupsMatchingNamesPerLibrarySortedByTheirLines)
{
    list.Rebuild();
    ASSERT_EQ(list.GetGroups().size(), 2u);
    EXPECT_EQ(list.GetGroups()[0].label, wxS("A (2)"));
    EXPECT_EQ(list.GetGroups()[1].label, wxS("TTL (3)"));
    // Sorting is by line text: "7404 ..." comes before "74LS00 ..." because '0' sorts before 'L'.
    EXPECT_EQ(Lines(list.GetGroups()[1].names),
              (std::vector<wxString>{wxS("7400 - Quad NAND"), wxS("7404 - Hex inverter"),
                                     wxS("74LS00 - Quad nand, low power")}));
    EXPECT_TRUE(list.GetRecentMatches().empty());
    // Five shown lines: two names from A plus three from TTL, and no recent ones yet.
    EXPECT_EQ(list.GetShownCount(), 5u);

    // The filter matches names and descriptions without regard to case; a
    // library without matches is left out.
    list.SetFilter(wxS("NaNd"));
    // "NaNd" matches "Quad NAND" and "Quad nand, low power" but not "Hex inverter", so TTL (2); A
    // has no match and gets no group.
    list.Rebuild();
    ASSERT_EQ(list.GetGroups().size(), 1u);
    EXPECT_EQ(list.GetGroups()[0].label, wxS("TTL (2)"));
    list.SetFilter(wxS("nothing like it"));
    list.Rebuild();
    EXPECT_TRUE(list.GetGroups().empty());
    EXPECT_EQ(list.GetShownCount(), 0u);
}

TEST_F(SymbolChooser, RecentNamesKeepTwentyMostRecentFirstAndDoNotMove)
{
    for (int i = 0; i < 21; ++i)
        a->AddElement(Element({Name(("N" + std::to_string(i)).c_str(), "")}), BytesOf(kPinAndRectDrawing));
    // Twenty-one names go in but only twenty are kept, so N0 drops out: N20 is first, N1 last, and
    // N10 sits at index 20 - 10 = 10.
    for (int i = 0; i < 21; ++i) {
        list.Choose(NameIn(a, ("N" + std::to_string(i)).c_str()));
        list.AddRecent();
    }
    list.Choose(NameIn(a, "N10"));
    list.AddRecent();  // already there: keeps its place
    list.Rebuild();
    const std::vector<wxString> lines = Lines(list.GetRecentMatches());
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines.front(), wxS("N20 - "));
    EXPECT_EQ(lines[10], wxS("N10 - "));
    EXPECT_EQ(lines.back(), wxS("N1 - "));

    // Among the kept names only N20 and N2 contain "n2"; the order stays most recent first.
    list.SetFilter(wxS("n2"));
    list.Rebuild();
    EXPECT_EQ(Lines(list.GetRecentMatches()), (std::vector<wxString>{wxS("N20 - "), wxS("N2 - ")}));
}

TEST_F(SymbolChooser, NamesWhoseElementOrLibraryWentAwayAreDroppedNeverFollowed)
{
    list.Choose(NameIn(b, "7404"));
    list.AddRecent();
    list.Choose(NameIn(a, "RN"));
    list.AddRecent();
    list.Rebuild();
    EXPECT_EQ(list.GetRecentMatches().size(), 2u);
    ASSERT_NE(list.GetChosen(), nullptr);
    EXPECT_EQ(list.GetChosen()->m_name, wxS("RN"));

    // The element rebuilt under the same id keeps its references good; a
    // renamed name or a removed element does not.
    CLibraryStoreNameSet renamed = *a->FindNameSetByName(wxS("R"));
    renamed.GetEntry(1)->m_name = wxS("RN2");
    a->AddElement(renamed, BytesOf(kPinAndRectDrawing));
    // The chosen name is cleared as soon as its element is replaced, with no Rebuild; the stale
    // recent entry goes only at the next Rebuild.
    EXPECT_EQ(list.GetChosen(), nullptr);
    list.Rebuild();
    EXPECT_EQ(Lines(list.GetRecentMatches()), (std::vector<wxString>{wxS("7404 - Hex inverter")}));

    // The library leaves the list: its names go from the recent list too.
    RemoveOpenLibrary(b);
    list.Rebuild();
    EXPECT_TRUE(list.GetRecentMatches().empty());
    ASSERT_EQ(list.GetGroups().size(), 1u);
    // The recent count is zero as well as the shown matches, so the dropped names are removed from
    // the list and not just hidden.
    EXPECT_EQ(list.GetRecentCount(), 0u);
}

TEST(SymbolChooserLabels, LibraryLabelIsThePathsLastPart)
{
    // Both '/' and '\\' separate path parts; a path with no separator is used whole.
    EXPECT_EQ(CSymbolChooserList::LibraryLabel(wxS("/home/u/libs/TTL"), 12), wxS("TTL (12)"));
    EXPECT_EQ(CSymbolChooserList::LibraryLabel(wxS("C:\\libs\\CMOS"), 1), wxS("CMOS (1)"));
    EXPECT_EQ(CSymbolChooserList::LibraryLabel(wxS("plain"), 0), wxS("plain (0)"));
}

}  // namespace
