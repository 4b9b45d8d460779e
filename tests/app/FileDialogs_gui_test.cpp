// The program's file dialogs reached from its commands, answered as a person
// would: every filter offers its patterns in capitals too (files named where
// case does not count show), a design named in capitals opens, and a chosen
// file that exists is written over only after the user agrees.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/modalhook.h>

#include <functional>
#include <vector>

#include "DialogAnswer.h"
#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "Utf8Text.h"
#include "app/Editor.h"
#include "app/dialogs/DlgExportPNG.h"
#include "app/dialogs/DlgLibraryBox.h"
#include "app/dialogs/ExportDialog.h"
#include "app/widgets/FileChooser.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/LibraryDocument.h"
#include "app/windows/LibraryView.h"
#include "model/TavrinRegistry.h"
#include "netlist/PartsList.h"
#include "netlist/PcbNetlist.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"

namespace {

// "Name (*.ext)|*.ext;*.EXT|All files (*.*)|*.*", as the export dialogs offer
// a format's extension.
wxString OneType(const char* name, const wxString& extension)
{
    // Builds the wildcard an export dialog is expected to offer from the same extension getter the
    // dialog uses; for "Netlist" and ".net" it gives "Netlist (*.net)|*.net;*.NET|All files
    // (*.*)|*.*".
    return wxString::Format(wxS("%s (*%s)|*%s;*%s|All files (*.*)|*.*"), name, extension, extension,
                            extension.Upper());
}

// Each test starts with a copy of filter.dsn in the fixture's temporary folder, opened as the
// current design, and ends by closing without saving.
class FileDialogsTest : public LibrarySessionTest {
protected:
    void SetUp() override
    {
        LibrarySessionTest::SetUp();
        SetStudyAdviceShown(*m_editor, true);
        OpenExampleCopy(wxS("filter.dsn"), folder.File(wxS("filter.dsn")));
        ASSERT_NE(Sheet(), nullptr);
        // Kept so that later steps can bring this design's window back in front and tell it apart
        // from a design opened by the test.
        design = Current();
    }
    void TearDown() override
    {
        CloseWithoutSaving();
        LibrarySessionTest::TearDown();
    }
    // "Библиотеки" with one of its buttons pressed, then closed.
    void InLibraryList(void (CDlgLibraryBox::*press)())
    {
        // The lambda is how CallInDialog issues the menu command that brings up the "Библиотеки"
        // dialog before the member button is pressed in it.
        CallInDialog<CDlgLibraryBox>(ID_LIBRARIES, press, [this](int command) { Command(command); });
    }
    // A window on the starter library; null when it could not be made.
    CLibraryView* OpenLibrary()
    {
        CLibraryStore* store = OpenStarterLibrary();
        // A null store skips opening a window, so a missing starter library yields null rather
        // than a call with no store; Idle lets the window be built before its first view is read.
        CLibraryDocument* document = store ? OpenLibraryWindow(m_editor->GetLibraryTemplate(), store) : nullptr;
        Idle();
        return document ? dynamic_cast<CLibraryView*>(document->GetFirstView()) : nullptr;
    }
    // The design window comes in front again.
    void DesignInFront()
    {
        // A library window opened earlier can hold the front, and the design commands act on the
        // active view, so the design's view is activated first.
        design->GetFirstView()->Activate(true);
        Idle();
    }

