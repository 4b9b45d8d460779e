// Where the program's outputs go: a deck, check report, netlist, parts list,
// picture, exported selection, saved copy or backup never replaces a file the
// program reads or holds open (the design it is made from, the sub-designs it
// reads, another open design, an open library), under any name the user gives it or the design's
// own name gives it; and a name typed without an extension takes the one of
// the file type chosen, with the check report beside its deck.
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "FileDialogAnswers.h"
#include "app/analysis/DlgOP.h"
#include "app/dialogs/DlgBOMExport.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgPCBExport.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/TextEditDoc.h"
#include "model/AppProfile.h"
#include "platform/FileSizeLimit.h"
#include "platform/FilesInUse.h"
#include "platform/ResourceMessage.h"
#include "platform/SettingsFile.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/LibraryDb.h"
#include "symbols/LibraryDoc.h"
#include "symbols/LibraryStore.h"
#include "symbols/LibraryStoreName.h"
#include "symbols/LibraryStoreNameSet.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

namespace {

class OutputNamesTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }

public:
    // The rows of the tables below call these on the test.
    // Opens a copy of the example under the name, in front.
    wxString Open(const char* example, const wxString& name)
    {
        const wxString path = folder.File(name);
        OpenExampleCopy(wxString::FromUTF8(example), path);
        return path;
    }

    // Closes the text windows the last output opened; what they showed.
    std::vector<wxString> CloseTextWindows()
    {
        std::vector<wxString> shown;
        for (wxDocument* document : Manager().GetDocumentsVector())
            if (dynamic_cast<CTextEditDoc*>(document)) {
                shown.push_back(wxFileName(document->GetFilename()).GetFullName());
                Manager().CloseDocument(document, true);
            }
        Idle();
        return shown;
    }

    // An export dialog answered with the name in its file field and its OK:
    // whether it took the name.
    template <class Dialog>
    bool ExportDialogTakes(int command, const wxString& name)
    {
        bool accepted = false;
        {
            DialogAnswer<Dialog> answer([&](Dialog& dialog) {
                formatExtension = dialog.GetExtension();
                dialog.GetFileNameCtrl()->ChangeValue(name);
                accepted = dialog.Accept();
                return accepted ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
            });
            Command(command);
        }
        Idle();
        return accepted;
    }
    bool PictureDialogTakes(const wxString& name)
    {
        bool accepted = false;
        {
            DialogAnswer<CDlgExportPNG> answer([&](CDlgExportPNG& dialog) {
                formatExtension = CDlgExportPNG::GetExtension(dialog.GetTypeCombo()->GetSelection());
                dialog.GetFileEdit()->ChangeValue(name);
                accepted = dialog.Confirm();
                return accepted ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
            });
            Command(ID_EXPORT_PICTURE);
        }
        Idle();
        return accepted;
    }
    // The library's window (as Библиотеки элементов... opens it), its export
    // of every element answered with the name in the file dialog, and the
    // window closed again.
    void ExportLibrary(CLibraryStore* store, const wxString& name)
    {
        CLibraryDocument* document = OpenLibraryWindow(m_editor->GetLibraryTemplate(), store);
        ASSERT_NE(document, nullptr);
        Idle();
        auto* view = dynamic_cast<CLibraryView*>(document->GetFirstView());
        ASSERT_NE(view, nullptr);
        {
            FileDialogAnswers answers({name});
            view->RunCommand(CLibraryView::kExportAll);
            EXPECT_EQ(answers.offered.size(), 1u) << "no file dialog";
        }
        Manager().CloseDocument(document, true);
        Idle();
    }
    CLibraryStore* library = nullptr;
    // Файл > Сохранить как..., the file dialog answered with the path.
    void SaveAs(const wxString& path) { CommandWithFile(ID_FILE_SAVE_AS, path); }
    // The extension of the format the last export dialog had chosen.
    wxString formatExtension;
    // Правка > Выделить все, then Файл > Копировать для... answered with the name.
    void ExportEverything(const wxString& name)
    {
        Command(ID_SELECT_ALL);
        CommandWithFile(ID_EXPORT_SELECTION, name);
    }
    // A command whose file dialog is answered with the name.
    void CommandWithFile(int command, const wxString& name)
    {
        FileDialogAnswers answers({name});
        Command(command);
        Idle();
        EXPECT_EQ(answers.offered.size(), 1u) << "no file dialog";
    }
};

// Every modal dialog but the file dialogs is cancelled, and counted.
class CancelOtherDialogs : public wxModalDialogHook {
public:
    CancelOtherDialogs() { Register(); }
    ~CancelOtherDialogs() override { Unregister(); }
    int cancelled = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxFileDialog*>(dialog))
            return wxID_NONE;
        ++cancelled;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

bool WasShown(const pelmar::MessageCapture& messages, const wxString& text)
{
    for (const auto& message : messages.Messages())
        if (message.text == text)
            return true;
    return false;
}

