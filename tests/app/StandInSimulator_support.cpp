/*
 * Writes a shell script at the program path given by CSimulatorPlace::BesideProgram; each run
 * records its working folder and arguments in "<deck>.run" and, when made with Ends::WhenLetGo,
 * waits for a let-go file before noting in "<deck>.ended" how it ended. Tests call RunOn to wait
 * for and consume a record, LetGo to release waiting runs and EndedWhenLetGo to read the ending.
 * The destructor lets go, expects Running to reach zero within five seconds and then removes the
 * whole folder.
 */
#include "StandInSimulator.h"

#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "EditorWindows.h"
#include "netlist/SimulatorPlace.h"
#include "objects/design_support.h"

namespace {

// A file of /proc, whole.
std::string ProcessFile(const std::string& path)
{
    // Binary mode keeps the NUL separators of cmdline; a file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record is written under another name and renamed, so that whoever
// sees it sees it whole; the run's end is noted beside it when it stays.
const char* const kRecord = "{ pwd; printf '%s\\n' \"$@\"; } > \"$1.run.part\" && mv \"$1.run.part\" \"$1.run\"\n";

}  // namespace

StandInSimulator::StandInSimulator(Ends ends)
{
    const CSimulatorPlace place = CSimulatorPlace::BesideProgram();
    wxFileName::Mkdir(place.folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    m_letGo = place.folder + wxS("/let-go");
    // The test processes of one build share the place beside the program:
    // a run another process started does nothing.
    std::string script = "#!/bin/sh\n[ \"$PPID\" = " + std::to_string(getpid()) + " ] || exit 0\n" + kRecord;
    if (ends == Ends::WhenLetGo) {
        const std::string letGo(m_letGo.fn_str());
        // Polls every 0.1 s at most 600 times, about a minute, and writes gave-up when the file
        // never appears.
        script += "n=0\n"
                  "while [ ! -e '" + letGo + "' ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done\n"
                  "if [ -e '" + letGo + "' ]; then echo let-go > \"$1.ended\"; else echo gave-up > \"$1.ended\"; fi\n";
    }
    WriteBytes(place.program, script);
    // The mode makes the script executable, so it can be started directly.
    chmod(place.program.fn_str(), 0755);
}

StandInSimulator::~StandInSimulator()
{
    LetGo();
    EXPECT_TRUE(WaitForCondition([] { return Running() == 0; }, 5000)) << "a stand-in simulator outlived its test";
    wxLogNull quiet;  // what a test did not make is not there to remove
    wxFileName::Rmdir(CSimulatorPlace::BesideProgram().folder, wxPATH_RMDIR_RECURSIVE);
}

int StandInSimulator::Running()
{
    const std::string program(CSimulatorPlace::BesideProgram().program.fn_str());
    const std::string self = std::to_string(getpid());
    int running = 0;
    DIR* processes = opendir("/proc");
    if (!processes)
        return 0;
    while (const dirent* entry = readdir(processes)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        const std::string base = std::string("/proc/") + entry->d_name;
        // "pid (name) state ppid ...": the name may hold anything but ends at the last ')'.
        const std::string stat = ProcessFile(base + "/stat");
        const std::size_t name = stat.rfind(')');
        if (name == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(name + 1));
        std::string state, parent;
        fields >> state >> parent;
        // Only this process's children count, and zombies are skipped because they have already
        // exited.
        if (parent != self || state == "Z")
            continue;
        const std::string command = ProcessFile(base + "/cmdline");
        std::size_t from = 0;
        bool isStandIn = false;
        // cmdline holds NUL-separated arguments, and any one of them equal to the script path
        // counts: "/bin/sh\0<program>\0deck\0" matches at its second argument.
        while (from < command.size() && !isStandIn) {
            const std::size_t end = command.find('\0', from);
            isStandIn = command.compare(from, end == std::string::npos ? std::string::npos : end - from, program) == 0;
            from = end == std::string::npos ? command.size() : end + 1;
        }
        running += isStandIn;
    }
    closedir(processes);
    return running;
}

wxString StandInSimulator::RecordOf(const wxString& deck) { return deck + wxS(".run"); }

bool StandInSimulator::Recorded(const wxString& deck) { return wxFileExists(RecordOf(deck)); }

StandInSimulator::Run StandInSimulator::RunOn(const wxString& deck)
{
    Run run;
    const wxString record = RecordOf(deck);
    if (!WaitForCondition([&] { return wxFileExists(record); }, 5000)) {
        ADD_FAILURE() << "no run of the simulator on " << deck.utf8_string();
        return run;
    }
    // wxTOKEN_RET_EMPTY keeps empty arguments; because the record ends in a newline, only the
    // final empty token is dropped, so "dir\na\n\nb\n" yields folder "dir" and arguments "a", ""
    // and "b".
    wxStringTokenizer lines(wxString::FromUTF8(ReadBytes(record)), wxS("\n"), wxTOKEN_RET_EMPTY);
    // The record is removed so that a later RunOn on the same deck waits for a new run.
    wxRemoveFile(record);
    run.recorded = true;
    run.folder = lines.GetNextToken();
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (!line.empty() || lines.HasMoreTokens())
            run.arguments.push_back(line);
    }
    return run;
}

void StandInSimulator::LetGo()
{
    // Writes the file at most once, and only while its folder still exists.
    if (!wxFileExists(m_letGo) && wxDirExists(wxFileName(m_letGo).GetPath()))
        WriteBytes(m_letGo, "");
}

bool StandInSimulator::EndedWhenLetGo(const wxString& deck)
{
    const wxString ended = deck + wxS(".ended");
    // The content must match exactly what the script's echo writes, newline included.
    return wxFileExists(ended) && ReadBytes(ended) == "let-go\n";
}
