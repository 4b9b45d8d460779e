// Test main for code that draws on real wx devices; needs a display (Xvfb in CI).
#include "TestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    pelmar::test::IsolatedUserFolders folders;
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    // A toolkit assertion fails the test it happens in: its dialog would wait
    // for an answer until the test's time limit.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE_AT(file.utf8_str(), line)
            << "toolkit assertion \"" << cond.utf8_str() << "\" in " << func.utf8_str() << ": " << msg.utf8_str();
    });
    wxTheApp->CallOnInit();
    const int rc = RUN_ALL_TESTS();
    wxEntryCleanup();
    return rc;
}