// Each output, under each name of a file the program holds, is refused with
// the message naming it, before anything is written: every file held keeps
// its bytes, no window shows an output, and the program goes on. The user
// agrees to every question meanwhile ("replace it?"), as the worst case.
TEST_F(OutputNamesTest, NoOutputReplacesAFileTheProgramHolds)
{
    library = OpenStarterLibrary();
    ASSERT_NE(library, nullptr);
    ASSERT_FALSE(library->GetFiles().empty());
    const wxString libraryFile = library->GetFiles().front();
    // The design reads its sub-circuit symbol's drawing from filter.dsn beside
    // it, whose own sub-circuit is inner.dsn; inner.dsn names filter.dsn and
    // itself, a cycle the program must not follow for ever.
    const std::string filter = ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn"));
    const auto withSubCircuits = [&filter](std::initializer_list<const char*> files) {
        std::string text = filter;
        std::string symbols;
        for (const char* file : files)
            symbols += std::string("\t\t<HIERARCHICAL_SYMBOL pos='20.00000,20.00000' rotate='0' file='") + file +
                       "'/>\n";
        text.insert(text.find("\n\t</Tavro>") + 1, symbols);  // the end of the circuit sheet
        return text;
    };
    const wxString subDesign = folder.File(wxS("filter.dsn"));
    WriteBytes(subDesign, withSubCircuits({"inner.dsn"}));
    const wxString nested = folder.File(wxS("inner.dsn"));
    WriteBytes(nested, withSubCircuits({"filter.dsn", "inner.dsn"}));
    const wxString other = Open("filter.dsn", wxS("other.dsn"));
    const wxString design = Open("opamp.dsn", wxS("opamp.dsn"));
    ASSERT_NE(Sheet(), nullptr);
    Command(ID_SELECT_ALL);  // the selection export has something to write

    const struct {
        const char* output;
        bool sameDesignToo;  // the design's own file is a name to refuse (not for Save As)
        std::function<void(OutputNamesTest&, const wxString&)> write;
    } outputs[] = {
        {"SPICE deck", true, [](OutputNamesTest& t, const wxString& name) { t.CommandWithFile(ID_SPICE_DECK, name); }},
        {"PCB netlist", true,
         [](OutputNamesTest& t, const wxString& name) {
             EXPECT_FALSE(t.ExportDialogTakes<CDlgPCBExport>(ID_PCB_NETLIST, name));
         }},
        {"parts list", true,
         [](OutputNamesTest& t, const wxString& name) {
             EXPECT_FALSE(t.ExportDialogTakes<CDlgBOMExport>(ID_PARTS_LIST, name));
         }},
        {"picture", true,
         [](OutputNamesTest& t, const wxString& name) { EXPECT_FALSE(t.PictureDialogTakes(name)); }},
        {"selection", true,
         [](OutputNamesTest& t, const wxString& name) { t.ExportEverything(name); }},
        {"library export", true,
         [](OutputNamesTest& t, const wxString& name) { t.ExportLibrary(t.library, name); }},
        {"saved copy", false,
         [](OutputNamesTest& t, const wxString& name) { t.CommandWithFile(ID_FILE_SAVE_AS, name); }},
    };
    const struct {
        const char* what;
        wxString name;
    } names[] = {{"the design's own file", design},
                 {"a sub-design it reads", subDesign},
                 {"a sub-design of that sub-design", nested},
                 {"another open design", other},
                 {"an open library", libraryFile}};

    std::map<wxString, std::string> held;
    for (const wxString& file : {design, subDesign, nested, other, libraryFile})
        held[file] = ReadBytes(file);
    const size_t documents = Manager().GetDocumentsVector().size();
    for (const auto& output : outputs) {
        for (const auto& name : names) {
            if (name.name == design && !output.sameDesignToo)
                continue;
            SCOPED_TRACE(testing::Message() << output.output << " as " << name.what);
            pelmar::MessageCapture messages(IDYES);
            output.write(*this, name.name);
            EXPECT_TRUE(WasShown(messages, pelmar::FileInUseText(name.name)));
            for (const auto& [file, bytes] : held)
                EXPECT_EQ(ReadBytes(file), bytes) << file;
            EXPECT_EQ(CloseTextWindows(), std::vector<wxString>{});
            EXPECT_EQ(Manager().GetDocumentsVector().size(), documents);
            ASSERT_NE(Current(), nullptr);
            EXPECT_EQ(Current()->GetFilename(), design);
        }
    }
}

// The outputs named after the design: its deck (the design's name with
// ".cir"), the deck's check report (".tst") and its backup (".backup") are
// refused where that name is the design itself or another open design. The
// deck command then proposes another name, which it writes.
TEST_F(OutputNamesTest, AnOutputNamedAfterItsDesignNeverReplacesADesign)
{
    const struct {
        const char* what;
        const char* design;   // the design's file name
        const char* refused;  // the output's name that is a design
        int command;          // 0: the autosave timer's tick
        const char* offered;  // what the deck command proposes ("": no dialog)
    } cases[] = {
        {"an analysis of a design saved as its deck", "amp3.cir", "amp3.cir", ID_ANALYSIS_TRAN, ""},
        {"an analysis of a design saved as its report", "amp3.tst", "amp3.tst", ID_ANALYSIS_TRAN, ""},
        {"the deck of a design saved as its report", "amp3.tst", "amp3.tst", ID_SPICE_DECK, "amp3.cir"},
        {"the backup of a design over another design", "amp3.dsn", "amp3.dsn.backup", 0, ""},
    };
    // An analysis's dialog, were the run not refused, is cancelled: the test
    // fails on what was written instead of waiting.
    CancelOtherDialogs others;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString design = folder.File(wxString::FromUTF8(c.design));
        const wxString refused = folder.File(wxString::FromUTF8(c.refused));
        // As a user names them: each design saved as the name (new files).
        for (const wxString& file : {design, refused}) {
            if (wxFileName::FileExists(file)) {
                ASSERT_TRUE(wxRemoveFile(file));
            }
        }
        if (refused != design) {
            Open("filter.dsn", wxS("other.dsn"));
            SaveAs(refused);
        }
        Open("amplifier.dsn", wxS("amp.dsn"));
        SaveAs(design);
        ASSERT_EQ(Current()->GetFilename(), design);
        const std::string before = ReadBytes(refused);
        ASSERT_FALSE(before.empty());
        pelmar::MessageCapture messages(IDYES);
        if (c.command == 0) {
            // A change for the backup to keep.
            Command(ID_SELECT_ALL);
            Command(ID_DELETE);
            m_editor->AutoSaveAll();
        } else if (*c.offered) {
            FileDialogAnswers answers({folder.File(wxString::FromUTF8(c.offered))});
            Command(c.command);
            ASSERT_EQ(answers.offered.size(), 1u);
            EXPECT_EQ(answers.offered[0].name, wxString::FromUTF8(c.offered));
        } else {
            Command(c.command);
        }
        Idle();
        EXPECT_TRUE(WasShown(messages, pelmar::FileInUseText(refused)));
        EXPECT_EQ(ReadBytes(refused), before);
        EXPECT_EQ(CloseTextWindows(), std::vector<wxString>{});
        CloseWithoutSaving();
        Idle();
    }
    EXPECT_EQ(others.cancelled, 0);

    // A design saved as ".cir": the deck command proposes another name.
    Open("amplifier.dsn", wxS("amp.dsn"));
    const wxString design = folder.File(wxS("amp4.cir"));
    SaveAs(design);
    const std::string before = ReadBytes(design);
    FileDialogAnswers answers({folder.File(wxS("output.cir"))});
    Command(ID_SPICE_DECK);
    Idle();
    ASSERT_EQ(answers.offered.size(), 1u);
    EXPECT_EQ(answers.offered[0].name, wxS("output.cir"));
    EXPECT_EQ(ReadBytes(design), before);
    EXPECT_TRUE(wxFileName::FileExists(folder.File(wxS("output.cir"))));
    EXPECT_EQ(CloseTextWindows(), (std::vector<wxString>{wxS("output.tst"), wxS("output.cir")}));
}

