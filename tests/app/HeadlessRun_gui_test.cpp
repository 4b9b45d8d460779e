// The program run without a person at the screen (--screenshot, as the run
// script does under Xvfb): every message goes to standard error with its box
// answered, so the run ends by itself, with its picture, whatever it met.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ProgramRun.h"
#include "objects/design_support.h"
#include "Utf8Text.h"

namespace {

// Dark pixels (menu text) in the strip along the picture's top, where the
// menu bar is: an unpainted bar leaves it the window's plain grey.
int InkAlongTheTop(const wxImage& picture)
{
    int ink = 0;
    for (int y = 2; y < std::min(22, picture.GetHeight()); ++y)
        for (int x = 0; x < std::min(300, picture.GetWidth()); ++x)
            if (picture.GetRed(x, y) < 0x80 && picture.GetGreen(x, y) < 0x80 && picture.GetBlue(x, y) < 0x80)
                ++ink;
    return ink;
}

TEST(HeadlessRun, EndsWithItsPictureWhateverItMet)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    TempFolder folder;
    const wxString damaged = folder.File(wxS("damaged.dsn"));
    WriteBytes(damaged, "<?xml version='1.0'?><Other/>");
    const wxString lonely = folder.File(wxS("opamp.dsn"));  // its sub-design is not beside it
    WriteBytes(lonely, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/opamp.dsn")));
    const struct {
        const char* what;
        wxString design;
        wxString message;  // expected on standard error
    } cases[] = {
        {"an example design", wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn"), wxString()},
        {"a wrong path", folder.File(wxS("none.dsn")), ResourceText(1001)},
        {"a file of another program", damaged, ResourceText(1004)},
        {"a missing sub-design", lonely, wxS("filter.dsn")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString shot = folder.File(wxS("shot.png"));
        if (wxFileName::FileExists(shot))
            wxRemoveFile(shot);
        const ProgramRun run = RunProgram(folder, "--screenshot=" + Quoted(shot) + " " + Quoted(c.design));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.exitCode, 124) << "the run hung";
        if (!c.message.empty()) {
            EXPECT_NE(run.errors.find(c.message.utf8_string()), std::string::npos) << run.errors;
        }
        // The toolkit has nothing to complain of (a window laid out below
        // the size its parts need, say).
        EXPECT_EQ(run.errors.find("-CRITICAL"), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find("Gtk-WARNING"), std::string::npos) << run.errors;
        wxImage picture;
        ASSERT_TRUE(wxFileName::FileExists(shot));
        wxLogNull quiet;  // a failure is the test's to report, not a log window's
        ASSERT_TRUE(picture.LoadFile(shot, wxBITMAP_TYPE_PNG));
        EXPECT_GT(picture.GetWidth(), 400);
        EXPECT_GT(InkAlongTheTop(picture), 30) << "the picture shows no menu bar";
    }
}

// A timed run (--time-first-paint) writes when its sheet was first painted and
// ends by itself; one whose design cannot be opened paints no sheet, says why
// and ends too, reporting no time.
TEST(HeadlessRun, TimedRunReportsItsFirstPaintAndEnds)
{
    TempFolder folder;
    const struct {
        const char* what;
        wxString design;
        bool painted;
    } cases[] = {
        {"an example design", wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn"), true},
        {"a new design", wxString(), true},
        {"a wrong path", folder.File(wxS("none.dsn")), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = RunProgram(folder, "--time-first-paint" + (c.design.empty() ? std::string() : " " + Quoted(c.design)));
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_NE(run.exitCode, 124) << "the run hung";
        const std::string key = "first_paint_ms=";
        const size_t at = run.output.find(key);
        ASSERT_NE(at, std::string::npos) << run.output;
        const double ms = std::atof(run.output.c_str() + at + key.size());
        if (c.painted) {
            EXPECT_GT(ms, 0) << run.output;
            EXPECT_LT(ms, 90000) << run.output;
        } else {
            EXPECT_EQ(ms, -1) << run.output;
            EXPECT_NE(run.errors.find(ResourceText(1001).utf8_string()), std::string::npos) << run.errors;
        }
    }
}

// A design named on the command line opens whatever the locale says of the
// terminal: under LANG=C or LC_ALL=C a Cyrillic name's bytes (UTF-8, as the
// file system holds them) still name the file. One that cannot be opened says
// which file and why.
TEST(HeadlessRun, ADesignNamedOnTheCommandLineOpensUnderEveryLocaleOrSaysWhyNot)
{
    TempFolder folder;
    const wxString cyrillic = folder.File(U("Усилитель мощности.dsn"));
    WriteBytes(cyrillic, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")));
    const wxString missing = folder.File(U("Нет такой.dsn"));
    const struct {
        const char* locale;  // the environment's assignments
        wxString design;
        bool painted;
    } cases[] = {
        {"LC_ALL= LC_CTYPE= LANG=C", cyrillic, true},
        {"LC_ALL=C", cyrillic, true},
        {"LC_ALL=C.UTF-8", cyrillic, true},
        {"LC_ALL=C", missing, false},
        {"LC_ALL=C.UTF-8", missing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.design.utf8_string());
        const ProgramRun run = RunProgram(folder, "--time-first-paint " + Quoted(c.design), c.locale);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string key = "first_paint_ms=";
        const size_t at = run.output.find(key);
        ASSERT_NE(at, std::string::npos) << run.output;
        const double ms = std::atof(run.output.c_str() + at + key.size());
        if (c.painted) {
            EXPECT_GT(ms, 0) << run.errors;
            EXPECT_EQ(run.errors.find(ResourceText(1001).utf8_string()), std::string::npos) << run.errors;
        } else {
            EXPECT_EQ(ms, -1) << run.output;
            // The message names the file and the reason the system gives.
            EXPECT_NE(run.errors.find(ResourceText(1001).utf8_string()), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find(c.design.utf8_string()), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find("No such file or directory"), std::string::npos) << run.errors;
        }
    }
}

// "-p" with a design that cannot be opened says the file was not printed and
// ends with a failure (printing itself needs a printer; the printed pages are
// checked through PDF files in the printing tests).
TEST(HeadlessRun, PrintingADesignThatCannotBeOpenedFails)
{
    TempFolder folder;
    const wxString design = folder.File(wxS("none.dsn"));
    const ProgramRun run = RunProgram(folder, "--screenshot=" + Quoted(folder.File(wxS("x.png"))) + " -p " + Quoted(design));
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.exitCode, 124) << "the run hung";
    wxString expected = ResourceText(1905);
    expected.Replace(wxS("%s"), design);
    EXPECT_NE(run.errors.find(expected.utf8_string()), std::string::npos) << run.errors;
}

// "-p design" where no printer is: the print server configured is not running
// (nor the system bus through which network printers are found). The run
// says there is no printer and that the file was not printed, and ends with a
// failure at once; the toolkit left to find the printer itself waited for the
// server for good.
TEST(HeadlessRun, PrintingWhereNoPrinterIsSaysSoAndFails)
{
    TempFolder folder;
    const wxString design = folder.File(wxS("amplifier.dsn"));
    WriteBytes(design, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")));
    const std::string noServer = "CUPS_SERVER=" + Quoted(folder.File(wxS("cups.sock"))) +
                                 " DBUS_SYSTEM_BUS_ADDRESS='unix:path=" + folder.File(wxS("bus")).utf8_string() + "'";
    const wxLongLong started = wxGetLocalTimeMillis();
    const ProgramRun run =
        RunProgram(folder, "--screenshot=" + Quoted(folder.File(wxS("x.png"))) + " -p " + Quoted(design), noServer);
    EXPECT_NE(run.exitCode, 124) << "the run hung";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_LT((wxGetLocalTimeMillis() - started).ToLong(), 30000) << "the run waited for a printer";
    EXPECT_NE(run.errors.find(ResourceText(4100).utf8_string()), std::string::npos) << run.errors;
    wxString notPrinted = ResourceText(1905);
    notPrinted.Replace(wxS("%s"), design);
    EXPECT_NE(run.errors.find(notPrinted.utf8_string()), std::string::npos) << run.errors;
}

// The desktop entry the program writes as it starts: one naming where the
// program was before (and printing with a form the program refuses) is
// mended, and its Print action, run as the desktop runs it, prints the file
// (here, where no printer is, it says so) instead of refusing its arguments.
TEST(HeadlessRun, TheDesktopEntryNamesTheProgramAndItsPrintActionPrints)
{
    TempFolder folder;
    const wxString design = folder.File(wxS("amplifier.dsn"));
    WriteBytes(design, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn")));
    const wxString data = folder.File(wxS("data"));
    const wxString entryPath = data + wxS("/applications/pelmar-design.desktop");
    ASSERT_TRUE(wxFileName::Mkdir(data + wxS("/applications"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteBytes(entryPath, "[Desktop Entry]\nType=Application\nExec=\"/old/place/pelmar\" %f\nActions=print;\n\n"
                          "[Desktop Action print]\nExec=\"/old/place/pelmar\" /p %f\n");
    const std::string dataHome = "XDG_DATA_HOME=" + Quoted(data);
    const ProgramRun start = RunProgram(folder, "--screenshot=" + Quoted(folder.File(wxS("x.png"))), dataHome);
    ASSERT_EQ(start.exitCode, 0) << start.errors;

    const std::string entry = ReadBytes(entryPath);
    EXPECT_EQ(entry.find("/old/place"), std::string::npos) << entry;
    const std::string program = "Exec=\"" + std::string(PELMAR_EXECUTABLE) + "\" ";
    EXPECT_NE(entry.find("\n" + program + "%f\n"), std::string::npos) << entry;
    const size_t action = entry.find("[Desktop Action print]\n");
    ASSERT_NE(action, std::string::npos) << entry;
    const size_t exec = entry.find("\n" + program, action);
    ASSERT_NE(exec, std::string::npos) << entry;
    const size_t argumentsAt = exec + 1 + program.size();
    std::string arguments = entry.substr(argumentsAt, entry.find('\n', argumentsAt) - argumentsAt);
    const size_t file = arguments.find("%f");
    ASSERT_NE(file, std::string::npos) << arguments;
    arguments.replace(file, 2, Quoted(design));

    const std::string noServer = dataHome + " CUPS_SERVER=" + Quoted(folder.File(wxS("cups.sock"))) +
                                 " DBUS_SYSTEM_BUS_ADDRESS='unix:path=" + folder.File(wxS("bus")).utf8_string() + "'";
    const ProgramRun print =
        RunProgram(folder, "--screenshot=" + Quoted(folder.File(wxS("x.png"))) + " " + arguments, noServer);
    EXPECT_NE(print.exitCode, 124) << "the run hung";
    EXPECT_NE(print.errors.find(ResourceText(4100).utf8_string()), std::string::npos) << print.errors;
    wxString notPrinted = ResourceText(1905);
    notPrinted.Replace(wxS("%s"), design);
    EXPECT_NE(print.errors.find(notPrinted.utf8_string()), std::string::npos) << print.errors;
}

}  // namespace
