#include "AnalysisSession.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <sys/stat.h>

#include "EditorWindows.h"
#include "app/windows/MainFrame.h"
#include "netlist/SimulatorPlace.h"
#include "netlist/SpiceTestSupport.h"

using namespace netlist_test;

void AnalysisSessionTest::SetUp()
{
    EditorSessionTest::SetUp();
    SetStudyAdviceShown(*m_editor, true);
    OpenExampleCopy(wxS("filter.dsn"), Design());
    ASSERT_NE(Sheet(), nullptr);
    // Two sources at the ends of two equal resistors instead of the filter.
    Sheet()->SelectAll();
    Sheet()->DeleteSelection();
    const short res = Define(*Sheet(), Definition{});
    CDrawMethod* v1 = PlaceSpicePart(*Sheet(), res, 100, 300, "V1", "V", "dc 0");
    CDrawMethod* r1 = PlaceSpicePart(*Sheet(), res, 300, 100, "R1", "R", "1k");
    CDrawMethod* r2 = PlaceSpicePart(*Sheet(), res, 500, 100, "R2", "R", "1k");
    CDrawMethod* v2 = PlaceSpicePart(*Sheet(), res, 700, 300, "V2", "V", "dc 0");
    Wire(*Sheet(), Pins(v1)[0], Pins(r1)[0]);
    Wire(*Sheet(), Pins(r1)[1], Pins(r2)[0]);
    Label(*Sheet(), Pins(r2)[0], "out");
    Wire(*Sheet(), Pins(r2)[1], Pins(v2)[0]);
    Power(*Sheet(), Pins(v1)[1], "0");
    Power(*Sheet(), Pins(v2)[1], "0");
    wxFileName::Mkdir(CSimulatorPlace::BesideProgram().folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The stub records into this test's own folder, so a run a previous
    // test started that ends late cannot pass for this test's run.
    const std::string args = Str(ArgsFile());
    WriteBytes(CSimulatorPlace::BesideProgram().program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + args + ".part'\n"
                                   "mv '" + args + ".part' '" + args + "'\n");
    chmod(CSimulatorPlace::BesideProgram().program.fn_str(), 0755);
    Frame().Raise();
    FlushEvents(200);
}

void AnalysisSessionTest::TearDown()
{
    CloseWithoutSaving();
    {
        wxLogNull quiet;
        wxFileName::Rmdir(CSimulatorPlace::BesideProgram().folder, wxPATH_RMDIR_RECURSIVE);
    }
    EditorSessionTest::TearDown();
}

std::string AnalysisSessionTest::SimulatorArgument()
{
    const wxString args = ArgsFile();
    if (!WaitForCondition([&] { return wxFileExists(args); }, 5000))
        return {};
    std::string text = ReadText(args);
    wxRemoveFile(args);
    return text;
}