// A name typed without an extension takes the file type's, in the file
// dialog and in the export dialogs' file field; the check report is the
// deck's own name with ".tst", beside it, whatever dots its folder has.
TEST_F(OutputNamesTest, ANameWithoutAnExtensionTakesTheTypesAndTheReportStaysBesideItsDeck)
{
    Open("amplifier.dsn", wxS("amp.dsn"));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxS("v1.2")), wxS_DIR_DEFAULT));
    ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxS(".sim")), wxS_DIR_DEFAULT));
    const struct {
        const char* what;
        const char* typed;
        std::vector<const char*> written;
        std::vector<const char*> absent;
        std::function<void(OutputNamesTest&, const wxString&)> write;
    } cases[] = {
        {"a deck in a folder with a dot", "v1.2/deck", {"v1.2/deck.cir", "v1.2/deck.tst"}, {"v1.tst", "v1.2/deck"},
         [](OutputNamesTest& t, const wxString& name) { t.CommandWithFile(ID_SPICE_DECK, name); }},
        {"a deck in a hidden folder", ".sim/deck", {".sim/deck.cir", ".sim/deck.tst"}, {".tst", ".sim/deck"},
         [](OutputNamesTest& t, const wxString& name) { t.CommandWithFile(ID_SPICE_DECK, name); }},
        {"a PCB netlist", "board", {"board*"}, {"board"},
         [](OutputNamesTest& t, const wxString& name) {
             EXPECT_TRUE(t.ExportDialogTakes<CDlgPCBExport>(ID_PCB_NETLIST, name));
         }},
        {"a parts list", "parts", {"parts*"}, {"parts"},
         [](OutputNamesTest& t, const wxString& name) {
             EXPECT_TRUE(t.ExportDialogTakes<CDlgBOMExport>(ID_PARTS_LIST, name));
         }},
        {"a picture", "picture", {"picture*"}, {"picture"},
         [](OutputNamesTest& t, const wxString& name) { EXPECT_TRUE(t.PictureDialogTakes(name)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pelmar::MessageCapture messages(IDYES);
        c.write(*this, folder.File(wxString::FromUTF8(c.typed)));
        // "*": the extension of the format the dialog had chosen.
        for (const char* file : c.written) {
            wxString name = wxString::FromUTF8(file);
            if (name.EndsWith(wxS("*"), &name)) {
                ASSERT_FALSE(formatExtension.empty());
                name += formatExtension;
            }
            EXPECT_TRUE(wxFileName::FileExists(folder.File(name))) << name;
        }
        for (const char* file : c.absent)
            EXPECT_FALSE(wxFileName::Exists(folder.File(wxString::FromUTF8(file)))) << file;
        CloseTextWindows();
    }
}

}  // namespace

// ---- every road that writes a file, at every place a file may be ------------------------

namespace fs = std::filesystem;

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void PutBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string WriterUtf8(const wxString& text) { return std::string(text.utf8_str()); }

// Every name under the folder, its subfolders' too.
std::set<std::string> NamesUnder(const std::string& root)
{
    std::set<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        names.insert(it->path().string());
    return names;
}

// The folders under root writable again, so that they can go.
void OpenFoldersUnder(const std::string& root)
{
    std::error_code ec;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
}

// Where the sources calling a writer are: each call of the atomic writer, of
// a file stream that stores, of a text file opened for writing, of the
// database's opening and transactions, and of a rename, named by its file and
// the function around it ("objects/TavrinMultiDoc.cpp:CTavrinMultiDoc::WriteDesignFile").
// The writers' own machinery (the atomic file, the stream and the text file)
// is left out: what counts is who calls them.
std::set<std::string> WriterSites()
{
    static const std::regex call(
        R"(CStreamFile::store|\bWrite(?:Text)?FileAtomically\s*\(|\bAtomicFile\b\s*[>(\w]|\.Open\s*\([^;]*"[wa]|)"
        R"(\bsqlite3_open_v2\s*\(|\bwxRename(?:File)?\s*\(|\b(?:std::)?rename(?:at)?\s*\(|\bTransaction\s+\w+\s*\()");
    static const std::regex header(R"(([A-Za-z_~][\w:~]*)\s*\()");
    static const std::set<std::string> machinery = {"platform/AtomicFile.cpp", "platform/LocaleTextFile.cpp",
                                                     "model/StreamFile.cpp"};
    const fs::path source(PELMAR_SOURCE_DIR);
    std::set<std::string> sites;
    for (const char* folder : {"platform", "model", "objects", "symbols", "netlist", "app"}) {
        for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
            if (entry.path().extension() != ".cpp")
                continue;
            const std::string file = fs::relative(entry.path(), source).string();
            if (machinery.count(file))
                continue;
            std::vector<std::string> lines;
            {
                std::ifstream in(entry.path());
                for (std::string line; std::getline(in, line);) {
                    // Comments and includes name writers without calling them.
                    const std::size_t comment = line.find("//");
                    if (comment != std::string::npos)
                        line.resize(comment);
                    if (line.rfind("#include", 0) == 0)
                        line.clear();
                    lines.push_back(line);
                }
            }
            for (std::size_t at = 0; at < lines.size(); ++at) {
                // The expression is slow: only lines naming a writer are asked.
                const std::string& line = lines[at];
                if (line.find("store") == std::string::npos && line.find("Atomic") == std::string::npos &&
                    line.find("Open") == std::string::npos && line.find("sqlite3_open") == std::string::npos &&
                    line.find("ename") == std::string::npos && line.find("Transaction") == std::string::npos)
                    continue;
                if (!std::regex_search(line, call))
                    continue;
                // The function around the call: the nearest line above that is
                // "{" alone, less indented than the call, whose header (the line
                // above it at its indentation) is no control statement.
                std::size_t indent = lines[at].find_first_not_of(' ');
                std::string name = "?";
                for (std::size_t up = at; up-- > 0;) {
                    const std::size_t open = lines[up].find_first_not_of(' ');
                    if (open == std::string::npos || open >= indent || lines[up].substr(open) != "{")
                        continue;
                    indent = open;
                    std::size_t start = up;
                    while (start > 0 && lines[start - 1].find_first_not_of(' ') != open)
                        --start;
                    const std::string head = start > 0 ? lines[start - 1] : std::string();
                    std::smatch found;
                    static const std::regex control(R"(^\s*(if|for|while|switch|else|do|try|catch|namespace)\b)");
                    if (std::regex_search(head, control) || !std::regex_search(head, found, header))
                        continue;
                    name = found[1].str();
                    break;
                }
                sites.insert(file + ":" + name);
            }
        }
    }
    return sites;
}