    wxDocument* design = nullptr;
};

// The filters as the table may write them: descriptions kept, each pattern
// in both cases, the first of each filter still first.
TEST(CaseBlindWildcard, EachPatternInBothCases)
{
    // Each pattern gains its other-case twin right after it: "*.cir" becomes "*.cir;*.CIR", and a
    // mixed-case "*.Idx" gains both "*.idx" and "*.IDX". Descriptions stay as written and an empty
    // filter stays empty.
    const struct {
        const char* filter;
        const char* wildcard;
    } cases[] = {
        {"Designs (*.dsn)|*.dsn|All files (*.*)|*.*", "Designs (*.dsn)|*.dsn;*.DSN|All files (*.*)|*.*"},
        {"Lib (*.MDB)|*.MDB;*.Idx", "Lib (*.MDB)|*.MDB;*.mdb;*.Idx;*.idx;*.IDX"},
        {"*.cir", "*.cir;*.CIR"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaseBlindWildcard(U(c.filter)), U(c.wildcard)) << c.filter;
}

TEST_F(FileDialogsTest, EveryFilterOffersItsPatternsInCapitalsToo)
{
    // Stored formats set to the first entry, so the browse buttons offer the extension that
    // OneType reads with index 0.
    RegWriteInt(RegistryValue::Netlist, 0);
    RegWriteInt(RegistryValue::BOMNetlist, 0);
    RegWriteInt(RegistryValue::BitmapType, 0);
    const auto command = [this](int id) { Command(id); };
    const wxString designs = U("Design files (*.dsn)|*.dsn;*.DSN|All files (*.*)|*.*");
    // Each case runs one command and checks only the wildcard of the single file dialog it shows;
    // with no answers given, that dialog is cancelled.
    const struct {
        const char* what;
        std::function<void()> run;
        wxString wildcard;
    } cases[] = {
        {"Файл > Открыть", [&] { Command(ID_FILE_OPEN); }, U("Pelmar Files (*.dsn)|*.dsn;*.DSN|Все файлы (*.*)|*.*")},
        {"Файл > Сохранить как", [&] { Command(ID_FILE_SAVE_AS); },
         U("Pelmar Files (*.dsn)|*.dsn;*.DSN|Все файлы (*.*)|*.*")},
        {"Файл > Импорт", [&] { Command(ID_IMPORT); }, U("Designs (*.dsn)|*.dsn;*.DSN|All files (*.*)|*.*")},
        {"Копировать для...", [&] { Command(ID_SELECT_ALL); Command(ID_EXPORT_SELECTION); }, designs},
        {"Добавить элемент-подсхему", [&] { Command(ID_TOOL_HIERARCHICAL_SYMBOL); }, designs},
        {"Вставить рисунок", [&] { Command(ID_INSERT_PICTURE); },
         U("Image files|*.png;*.PNG;*.emf;*.EMF;*.bmp;*.BMP;*.jpeg;*.JPEG;*.jpe;*.JPE;*.jpg;*.JPG|"
           "Portable network graphic (*.png)|*.png;*.PNG|JPEG (*.jpeg)|*.jpeg;*.JPEG;*.jpg;*.JPG;*.jpe;*.JPE|"
           "Windows bitmaps(*.bmp,*.dib)|*.bmp;*.BMP;*.dib;*.DIB|Enhanced metafile (*.emf)|*.emf;*.EMF|"
           "All files (*.*)|*.*")},
        {"Создать файл описания схемы", [&] { Command(ID_SPICE_DECK); },
         U("SPICE (*.cir)|*.cir;*.CIR|All files (*.*)|*.*")},
        {"Создать файл для PCB программ > Путь",
         [&] { PressInDialog<CExportDialog>(ID_PCB_NETLIST, CExportDialog::ID_BROWSE, command); },
         OneType("Netlist", GetPcbNetlistExtension(0))},
        {"Создать перечень элементов > Путь",
         [&] { PressInDialog<CExportDialog>(ID_PARTS_LIST, CExportDialog::ID_BROWSE, command); },
         OneType("Parts List", CPartsList::GetExtension(0))},
        {"Экспорт в виде рисунка > Путь",
         [&] { PressInDialog<CDlgExportPNG>(ID_EXPORT_PICTURE, CExportDialog::ID_BROWSE, command); },
         OneType(CDlgExportPNG::GetExtension(0) == wxS(".emf") ? "Metafile" : "Bitmap", CDlgExportPNG::GetExtension(0))},
        {"Библиотеки > Добавить", [&] { InLibraryList(&CDlgLibraryBox::OnAdd); },
         U("Library file (*.mdb, *idx)|*.mdb;*.MDB;*.idx;*.IDX|All files (*.*)|*.*")},
        {"Библиотеки > Создать", [&] { InLibraryList(&CDlgLibraryBox::OnCreateLibrary); },
         U("Library database (*.mdb)|*.mdb;*.MDB|All files (*.*)|*.*")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the design window, since an earlier case may have left another
        // window in front.
        DesignInFront();
        // Made inside the loop so that its hook is unregistered at the end of each case and its
        // record of offered dialogs starts empty.
        FileDialogAnswers dialogs;
        c.run();
        Idle();
        ASSERT_EQ(dialogs.offered.size(), 1u) << "one file dialog";
        EXPECT_EQ(dialogs.offered[0].wildcard, c.wildcard);
    }

    // The library window's own commands are run directly on its view; both offer the XML filter.
    CLibraryView* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    for (int command : {CLibraryView::kExportAll, CLibraryView::kImport}) {
        SCOPED_TRACE(command);
        FileDialogAnswers dialogs;
        library->RunCommand(command);
        ASSERT_EQ(dialogs.offered.size(), 1u);
        EXPECT_EQ(dialogs.offered[0].wildcard, U("XML Library file (*.xml)|*.xml;*.XML|All files (*.*)|*.*"));
    }
}

TEST_F(FileDialogsTest, ADesignNamedInCapitalsOpens)
{
    // A byte copy of the example design under a capital name, so the open dialog's filter must
    // accept ".DSN" and the design must load from it.
    const wxString caps = folder.File(wxS("CAPS.DSN"));
    WriteBytes(caps, ReadBytes(folder.File(wxS("filter.dsn"))));
    FileDialogAnswers dialogs({caps});
    Command(ID_FILE_OPEN);
    ASSERT_EQ(dialogs.offered.size(), 1u);
    // The opened design becomes the current document; it must be a new one, its path must match
    // the capital name by the platform's rules, and its first sheet must hold objects read from
    // the file.
    auto* opened = dynamic_cast<CDesignDocument*>(Manager().GetCurrentDocument());
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened, design);
    EXPECT_TRUE(wxFileName(opened->GetFilename()).SameAs(wxFileName(caps)));
    EXPECT_GT(opened->GetDesign().GetSheet(0)->GetObjectCount(), 0u);
}

TEST_F(FileDialogsTest, ANewLibraryIsProposedANameToKeep)
{
    FileDialogAnswers dialogs;
    InLibraryList(&CDlgLibraryBox::OnCreateLibrary);
    ASSERT_EQ(dialogs.offered.size(), 1u);
    // The proposed name must be a real file name, not a pattern such as "*.mdb" carried over from
    // the filter.
    EXPECT_EQ(dialogs.offered[0].name, U("Новая библиотека.mdb"));
    EXPECT_FALSE(dialogs.offered[0].name.Contains(wxS("*")));
}

// The deck and the library's XML export: No to the question brings the
// dialog back on the name and the file stays (another name is then written,
// without a question); Yes writes over it.
TEST_F(FileDialogsTest, AnExportReplacesAFileOnlyWhenTheUserAgrees)
{
    // Stays null for the deck case; the second lambda captures it by reference and so reads the
    // view opened for its own round.
    CLibraryView* library = nullptr;
    const struct {
        const char* what;
        const char* file;  // the name the dialog proposes
        std::function<void()> run;
    } exports[] = {
        {"Экспорт > Создать файл описания схемы", "filter.cir",
         [this] {
             DesignInFront();
             Command(ID_SPICE_DECK);
         }},
        {"library window: Экспорт всех элементов", "basic.xml",
         [&] { library->RunCommand(CLibraryView::kExportAll); }},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.what);
        // The library window is opened only for the second entry, so the deck case runs with the
        // design in front.
        if (&e != &exports[0]) {
            library = OpenLibrary();
            ASSERT_NE(library, nullptr);
        }
        const wxString target = folder.File(U(e.file));
        // Only messages equal to this text are counted, so other messages captured during the
        // export do not count as the question.
        const wxString question = wxString::Format(pelmar::ResourceText(1903), target);
        const auto questions = [&](const pelmar::MessageCapture& capture) {
            size_t count = 0;
            for (const auto& message : capture.Messages())
                count += message.text == question;
            return count;
        };
        // "old" marks the file, so any write over it shows up in its bytes.
        WriteBytes(target, "old");
        {
            // Round one: the target is chosen, No is answered, the dialog comes back proposing the
            // same name, and a name that does not exist yet is chosen and written with no
            // question.
            const wxString other = folder.File(wxS("other-") + U(e.file));
            pelmar::MessageCapture no(IDNO);
            FileDialogAnswers dialogs({target, other});
            e.run();
            Idle();
            EXPECT_EQ(questions(no), 1u);
            ASSERT_EQ(dialogs.offered.size(), 2u) << "after No the dialog comes again";
            EXPECT_EQ(dialogs.offered[1].name, U(e.file));
            EXPECT_EQ(ReadBytes(target), "old");
            // More than 20 bytes tells a real export from an empty or partial file.
            EXPECT_GT(ReadBytes(other).size(), 20u) << "the name chosen then is written";
            for (const auto& message : no.Messages())
                EXPECT_FALSE(message.text.Contains(other)) << "a new name asks nothing: " << message.text;
        }
        {
            // Round two: No, then an empty answer cancels the second dialog, so the export ends
            // with nothing written.
            pelmar::MessageCapture no(IDNO);
            FileDialogAnswers dialogs({target, wxString()});
            e.run();
            Idle();
            EXPECT_EQ(questions(no), 1u);
            EXPECT_EQ(dialogs.offered.size(), 2u);
            EXPECT_EQ(ReadBytes(target), "old") << "No, then Отмена: nothing written";
        }
        {
            // Round three: Yes replaces the file, and the dialog is not shown again.
            pelmar::MessageCapture yes(IDYES);
            FileDialogAnswers dialogs({target});
            e.run();
            Idle();
            EXPECT_EQ(questions(yes), 1u);
            EXPECT_EQ(dialogs.offered.size(), 1u);
            EXPECT_NE(ReadBytes(target), "old");
            EXPECT_GT(ReadBytes(target).size(), 20u);
        }
    }
}

}  // namespace
