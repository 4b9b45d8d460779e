#pragma once
// The program itself run from a test, as a person starts it from a shell.
#include <string>

#include <wx/string.h>

class TempFolder;

struct ProgramRun {
    int exitCode = -1;
    std::string errors;
    std::string output;
};

// Runs the program with the arguments, at most 90 s (a hang fails the test
// instead of the whole suite), with settings of its own in the folder and the
// environment's assignments (NAME='value' ...) added. The wait keeps serving
// this process's events: an earlier test of the suite may own the clipboard,
// and the program asks the owner for its formats when it starts.
ProgramRun RunProgram(const TempFolder& folder, const std::string& arguments,
                      const std::string& environment = std::string());
// The path in single quotes, for the arguments.
std::string Quoted(const wxString& path);