// The user's answers while a file is written: Yes to every question (replace
// the file?), but No to replacing a design another program changed. Every
// text shown is kept.
class WriteAnswers {
public:
    explicit WriteAnswers(const wxString& changedQuestion)
    {
        m_previous = pelmar::SetMessageHandler([this, changedQuestion](const wxString& text, long) {
            texts.push_back(text);
            return text == changedQuestion ? IDNO : IDYES;
        });
    }
    ~WriteAnswers() { pelmar::SetMessageHandler(m_previous); }
    WriteAnswers(const WriteAnswers&) = delete;
    WriteAnswers& operator=(const WriteAnswers&) = delete;
    bool Named(const wxString& part) const
    {
        return std::any_of(texts.begin(), texts.end(), [&](const wxString& t) { return t.Contains(part); });
    }
    std::vector<wxString> texts;

private:
    pelmar::MessageHandler m_previous;
};

// The analysis's dialog answered with OK when it comes.
template <class D>
class OkIfAsked : public wxModalDialogHook {
public:
    OkIfAsked() { Register(); }
    ~OkIfAsked() override { Unregister(); }
    OkIfAsked(const OkIfAsked&) = delete;
    OkIfAsked& operator=(const OkIfAsked&) = delete;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* wanted = dynamic_cast<D*>(dialog);
        if (!wanted)
            return wxID_NONE;
        return wanted->Accept() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
    }
    void Exit(wxDialog*) override {}
};

enum class Outcome { Lands, Refused, Asked };

// Where the file a road writes stands.
struct WriteCase {
    std::string root;                   // the case's own folder
    std::string target;                 // the name the road is given
    std::string real;                   // the file the bytes must reach, or that must keep its own
    std::vector<std::string> links;     // names that must stay links
    std::vector<std::string> partners;  // hard links that must show the same bytes
};

struct WritePlace {
    const char* what;
    Outcome outcome;
    // Makes the place under c.root for a file whose name ends with ext,
    // holding old (nothing: the file is not made).
    std::function<void(WriteCase&, const std::string& ext, const std::string& old)> make;
    // What comes once the design or library is open.
    std::function<void(WriteCase&)> afterOpen = {};
    bool typedName = false;  // a name no file dialog takes: only typed into a field, or derived from the design's
    bool newFile = false;    // the file is not there before
    bool fills = false;      // the disk fills during the write
    bool changes = false;    // another program changes the file while the design is open
};

enum class DesignAt { Elsewhere, Target, BesideTarget, Library };

class WritersTest;

struct WriteRoad {
    const char* what;
    const char* name;  // the test's
    std::string ext;
    DesignAt design;
    bool fileDialog;  // the name is picked in the toolkit's file dialog
    bool change;      // the design is changed first, and stays marked when the write fails
    std::vector<std::string> sites;
    std::function<void(WritersTest&, const wxString& target)> write;
    // Files the road writes beside its target, by their extension in place of the target's.
    std::vector<std::string> besides = {};
    // Places where this road ends otherwise, and why (in the row's comment).
    std::map<std::string, Outcome> differs = {};
};

const std::string kLinksHere = "a link to a file in the same folder";
const std::string kReadOnlyFolder = "a file in a read-only folder";
const std::string kLongName = "a name of 255 bytes";
const std::string kLongPath = "a path of 4095 bytes";

std::vector<WritePlace> WritePlaces()
{
    const auto plain = [](WriteCase& c, const std::string& name, const std::string& old) {
        c.target = c.real = c.root + "/" + name;
        if (!old.empty())
            PutBytes(c.real, old);
    };
    return {
        {kLinksHere.c_str(), Outcome::Lands,
         [](WriteCase& c, const std::string& ext, const std::string& old) {
             c.real = c.root + "/real" + ext;
             PutBytes(c.real, old);
             c.target = c.root + "/linked" + ext;
             fs::create_symlink("real" + ext, c.target);
             c.links = {c.target};
         }},
        {"a link to a file in another folder", Outcome::Lands,
         [](WriteCase& c, const std::string& ext, const std::string& old) {
             fs::create_directory(c.root + "/elsewhere");
             c.real = c.root + "/elsewhere/real" + ext;
             PutBytes(c.real, old);
             c.target = c.root + "/linked" + ext;
             fs::create_symlink(c.real, c.target);
             c.links = {c.target};
         }},
        {"a chain of links over two folders", Outcome::Lands,
         [](WriteCase& c, const std::string& ext, const std::string& old) {
             fs::create_directory(c.root + "/a");
             fs::create_directory(c.root + "/b");
             c.real = c.root + "/b/real" + ext;
             PutBytes(c.real, old);
             fs::create_symlink("../b/real" + ext, c.root + "/a/middle" + ext);
             c.target = c.root + "/first" + ext;
             fs::create_symlink("a/middle" + ext, c.target);
             c.links = {c.target, c.root + "/a/middle" + ext};
         }},
        {"a file with a second hard link", Outcome::Lands,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             plain(c, "one" + ext, old);
             fs::create_hard_link(c.real, c.root + "/two" + ext);
             c.partners = {c.root + "/two" + ext};
         }},
        {"a read-only file", Outcome::Refused,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             plain(c, "fixed" + ext, old);
             ::chmod(c.real.c_str(), 0444);
         }},
        {kReadOnlyFolder.c_str(), Outcome::Lands,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             fs::create_directory(c.root + "/shelf");
             plain(c, "shelf/in" + ext, old);
         },
         [](WriteCase& c) { ::chmod((c.root + "/shelf").c_str(), 0555); }},
        {"a new file in a read-only folder", Outcome::Refused,
         [plain](WriteCase& c, const std::string& ext, const std::string&) {
             fs::create_directory(c.root + "/shelf");
             plain(c, "shelf/new" + ext, std::string());
         },
         [](WriteCase& c) { ::chmod((c.root + "/shelf").c_str(), 0555); }, false, true},
        {"a folder removed meanwhile", Outcome::Refused,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             fs::create_directory(c.root + "/gone");
             plain(c, "gone/x" + ext, old);
         },
         [](WriteCase& c) { fs::remove_all(c.root + "/gone"); }, true},
        {"a name with spaces, Cyrillic letters and a leading dash", Outcome::Lands,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             plain(c, "-Мой усилитель v2" + ext, old);
         }},
        {kLongName.c_str(), Outcome::Lands,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             std::string name;
             while (name.size() + 2 + ext.size() <= 255)
                 name += "Ж";
             plain(c, name + std::string(255 - ext.size() - name.size(), 'x') + ext, old);
         }},
        {kLongPath.c_str(), Outcome::Lands,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) {
             // Folders down to where a name of some 100 bytes ends the path at 4095 bytes.
             std::string folder;
             while (4095 - c.root.size() - folder.size() > 1 + 255) {
                 folder += "/" + std::string(std::min<std::size_t>(200, 4095 - c.root.size() - folder.size() - 102), 'd');
                 fs::create_directory(c.root + folder);
             }
             plain(c, folder.substr(1) + "/" + std::string(4095 - c.root.size() - folder.size() - 1 - ext.size(), 'p') + ext,
                   old);
         }},
        {"a disk that fills during the write", Outcome::Refused,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) { plain(c, "full" + ext, old); }, {},
         false, false, true},
        {"the file changed by another program while the design is open", Outcome::Asked,
         [plain](WriteCase& c, const std::string& ext, const std::string& old) { plain(c, "shared" + ext, old); },
         [](WriteCase& c) {
             PutBytes(c.real, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn")));
             // Later than the design read it, however coarse the clock.
             struct stat status {};
             ::stat(c.real.c_str(), &status);
             const struct utimbuf times = {status.st_atime, status.st_mtime + 10};
             ::utime(c.real.c_str(), &times);
         },
         false, false, false, true},
    };
}

