/*
 * Starts a program file directly through posix_spawn and returns at once. The argument vector's
 * first entry is the path itself. The path is checked beforehand, so a missing file and a
 * non-executable one are told apart. A spawn failure with ENOENT also counts as missing.
 */
#include "platform/ProgramStart.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

extern char** environ;

namespace pelmar {

ProgramStart StartDetachedProgram(const wxString& program, const std::vector<wxString>& arguments,
                                  const wxString& workingDirectory)
{
    const std::string path(program.fn_str());
    struct stat info {};
    // Directories, devices and other non-regular files count as missing, not as unusable.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return ProgramStart::Missing;
    if (::access(path.c_str(), X_OK) != 0)
        return ProgramStart::Unusable;

    std::vector<std::string> args;
    args.push_back(path);
    for (const wxString& argument : arguments)
        args.emplace_back(argument.fn_str());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ProgramStart::Unusable;
    const std::string folder(workingDirectory.fn_str());
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Descriptor 0 of the child reads /dev/null, so the child never waits on this program's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return failed == ENOENT ? ProgramStart::Missing : ProgramStart::Unusable;
    // A detached thread waits on the child so it is reaped. It retries only while a signal
    // interrupts waitpid, and the exit status is dropped.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return ProgramStart::Started;
}

}  // namespace pelmar
