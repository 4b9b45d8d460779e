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

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "FileDialogAnswers.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "app/windows/TextEditDoc.h"
#include "app/widgets/DlgBOMExport.h"
#include "app/widgets/DlgExportPNG.h"
#include "app/widgets/DlgPCBExport.h"
#include "platform/FilesInUse.h"
#include "platform/ResourceMessage.h"
#include "res/CommandIds.h"
#include "symbols/LibraryStore.h"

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