class WritersTest : public OutputNamesTest, public ::testing::WithParamInterface<int> {
public:
    static std::vector<WriteRoad> Roads();

protected:
    // The library's window on the open library, its first row clicked, the
    // command run there (its file dialog answered with answer), the window
    // closed again.
    void InLibraryWindow(int command, const wxString& answer);
    // The road written at the place, and what must come of it.
    void WriteAt(const WriteRoad& road, const WritePlace& place, const std::string& root);

    wxString xmlLibrary;  // one element to import
};

std::vector<WriteRoad> WritersTest::Roads()
{
    const std::string design = "objects/TavrinMultiDoc.cpp:CTavrinMultiDoc::WriteDesignFile";
    const std::string deck = "netlist/SpiceDeckWriter.cpp:CSpiceDeckWriter::WriteSpiceDeck";
    const std::string report = "netlist/SpiceDeckWriterReport.cpp:CSpiceDeckWriter::OpenCheckReport";
    const auto picture = [](WritersTest& t, const wxString& path) {
        DialogAnswer<CDlgExportPNG> answer([&](CDlgExportPNG& dialog) {
            // The type the name's extension says, chosen as a person chooses it.
            for (unsigned i = 0; i < dialog.GetTypeCombo()->GetCount(); ++i)
                if (path.EndsWith(CDlgExportPNG::GetExtension(static_cast<int>(i))))
                    dialog.GetTypeCombo()->SetSelection(static_cast<int>(i));
            dialog.GetFileEdit()->ChangeValue(path);
            return dialog.Confirm() ? static_cast<int>(wxID_OK) : static_cast<int>(wxID_CANCEL);
        });
        t.Command(ID_EXPORT_PICTURE);
    };
    // A library's file: the database keeps a journal beside it, whose name is
    // the file's and 8 bytes more, so a name or path at the system's limit
    // cannot take a change (the library says so).
    const std::map<std::string, Outcome> journal = {{kLongName, Outcome::Refused}, {kReadOnlyFolder, Outcome::Refused}};
    return {
        {"Файл > Сохранить", "Save", ".dsn", DesignAt::Target, false, true, {design},
         [](WritersTest& t, const wxString&) { t.Command(ID_FILE_SAVE); }},
        {"Файл > Сохранить как...", "SaveAs", ".dsn", DesignAt::Elsewhere, true, false, {design},
         [](WritersTest& t, const wxString& path) { t.CommandWithFile(ID_FILE_SAVE_AS, path); }},
        {"the autosave timer's backup", "Autosave", ".dsn.backup", DesignAt::BesideTarget, false, true, {design},
         [](WritersTest& t, const wxString&) { t.m_editor->AutoSaveAll(); }},
        {"Правка > Копировать для... of everything", "CopyFor", ".dsn", DesignAt::Elsewhere, true, false,
         {"objects/TavrinDocXml.cpp:CTavrinDoc::ExportSelectionTo"},
         [](WritersTest& t, const wxString& path) {
             t.Command(ID_SELECT_ALL);
             t.CommandWithFile(ID_EXPORT_SELECTION, path);
         }},
        {"Экспорт в виде рисунка... as PNG", "PicturePng", ".png", DesignAt::Elsewhere, false, false,
         {"objects/SheetPicture.cpp:WriteBytes"}, picture},
        {"Экспорт в виде рисунка... as EMF", "PictureEmf", ".emf", DesignAt::Elsewhere, false, false,
         {"objects/SheetPicture.cpp:CSheetPicture::Metafile"}, picture},
        {"Экспорт > Создать перечень элементов", "PartsList", ".txt", DesignAt::Elsewhere, false, false,
         {"netlist/PartsList.cpp:CPartsList::WriteFile"},
         [](WritersTest& t, const wxString& path) {
             EXPECT_TRUE(t.ExportDialogTakes<CDlgBOMExport>(ID_PARTS_LIST, path));
         }},
        {"Экспорт > Создать файл для PCB программ", "PcbNetlist", ".net", DesignAt::Elsewhere, false, false,
         {"netlist/PcbNetlistWriter.cpp:CPcbNetlistWriter::Write"},
         [](WritersTest& t, const wxString& path) {
             EXPECT_TRUE(t.ExportDialogTakes<CDlgPCBExport>(ID_PCB_NETLIST, path));
         }},
        {"Экспорт > Создать файл описания схемы", "SpiceDeck", ".cir", DesignAt::Elsewhere, true, false, {deck, report},
         [](WritersTest& t, const wxString& path) { t.CommandWithFile(ID_SPICE_DECK, path); }, {".tst"}},
        {"Анализ > Режим по постоянному току (OP) > Расчет", "Analysis", ".cir", DesignAt::BesideTarget, false, false,
         {deck, report},
         [](WritersTest& t, const wxString&) {
             // Asked only when the deck's body was written and passed its check.
             const OkIfAsked<CDlgOP> ok;
             t.Command(ID_ANALYSIS_OP);
         },
         {".tst"}},
        {"Экспорт библиотеки in the library's window", "LibraryExport", ".xml", DesignAt::Elsewhere, true, false,
         {"symbols/LibraryStore.cpp:CLibraryStore::ExportXml"},
         [](WritersTest& t, const wxString& path) { t.ExportLibrary(t.library, path); }},
        {"Импорт into the library's window", "LibraryImport", ".mdb", DesignAt::Library, false, false,
         {"symbols/LibraryDb.cpp:CLibraryDb::StoreSymbol", "symbols/LibraryDb.cpp:CLibraryDb::OpenDatabase"},
         [](WritersTest& t, const wxString&) { t.InLibraryWindow(CLibraryView::kImport, t.xmlLibrary); }, {},
         journal},
        {"Удалить элемент in the library's window", "LibraryDelete", ".mdb", DesignAt::Library, false, false,
         {"symbols/LibraryDb.cpp:CLibraryDb::DeleteSymbol"},
         [](WritersTest& t, const wxString&) { t.InLibraryWindow(CLibraryView::kDeleteElement, wxString()); }, {},
         journal},
    };
}

