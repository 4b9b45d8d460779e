#include "ProgramRun.h"

#include <wx/clipbrd.h>
#include <wx/utils.h>

#include "objects/design_support.h"

ProgramRun RunProgram(const TempFolder& folder, const std::string& arguments, const std::string& environment)
{
    // The program asks the clipboard's owner what it holds, and this process
    // cannot answer while it waits for the program: it lets go of the
    // clipboard an earlier test may have filled.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    const std::string errors = folder.File(wxS("stderr.txt")).utf8_string();
    const std::string output = folder.File(wxS("stdout.txt")).utf8_string();
    // The program keeps settings of its own: its start (the library folder
    // beside it, the window's place) must not reach this process's settings.
    const std::string settings = folder.File(wxS("settings")).utf8_string();
    const std::string command = environment + " PELMAR_CONFIG_DIR='" + settings + "' XDG_CONFIG_HOME='" + settings +
                                "' timeout 90 '" + std::string(PELMAR_EXECUTABLE) + "' " + arguments + " 2>'" +
                                errors + "' >'" + output + "' </dev/null";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    ProgramRun run;
    run.exitCode = static_cast<int>(wxExecute(argv, wxEXEC_SYNC | wxEXEC_NODISABLE));
    run.errors = ReadBytes(wxString::FromUTF8(errors));
    run.output = ReadBytes(wxString::FromUTF8(output));
    return run;
}

std::string Quoted(const wxString& path) { return "'" + path.utf8_string() + "'"; }
