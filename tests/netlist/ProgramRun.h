#pragma once
// Running the real programs that read what the writers write (the board
// program, Python's csv module) from the output checks: an argument vector,
// no shell, standard input from a file, standard output and error captured.
#include <string>
#include <vector>

namespace netlist_test {

struct ProgramResult {
    bool started = false;
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs program (looked up on PATH) with args in folder; stdinPath may be empty.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::string& stdinPath = {});
// The program is on PATH.
bool HasProgram(const std::string& program);

}  // namespace netlist_test
