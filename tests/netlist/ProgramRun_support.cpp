/*
 * Starts a program found on PATH with posix_spawnp and waits for it to end. Its standard input
 * comes from a given file, or /dev/null if none is given, and its standard output and error both
 * go to program-output.log in the working folder. The result's output is that log read back after
 * the wait. HasProgram walks the ':'-separated PATH entries looking for an executable file of that
 * name. Each RunProgram call truncates the log, so it holds only the latest run in that folder.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace netlist_test {

bool HasProgram(const std::string& program)
{
    const char* path = std::getenv("PATH");
    // With PATH unset the stream is empty, so no folder is tried and the answer is false; empty
    // entries are skipped rather than read as the current folder.
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         const std::string& stdinPath)
{
    ProgramResult result;
    const std::string log = folder + "/program-output.log";
    std::vector<char*> argv;
    // The posix API takes char*, but the strings are only read. They outlive the spawn because
    // args and program stay alive for the whole call.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in order: 0 and 1 are opened first, then 2 is duplicated from 1. That is
    // why error lands in the same log, and swapping the steps would leave 2 unset.
    posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The chdir runs last, so the log and the stdin path are opened relative to the caller's
    // folder, while the program itself runs in folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    result.started = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!result.started)
        return result;
    int status = 0;
    // Retries until waitpid succeeds, for instance after a signal interrupts it, so status is
    // always the child's.
    while (waitpid(pid, &status, 0) < 0) {
    }
    // A child ended by a signal reports -1, the same code as one that never started.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(log, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    return result;
}

}  // namespace netlist_test
