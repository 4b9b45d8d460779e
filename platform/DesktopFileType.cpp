#include "platform/DesktopFileType.h"

#include "platform/AtomicFile.h"
#include "platform/StringTable.h"

#include <wx/arrstr.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace {

wxString DataHome()
{
    const char* v = std::getenv("XDG_DATA_HOME");
    if (v && *v == '/')
        return wxString::FromUTF8(v);
    const char* home = std::getenv("HOME");
    return home && *home ? wxString::FromUTF8(home) + "/.local/share" : wxString();
}

// "Pelmar design" -> "pelmar-design": a name fit for file and MIME type names.
wxString Slug(const wxString& text)
{
    wxString slug;
    for (wxUniChar c : text.Lower()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain)
            slug += c;
        else if (!slug.empty() && !slug.EndsWith("-"))
            slug += '-';
    }
    while (slug.EndsWith("-"))
        slug.RemoveLast();
    return slug.empty() ? wxString("pelmar") : slug;
}

wxString XmlEscape(const wxString& text)
{
    wxString out;
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// One argument of a desktop entry's Exec key: quoted, with the characters the
// launcher treats specially escaped, then written as a desktop-file string
// (where a backslash is itself escaped).
wxString ExecArgument(const wxString& arg)
{
    wxString quoted = "\"";
    for (wxUniChar c : arg) {
        switch (c.GetValue()) {
        case '"':
        case '`':
        case '$':
        case '\\': quoted += '\\'; quoted += c; break;
        case '%': quoted += "%%"; break;
        case '\n':
        case '\r':
        case '\t': quoted += ' '; break;
        default: quoted += c; break;
        }
    }
    quoted += "\"";
    quoted.Replace("\\", "\\\\");
    return quoted;
}

// A value of a desktop entry key: no line breaks, backslashes escaped.
wxString DesktopValue(const wxString& text)
{
    wxString out = text;
    out.Replace("\\", "\\\\");
    out.Replace("\n", " ");
    out.Replace("\r", " ");
    return out;
}

// Writes the file when it is missing, or when it lacks one of the lines that
// must stand in it (the program's path in the entry's commands: a program
// moved or installed anew mends an entry that names where it was before).
// A file that holds them all is left alone, with whatever the user changed.
bool WriteUnlessCurrent(const wxString& path, const wxString& text, const wxArrayString& required, bool* written)
{
    *written = false;
    wxLogNull quiet;
    if (wxFileName::FileExists(path)) {
        wxString current;
        wxFFile file(path, "rb");
        if (!file.IsOpened() || !file.ReadAll(&current, wxConvUTF8))
            current.clear();
        const wxArrayString lines = wxSplit(current, '\n', '\0');
        bool holdsAll = !current.empty();
        for (const wxString& line : required)
            holdsAll = holdsAll && lines.Index(line) != wxNOT_FOUND;
        if (holdsAll)
            return true;
    }
    const wxFileName name(path);
    if (!name.DirExists() && !wxFileName::Mkdir(name.GetPath(), 0755, wxPATH_MKDIR_FULL))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    *written = pelmar::WriteFileAtomically(path, std::string_view(utf8.data(), utf8.length()));
    return *written;
}

// Runs a desktop database tool on a folder when it is installed; output and
// failures are dropped, the desktop catches up at the next login anyway.
void RunQuietly(const char* tool, const wxString& folder)
{
    const wxCharBuffer arg = folder.fn_str();
    if (!arg.data())
        return;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(tool), const_cast<char*>(arg.data()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, tool, &actions, nullptr, argv, environ) == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

bool RegisterFileType(const wxString& extension, const wxString& typeName, const wxString& commandProgram)
{
    const wxString dataHome = DataHome();
    if (dataHome.empty() || extension.empty() || commandProgram.empty())
        return false;
    const wxString slug = Slug(typeName);
    const wxString mimeType = "application/x-" + slug;
    wxString glob = extension;
    if (glob.StartsWith("."))
        glob = "*" + glob;
    else if (!glob.StartsWith("*"))
        glob = "*." + glob;

    const wxString mimeXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" + XmlEscape(mimeType) + "\">\n"
        "    <comment>" + XmlEscape(typeName) + "</comment>\n"
        "    <glob pattern=\"" + XmlEscape(glob) + "\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";

    wxString appName = wxFileName(commandProgram).GetName();
    if (appName.empty())
        appName = typeName;
    appName = appName.Left(1).Upper() + appName.Mid(1);
    const wxString program = ExecArgument(commandProgram);
    // The program takes its switches in the toolkit's form, "-p"; the
    // desktop substitutes the file for %f.
    const wxString openExec = "Exec=" + program + " %f";
    const wxString printExec = "Exec=" + program + " -p %f";
    const wxString desktop =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=" + DesktopValue(appName) + "\n"
        "Comment=" + DesktopValue(typeName) + "\n"
        + openExec + "\n"
        "MimeType=" + mimeType + ";\n"
        "Terminal=false\n"
        "Actions=print;\n"
        "\n"
        "[Desktop Action print]\n"
        "Name=" + pelmar::LoadResourceString(2771) + "\n"
        + printExec + "\n";

    const wxString mimeFolder = dataHome + "/mime";
    const wxString appsFolder = dataHome + "/applications";
    bool mimeWritten = false;
    bool desktopWritten = false;
    wxArrayString commands;
    commands.Add(openExec);
    commands.Add(printExec);
    const bool mimeOk =
        WriteUnlessCurrent(mimeFolder + "/packages/" + slug + ".xml", mimeXml, wxArrayString(), &mimeWritten);
    const bool desktopOk = WriteUnlessCurrent(appsFolder + "/" + slug + ".desktop", desktop, commands, &desktopWritten);
    if (mimeWritten)
        RunQuietly("update-mime-database", mimeFolder);
    if (desktopWritten)
        RunQuietly("update-desktop-database", appsFolder);
    return mimeOk && desktopOk;
}
