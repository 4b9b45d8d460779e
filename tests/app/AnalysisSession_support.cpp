/*
 * Builds the fixture's design and reads back the simulator's run. SetUp opens a copy of filter.dsn
 * at Design(), empties its sheet and wires V1, R1, R2 and V2 in a chain. TearDown closes the
 * design before the base fixture tears the session down. SimulatorArgument joins the arguments
 * recorded for the run on Deck().
 */
#include "AnalysisSession.h"

#include "EditorWindows.h"
#include "app/windows/MainFrame.h"
#include "netlist/SpiceTestSupport.h"

using namespace netlist_test;

void AnalysisSessionTest::SetUp()
{
    EditorSessionTest::SetUp();
    SetStudyAdviceShown(*m_editor, true);
    OpenExampleCopy(wxS("filter.dsn"), Design());
    // A failed ASSERT returns from SetUp here, so nothing below is placed on a null sheet.
    ASSERT_NE(Sheet(), nullptr);
    // Two sources at the ends of two equal resistors instead of the filter.
    Sheet()->SelectAll();
    Sheet()->DeleteSelection();
    // One definition serves all four parts placed below.
    const short res = Define(*Sheet(), Definition{});
    CDrawMethod* v1 = PlaceSpicePart(*Sheet(), res, 100, 300, "V1", "V", "dc 0");
    CDrawMethod* r1 = PlaceSpicePart(*Sheet(), res, 300, 100, "R1", "R", "1k");
    CDrawMethod* r2 = PlaceSpicePart(*Sheet(), res, 500, 100, "R2", "R", "1k");
    CDrawMethod* v2 = PlaceSpicePart(*Sheet(), res, 700, 300, "V2", "V", "dc 0");
    Wire(*Sheet(), Pins(v1)[0], Pins(r1)[0]);
    Wire(*Sheet(), Pins(r1)[1], Pins(r2)[0]);
    // The wire above joins R1's second pin to this pin, so "out" names the node between the two
    // resistors.
    Label(*Sheet(), Pins(r2)[0], "out");
    Wire(*Sheet(), Pins(r2)[1], Pins(v2)[0]);
    // Both sources' second pins go to net "0", the SPICE ground node.
    Power(*Sheet(), Pins(v1)[1], "0");
    Power(*Sheet(), Pins(v2)[1], "0");
    Frame().Raise();
    SettleEvents();
}

void AnalysisSessionTest::TearDown()
{
    CloseWithoutSaving();
    EditorSessionTest::TearDown();
}

std::string AnalysisSessionTest::SimulatorArgument()
{
    std::string lines;
    // Each argument ends with a newline: arguments "a" and "b" give "a\nb\n", and no arguments
    // give an empty string.
    for (const wxString& argument : simulator.RunOn(Deck()).arguments)
        lines += Str(argument) + "\n";
    return lines;
}
