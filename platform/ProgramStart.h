#pragma once
// Starting another program: by an argument vector (never through a shell),
// in a given working directory, without waiting for it. The child is reaped
// in the background so it leaves no zombie behind.
#include <wx/string.h>

#include <vector>

namespace pelmar {

enum class ProgramStart {
    Started,
    Missing,   // no such file
    Unusable,  // there, but it cannot be run (not executable, not a program)
};

ProgramStart StartDetachedProgram(const wxString& program, const std::vector<wxString>& arguments,
                                  const wxString& workingDirectory);

}  // namespace pelmar