void WritersTest::InLibraryWindow(int command, const wxString& answer)
{
    CLibraryDocument* document = OpenLibraryWindow(m_editor->GetLibraryTemplate(), library);
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CLibraryView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    wxScrolledCanvas* rows = view->GetRowsWindow();
    ASSERT_TRUE(WaitForCondition([&] { return rows->IsShownOnScreen(); }, 2000));
    SettleEvents();
    const int h = LibraryRowHeight(rows->GetClientSize().y);
    ClickScreen(rows->ClientToScreen(wxPoint(40, h / 2)));
    EXPECT_EQ(view->GetLibrary()->GetCurrentElement(), 0) << "the click chose no row";
    {
        FileDialogAnswers answers({answer});
        view->RunCommand(command);
    }
    Manager().CloseDocument(document, true);
    Idle();
}

void WritersTest::WriteAt(const WriteRoad& road, const WritePlace& place, const std::string& root)
{
    WriteCase c;
    c.root = root;
    fs::create_directory(c.root);
    const std::string amplifier = ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/amplifier.dsn"));
    std::string old = "an output of an earlier run\n";
    if (road.design == DesignAt::Target)
        old = amplifier;
    if (road.design == DesignAt::Library) {
        const wxString made = wxString::FromUTF8(c.root + "/made");
        MakeOneElementLibrary(made);
        old = FileBytes(WriterUtf8(made) + ".mdb");
        fs::remove(WriterUtf8(made) + ".mdb");
    }
    place.make(c, road.ext, place.newFile ? std::string() : old);
    if (::testing::Test::HasFatalFailure())
        return;
    const wxString target = wxString::FromUTF8(c.target);
    const std::string stem = c.target.substr(0, c.target.size() - road.ext.size());
    if (road.design == DesignAt::Library) {
        library = AddOpenLibrary(OpenLibraryStore(wxString::FromUTF8(stem)));
        ASSERT_TRUE(library->GetReport().IsEmpty()) << library->GetReport().AllText();
    } else {
        std::string design = road.design == DesignAt::Target ? c.target : c.root + "/amp.dsn";
        if (road.design == DesignAt::BesideTarget)
            design = stem + ".dsn";
        if (road.design != DesignAt::Target)
            PutBytes(design, amplifier);
        ASSERT_NE(Manager().CreateDocument(wxString::FromUTF8(design), wxDOC_SILENT), nullptr) << design;
        Idle();
        if (road.change) {
            Command(ID_SELECT_ALL);
            Command(ID_DELETE);
            ExpectMarked(true, "the design changed");
        }
    }
    // A mode of its own, which a replaced file must keep.
    struct stat status {};
    const bool existed = ::stat(c.real.c_str(), &status) == 0;
    if (existed && (status.st_mode & 07777) == 0644)
        ::chmod(c.real.c_str(), 0604);
    const mode_t mode = existed && ::stat(c.real.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    if (place.afterOpen)
        place.afterOpen(c);
    const std::set<std::string> before = NamesUnder(c.root);
    const std::string bytes = FileBytes(c.real);
    const wxString changedQuestion = pelmar::ResourceText(2695, {target});
    // What a message about the file must name: the library's path for a library.
    const wxString named = road.design == DesignAt::Library ? wxString::FromUTF8(stem) : target;
    {
        WriteAnswers answers(changedQuestion);
        {
            std::optional<pelmar::test::FileSizeLimit> full;
            if (place.fills) {
                full.emplace(64);
                ASSERT_TRUE(full->Holds());
            }
            road.write(*this, target);
        }
        const auto differs = road.differs.find(place.what);
        switch (differs == road.differs.end() ? place.outcome : differs->second) {
        case Outcome::Lands:
            EXPECT_FALSE(FileBytes(c.real).empty()) << "nothing reached the file";
            EXPECT_NE(FileBytes(c.real), bytes) << "the bytes did not reach the file the name means";
            for (const std::string& partner : c.partners)
                EXPECT_EQ(FileBytes(partner), FileBytes(c.real)) << "the hard link " << partner << " was split";
            if (existed && ::stat(c.real.c_str(), &status) == 0) {
                EXPECT_EQ(status.st_mode & 07777, mode) << "the file's mode was not kept";
            }
            if (road.design == DesignAt::Target)
                ExpectMarked(false, "saved");
            break;
        case Outcome::Refused:
            EXPECT_TRUE(answers.Named(named)) << "no message names " << named << ":\n"
                                              << ::testing::PrintToString(answers.texts);
            EXPECT_EQ(FileBytes(c.real), bytes) << "the file was changed";
            if (road.change && road.design == DesignAt::Target)
                ExpectMarked(true, "not saved");
            break;
        case Outcome::Asked:
            EXPECT_TRUE(answers.Named(changedQuestion)) << ::testing::PrintToString(answers.texts);
            EXPECT_EQ(FileBytes(c.real), bytes) << "the other program's design was replaced";
            ExpectMarked(true, "not saved");
            break;
        }
    }
    for (const std::string& link : c.links)
        EXPECT_TRUE(fs::is_symlink(link)) << link << " is no longer a link";
    // Nothing is left beside: no temporary file, no copy.
    std::set<std::string> allowed = before;
    allowed.insert(c.real);
    for (const std::string& ext : road.besides)
        allowed.insert(stem + ext);
    for (const std::string& name : NamesUnder(c.root))
        EXPECT_TRUE(allowed.count(name)) << "left behind: " << name;
    OpenFoldersUnder(c.root);
    CloseTextWindows();
    CloseWithoutSaving();
    if (road.design == DesignAt::Library) {
        RemoveOpenLibrary(library);
        library = nullptr;
    }
}

// Each road that writes a file, at each place a file may be: the bytes land
// in the file the user's name means (through links, into a hard link's shared
// file, in place in a read-only folder, under any name the file system
// takes), or a message names the file and nothing is lost (the old file
// whole, the design still marked). Where another program changed a design
// since it was read, the save asks first, and No keeps the other program's
// file. A place a road cannot reach is left out: a folder that is not there
// or a name too long is not picked in the toolkit's file dialog, only another
// program's change to the design's own file matters, and a design or library
// is opened from a file that exists; the database opens no library whose path
// is longer than 512 bytes (it says so when the library is added).
TEST_P(WritersTest, TheBytesLandWhereTheUserMeantOrAMessageNamesTheFile)
{
    const WriteRoad road = Roads()[static_cast<std::size_t>(GetParam())];
    SCOPED_TRACE(road.what);
    if (road.ext == ".xml") {
        library = OpenStarterLibrary();
        ASSERT_NE(library, nullptr);
    }
    {
        const wxString made = folder.File(wxS("source"));
        MakeOneElementLibrary(made);
        CLibraryDb source;
        source.Open(made);
        xmlLibrary = folder.File(wxS("one.xml"));
        ASSERT_TRUE(source.ExportXml(xmlLibrary));
    }
    int index = 0;
    for (const WritePlace& place : WritePlaces()) {
        if ((place.changes && road.design != DesignAt::Target) ||
            ((place.typedName || place.what == kLongPath) && road.fileDialog) ||
            (place.newFile && (road.design == DesignAt::Target || road.design == DesignAt::Library)) ||
            (place.what == kLongPath && road.design == DesignAt::Library))
            continue;
        SCOPED_TRACE(place.what);
        CLibraryStore* const starter = library;
        WriteAt(road, place, WriterUtf8(folder.Path()) + "/" + std::to_string(++index));
        if (road.design == DesignAt::Library)
            library = starter;
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, WritersTest, ::testing::Range(0, static_cast<int>(WritersTest::Roads().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(WritersTest::Roads()[static_cast<std::size_t>(info.param)].name);
                         });

// The roads above are every writer the program has: each call of a writer
// in the sources is driven by a road of the table or, where no window leads
// to it, by the test named beside it. A new writer fails here until it has
// its row.
TEST(WriterSites, EveryWriterOfTheProgramHasARoad)
{
    std::map<std::string, std::string> driven = {
        {"platform/SettingsFile.cpp:SettingsFile::SaveLocked", "OutputNamesTest.SettingsAtExitLandWhereTheirNameMeansOrTheEndSaysWhy"},
        {"platform/DesktopFileType.cpp:WriteUnlessCurrent", "FileTypeTest.AnEntryThatIsALinkStaysOne"},
        {"app/PelmarApp.cpp:SaveScreenshot", "the run script's screenshot (HeadlessRun)"},
        {"symbols/LibraryDb.cpp:CLibraryDb::Create", "LibraryStores.ANewLibraryLandsWhereItsNameMeansOrSaysWhy"},
        {"symbols/LibraryFile.cpp:CLibraryFile::ConvertTo", "SheetCommandStepsTest.ACommandThatFailsHalfWayChangesNothing"},
        // No Access file that holds a library is among the tests (only the other
        // program makes one): its conversion moves the file aside by one rename
        // and makes the new library through CLibraryDb::Create, tested above.
        {"symbols/AccessLibrary.cpp:CAccessLibrary::ConvertTo", "none: see CLibraryDb::Create"},
    };
    for (const WriteRoad& road : WritersTest::Roads())
        for (const std::string& site : road.sites)
            driven.emplace(site, road.what);
    const std::set<std::string> sites = WriterSites();
    for (const std::string& site : sites)
        EXPECT_TRUE(driven.count(site)) << site << " writes a file on no road of the writers table";
    for (const auto& [site, road] : driven)
        EXPECT_TRUE(sites.count(site)) << road << " names " << site << ", which writes nothing (any more)";
}

// The settings written at exit (the recent files, the bars, the window's
// place), at each place their file may be: they land in the file the name
// means, or the end of the run names the file and why.
TEST_F(OutputNamesTest, SettingsAtExitLandWhereTheirNameMeansOrTheEndSaysWhy)
{
    const char* const previous = std::getenv("PELMAR_CONFIG_DIR");
    const std::string kept = previous ? previous : "";
    pelmar::SettingsFile::ValueMap values;
    values[wxS("recent file list\\file1")] = {wxS("Recent File List\\File1"),
                                              pelmar::SettingValue::Text(wxS("/nowhere/old.dsn"))};
    const std::string old = pelmar::SettingsFile::Format(values);
    const struct {
        const char* what;
        Outcome outcome;
        // Makes the profile's file config/Pelmar/Pelmar.conf under c.root.
        std::function<void(WriteCase&)> make;
        std::function<void(WriteCase&)> afterStart = {};
        bool fills = false;
    } places[] = {
        {"a link to a file in the same folder", Outcome::Lands,
         [&](WriteCase& c) {
             c.real = c.root + "/config/Pelmar/real.conf";
             PutBytes(c.real, old);
             fs::create_symlink("real.conf", c.target);
             c.links = {c.target};
         }},
        {"a chain of links over two folders", Outcome::Lands,
         [&](WriteCase& c) {
             fs::create_directories(c.root + "/kept");
             fs::create_directories(c.root + "/a");
             c.real = c.root + "/kept/real.conf";
             PutBytes(c.real, old);
             fs::create_symlink("../kept/real.conf", c.root + "/a/middle.conf");
             fs::create_symlink(c.root + "/a/middle.conf", c.target);
             c.links = {c.target, c.root + "/a/middle.conf"};
         }},
        {"a file with a second hard link", Outcome::Lands,
         [&](WriteCase& c) {
             PutBytes(c.real, old);
             fs::create_hard_link(c.real, c.root + "/second.conf");
             c.partners = {c.root + "/second.conf"};
         }},
        {"a read-only file", Outcome::Refused,
         [&](WriteCase& c) {
             PutBytes(c.real, old);
             ::chmod(c.real.c_str(), 0444);
         }},
        {"a file in a read-only folder", Outcome::Lands, [&](WriteCase& c) { PutBytes(c.real, old); },
         [](WriteCase& c) { ::chmod((c.root + "/config/Pelmar").c_str(), 0555); }},
        {"a folder removed meanwhile", Outcome::Refused, [&](WriteCase& c) { PutBytes(c.real, old); },
         [](WriteCase& c) { fs::remove_all(c.root + "/config/Pelmar"); }},
        {"a disk that fills", Outcome::Refused, [&](WriteCase& c) { PutBytes(c.real, old); }, {}, true},
    };
    Stop();
    int index = 0;
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        WriteCase c;
        c.root = WriterUtf8(folder.Path()) + "/settings" + std::to_string(++index);
        fs::create_directories(c.root + "/config/Pelmar");
        c.target = c.real = c.root + "/config/Pelmar/Pelmar.conf";
        place.make(c);
        ::setenv("PELMAR_CONFIG_DIR", (c.root + "/config").c_str(), 1);
        CAppProfile::Close();
        Start();
        if (place.afterStart)
            place.afterStart(c);
        const std::string bytes = FileBytes(c.real);
        const wxString design = folder.File(wxString::Format(wxS("design%d.dsn"), index));
        WriteBytes(design, ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn")));
        {
            WriteAnswers answers(wxString{});
            {
                std::optional<pelmar::test::FileSizeLimit> full;
                if (place.fills)
                    full.emplace(64);
                // A design opened joins the recent files; Файл > Выход closes the window, then the run ends.
                EXPECT_NE(Manager().CreateDocument(design, wxDOC_SILENT), nullptr);
                Idle();
                Command(ID_APP_EXIT);
                Stop();
            }
            const std::string now = FileBytes(c.real);
            if (place.outcome == Outcome::Lands) {
                EXPECT_NE(now.find(WriterUtf8(design)), std::string::npos) << "the recent file did not reach the file:\n"
                                                                     << now;
                for (const std::string& partner : c.partners)
                    EXPECT_EQ(FileBytes(partner), now) << "the hard link " << partner << " was split";
                EXPECT_TRUE(answers.texts.empty()) << ::testing::PrintToString(answers.texts);
            } else {
                EXPECT_EQ(now, bytes);
                EXPECT_TRUE(answers.Named(wxString::FromUTF8(c.target))) << ::testing::PrintToString(answers.texts);
            }
        }
        for (const std::string& link : c.links)
            EXPECT_TRUE(fs::is_symlink(link)) << link << " is no longer a link";
        OpenFoldersUnder(c.root);
    }
    CAppProfile::Close();
    if (previous)
        ::setenv("PELMAR_CONFIG_DIR", kept.c_str(), 1);
    else
        ::unsetenv("PELMAR_CONFIG_DIR");
    Start();
}

// A design's file is noted when it is read and after each save: Сохранить
// asks before it replaces a file another program changed meanwhile (its bytes,
// or the file itself put in its place), and only then. No keeps the other
// program's file and the design changed; Yes saves.
TEST_F(OutputNamesTest, SaveAsksBeforeReplacingAnotherProgramsChangeAndOnlyThen)
{
    const wxString path = folder.File(wxS("amp.dsn"));
    OpenExampleCopy(wxS("amplifier.dsn"), path);
    ASSERT_NE(Current(), nullptr);
    const std::string file = WriterUtf8(path);
    const wxString question = pelmar::ResourceText(2695, {path});
    const auto change = [&] {
        Command(ID_SELECT_ALL);
        Command(ID_DELETE);
        ExpectMarked(true, "changed");
    };
    // Later than the design's own write, however coarse the clock.
    const auto later = [&] {
        struct stat status {};
        ::stat(file.c_str(), &status);
        const struct utimbuf times = {status.st_atime, status.st_mtime + 10};
        ::utime(file.c_str(), &times);
    };
    {
        // Its own saves: no question.
        WriteAnswers answers(question);
        change();
        Command(ID_FILE_SAVE);
        ExpectMarked(false, "saved");
        Command(ID_UNDO);
        Command(ID_FILE_SAVE);
        ExpectMarked(false, "saved again");
        EXPECT_TRUE(answers.texts.empty()) << ::testing::PrintToString(answers.texts);
    }
    const std::string filter = ReadBytes(wxS(PELMAR_SOURCE_DIR "/examples/filter.dsn"));
    {
        // Another program writes its design into the file: asked, No keeps it.
        PutBytes(file, filter);
        later();
        WriteAnswers answers(question);
        change();
        Command(ID_FILE_SAVE);
        EXPECT_EQ(answers.texts, std::vector<wxString>{question});
        EXPECT_EQ(FileBytes(file), filter);
        ExpectMarked(true, "not saved");
    }
    {
        // Asked again at the next save; Yes saves.
        pelmar::MessageCapture yes(IDYES);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(yes.Messages().size(), 1u);
        EXPECT_EQ(yes.Messages()[0].text, question);
        EXPECT_NE(FileBytes(file), filter);
        ExpectMarked(false, "saved");
    }
    {
        // Another file of the same bytes and time put in its place: asked too.
        const std::string mine = FileBytes(file);
        struct stat status {};
        ::stat(file.c_str(), &status);
        PutBytes(file + ".other", mine);
        const struct utimbuf times = {status.st_atime, status.st_mtime};
        ::utime((file + ".other").c_str(), &times);
        ASSERT_EQ(::rename((file + ".other").c_str(), file.c_str()), 0);
        WriteAnswers answers(question);
        Command(ID_UNDO);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(answers.texts, std::vector<wxString>{question});
        EXPECT_EQ(FileBytes(file), mine);
    }
}
