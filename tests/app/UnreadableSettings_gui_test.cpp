// The program started over a settings file it cannot read whole (larger than a
// settings file may be) says so, naming the file, and leaves the file as it was,
// though the start writes settings of its own.
#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <string>

#include "objects/design_support.h"
#include "platform/SettingsFile.h"

namespace {

TEST(UnreadableSettings, TheStartSaysSoAndKeepsTheFile)
{
    TempFolder folder;
    const wxString config = folder.File(wxS("config"));
    const wxString settings = config + wxS("/Pelmar/Pelmar/4x12.conf");
    ASSERT_TRUE(wxFileName::Mkdir(config + wxS("/Pelmar/Pelmar"), 0700, wxPATH_MKDIR_FULL));
    std::string large = "Units\tdword\t1\n";
    large.resize(static_cast<std::size_t>(pelmar::SettingsFile::kMaxFileSize) + 4096, '#');
    WriteBytes(settings, large);

    // Run with this process's events going on: while it waits, it may still own the
    // clipboard the new program asks at start (after the clipboard tests).
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env[wxS("PELMAR_CONFIG_DIR")] = config;
    wxArrayString output, errors;
    const wxString command = wxString::Format(wxS("timeout 90 \"%s\" \"--screenshot=%s\""),
                                              wxString::FromUTF8(PELMAR_EXECUTABLE), folder.File(wxS("shot.png")));
    const long status = wxExecute(command, output, errors, wxEXEC_SYNC, &env);
    EXPECT_EQ(status, 0);
    wxString expected = ResourceText(1940);
    expected.Replace(wxS("%s"), settings);
    expected.Replace(wxS("\\n"), wxS("\n"));
    const wxString said = wxJoin(errors, '\n');
    EXPECT_NE(said.find(expected.BeforeFirst('\n')), wxString::npos) << said;
    EXPECT_TRUE(ReadBytes(settings) == large);
}

}  // namespace
