// Objects moved from one design into another in another folder, by every road
// a person moves them: Копировать and Вставить, Импорт, Экспорт выделенного
// then Импорт, and a paste into a new design saved elsewhere afterwards. What
// an object names relative to its design (the design file of a sub-circuit
// symbol, a picture of the picture table, a symbol definition, a font) names
// the same where it lands, though the target's folder holds another design of
// the sub-circuit's name and its tables hold other entries under the same ids.
// A pasted sub-circuit symbol whose design is missing says so once.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/filename.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "FileDialogAnswers.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/ListOfFonts.h"
#include "model/ListOfMetaFiles.h"
#include "model/PictureSamples.h"
#include "objects/DrawMetaFile.h"
#include "objects/SheetText.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"
#include "objects/design_support.h"
#include "platform/ResourceMessage.h"
#include "platform/StringTable.h"
#include "res/CommandIds.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawHierarchicalSymbol.h"
#include "symbols/ListOfSymbols.h"

namespace {

wxString Canonical(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG);
    return name.GetFullPath();
}

// What an object names, in words that hold in any design: the sub-circuit's
// file and its pin count as read, the picture's bytes, the definition's name
// and parts, the text's font. Empty for an object that names nothing.
std::string Meaning(CTavrinDoc& sheet, CDrawingObject& object)
{
    if (auto* sub = dynamic_cast<CDrawHierarchicalSymbol*>(&object)) {
        sub->IsUndefined();  // read as a paint reads it
        int pins = 0;
        for (CDrawingObject* part : ObserversOf(sub->GetDrawingObjects()))
            pins += part->GetKind() == KIND_PIN;
        return "sub-circuit " + std::string(Canonical(sub->GetFileName()).utf8_str()) + " with " +
               std::to_string(pins) + " pins";
    }
    if (auto* picture = dynamic_cast<CDrawMetaFile*>(&object)) {
        const auto* entry =
            static_cast<const ListOfMetaFiles*>(sheet.GetOptions().GetPictureTable().Find(picture->GetPictureId()));
        const CImage2* image = entry ? entry->GetPicture() : nullptr;
        if (!image)
            return "picture none";
        return "picture " + std::string(image->GetData().begin(), image->GetData().end());
    }
    if (auto* symbol = dynamic_cast<CDrawMethod*>(&object)) {
        const auto* entry = static_cast<const ListOfSymbols*>(sheet.GetOptions().GetSymbolTable()->Find(symbol->GetSymbolId()));
        const CDesignFileSymbol* definition = entry ? entry->GetSymbol() : nullptr;
        if (!definition)
            return "symbol none";
        return "symbol " + std::string(definition->GetName().utf8_str()) + " of " +
               std::to_string(definition->GetPartDrawings().size()) + " drawings";
    }
    if (auto* text = dynamic_cast<CSheetText*>(&object)) {
        const auto* entry = static_cast<const ListOfFonts*>(sheet.GetOptions().GetFontTable().Find(text->GetFont()));
        const LOGFONT font = entry ? entry->GetLogFont() : ListOfFonts::DefaultLogFont();
        return "text in " + std::string(wxString(font.lfFaceName).utf8_str()) + " " + std::to_string(font.lfHeight) +
               " " + std::to_string(font.lfWeight);
    }
    return {};
}

// The meanings of the objects, sorted; only those that name something.
std::vector<std::string> Meanings(CTavrinDoc& sheet, const std::vector<CDrawingObject*>& objects)
{
    std::vector<std::string> meanings;
    for (CDrawingObject* object : objects)
        if (std::string meaning = Meaning(sheet, *object); !meaning.empty())
            meanings.push_back(std::move(meaning));
    std::sort(meanings.begin(), meanings.end());
    return meanings;
}

class MovedObjectsTest : public ScratchSessionTest {
protected:
    void SetUp() override
    {
        ScratchSessionTest::SetUp();
        for (const char* sub : {"a", "b", "c"})
            ASSERT_TRUE(wxFileName::Mkdir(folder.File(sub)));
        const wxString examples = wxS(PELMAR_SOURCE_DIR "/examples/");
        // The source: the amplifier with its sub-circuit beside it, and a picture.
        ASSERT_TRUE(wxCopyFile(examples + wxS("filter.dsn"), folder.File(wxS("a/filter.dsn"))));
        WithPicture(examples + wxS("opamp.dsn"), folder.File(wxS("a/opamp.dsn")), picture_samples::MakePng(40, 30));
        // The target's folder holds a design of the sub-circuit's name that is
        // no sub-circuit; the target's tables hold other entries under the
        // same ids (another picture first, other definitions, other fonts).
        ASSERT_TRUE(wxCopyFile(examples + wxS("amplifier.dsn"), folder.File(wxS("b/filter.dsn"))));
        WithPicture(examples + wxS("amplifier.dsn"), folder.File(wxS("b/target.dsn")),
                    picture_samples::MakePng(20, 10, [](int, int) { return 0x00FF00u; }));
    }

    // A copy of the design with a picture placed on its first sheet (read
    // where it lies, so that its sub-circuit files are those beside it).
    static void WithPicture(const wxString& from, const wxString& to, const std::vector<BYTE>& png)
    {
        const wxString file = to + wxS(".png");
        WriteBytes(file, std::string(png.begin(), png.end()));
        ASSERT_TRUE(wxCopyFile(from, to));
        CTavrinMultiDoc design;
        ASSERT_EQ(design.LoadDesignFile(to), CTavrinMultiDoc::READ_OK);
        CTavrinDoc* sheet = design.GetSheet(0);
        auto picture = std::make_unique<CDrawMetaFile>(sheet);
        picture->a = CDoublePoint(20, 20);
        ASSERT_TRUE(picture->ImportFile(file));
        picture->FitToPicture();
        picture->placing = 0;
        sheet->Add(std::move(picture));
        ASSERT_TRUE(design.SaveDesignFile(to));
    }

    CDesignDocument* Open(const wxString& path)
    {
        CDesignDocument* before = Current();
        Manager().CreateDocument(path, wxDOC_SILENT);
        Idle();
        SettleEvents();
        CDesignDocument* opened = Current();
        EXPECT_TRUE(opened && opened != before) << path;
        return opened;
    }
    void Activate(CDesignDocument* design)
    {
        design->GetFirstView()->Activate(true);
        Idle();
        SettleEvents();
    }
    // The objects the road added to the current sheet.
    std::vector<CDrawingObject*> AddedSince(const std::vector<CDrawingObject*>& before)
    {
        std::vector<CDrawingObject*> added;
        const std::set<CDrawingObject*> old(before.begin(), before.end());
        for (CDrawingObject* object : Sheet()->GetObjects())
            if (!old.count(object))
                added.push_back(object);
        return added;
    }
};

}  // namespace

// Each road moves the whole first sheet of a/opamp.dsn (a sub-circuit symbol,
// placed symbols, labels and a picture) into a design of folder b: a fresh
// copy of the target design, or a new design saved into folder b afterwards
// and opened again. No road may say a word (a sub-circuit's file not found).
TEST_F(MovedObjectsTest, EverythingAnObjectNamesMeansTheSameInTheDesignItLandsIn)
{
    const wxString source = folder.File(wxS("a/opamp.dsn"));
    CDesignDocument* from = Open(source);
    ASSERT_NE(from, nullptr);
    const std::vector<CDrawingObject*> all(Sheet()->GetObjects().begin(), Sheet()->GetObjects().end());
    const std::vector<std::string> expected = Meanings(*Sheet(), all);
    const std::string subCircuit = "sub-circuit " + std::string(Canonical(folder.File(wxS("a/filter.dsn"))).utf8_str());
    ASSERT_EQ(std::count_if(expected.begin(), expected.end(),
                            [&](const std::string& m) {
                                return m.rfind(subCircuit + " with ", 0) == 0 && m != subCircuit + " with 0 pins";
                            }),
              1)
        << "the source's sub-circuit symbol shows a/filter.dsn: " << ::testing::PrintToString(expected);
    ASSERT_EQ(std::count_if(expected.begin(), expected.end(), [](const std::string& m) { return m.rfind("picture ", 0) == 0; }), 1);

    int copies = 0;
    // A fresh copy of the target design, open in front.
    const auto openTarget = [&] {
        const wxString copy = folder.File(wxString::Format(wxS("b/target-%d.dsn"), ++copies));
        EXPECT_TRUE(wxCopyFile(folder.File(wxS("b/target.dsn")), copy));
        return Open(copy);
    };
    const auto copyEverything = [&] {
        Activate(from);
        Command(ID_SELECT_ALL);
        Command(ID_COPY);
    };
    const auto importFile = [&](const wxString& path) {
        FileDialogAnswers dialogs({path});
        Command(ID_IMPORT);
        SettleEvents();
        EXPECT_EQ(dialogs.offered.size(), 1u) << "the import's file dialog";
    };
    // Carried with the pointer into the window's middle and dropped there.
    const auto drop = [&] {
        ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_BLOCK_TOOL) << "the block is carried";
        ClickScreen(ScreenCentre(*View()->GetWindow()));
        EXPECT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL) << "and dropped";
    };
    struct Road {
        const char* name;
        // Moves the objects; the sheet they landed on is current, the answer is them.
        std::function<std::vector<CDrawingObject*>()> move;
    } roads[] = {
        {"copy and paste",
         [&] {
             copyEverything();
             EXPECT_NE(openTarget(), nullptr);
             const std::vector<CDrawingObject*> before(Sheet()->GetObjects().begin(), Sheet()->GetObjects().end());
             Command(ID_PASTE);
             drop();
             return AddedSince(before);
         }},
        {"import",
         [&] {
             EXPECT_NE(openTarget(), nullptr);
             const std::vector<CDrawingObject*> before(Sheet()->GetObjects().begin(), Sheet()->GetObjects().end());
             importFile(source);
             drop();
             return AddedSince(before);
         }},
        {"export of the selection to folder c, then import",
         [&] {
             Activate(from);
             Command(ID_SELECT_ALL);
             {
                 FileDialogAnswers dialogs({folder.File(wxS("c/part.dsn"))});
                 Command(ID_EXPORT_SELECTION);
                 SettleEvents();
             }
             EXPECT_TRUE(wxFileName::FileExists(folder.File(wxS("c/part.dsn"))));
             EXPECT_NE(openTarget(), nullptr);
             const std::vector<CDrawingObject*> before(Sheet()->GetObjects().begin(), Sheet()->GetObjects().end());
             importFile(folder.File(wxS("c/part.dsn")));
             drop();
             return AddedSince(before);
         }},
        {"paste into a new design, saved into folder b and opened again",
         [&] {
             copyEverything();
             Command(ID_FILE_NEW);
             Idle();
             Command(ID_PASTE);
             drop();
             const wxString saved = folder.File(wxS("b/new.dsn"));
             {
                 FileDialogAnswers dialogs({saved});
                 Command(ID_FILE_SAVE);
                 SettleEvents();
             }
             EXPECT_TRUE(wxFileName::FileExists(saved));
             EXPECT_TRUE(Manager().CloseDocument(Current(), true));
             Idle();
             EXPECT_NE(Open(saved), nullptr);
             return std::vector<CDrawingObject*>(Sheet()->GetObjects().begin(), Sheet()->GetObjects().end());
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        pelmar::MessageCapture messages;
        const std::vector<CDrawingObject*> moved = road.move();
        ASSERT_NE(Sheet(), nullptr);
        EXPECT_EQ(Meanings(*Sheet(), moved), expected);
        SettleEvents();  // what a paint of the moved objects has to say
        for (const auto& message : messages.Messages())
            ADD_FAILURE() << message.text;
    }
}

// A sub-circuit symbol pasted while its design is missing says so once, when
// it is first shown, and not again when undo and redo bring it back.
TEST_F(MovedObjectsTest, APastedSubCircuitSymbolWhoseDesignIsMissingSaysSoOnce)
{
    CDesignDocument* from = Open(folder.File(wxS("a/opamp.dsn")));
    ASSERT_NE(from, nullptr);
    Command(ID_SELECT_ALL);
    Command(ID_COPY);
    const wxString design = folder.File(wxS("a/filter.dsn"));
    ASSERT_TRUE(wxRenameFile(design, folder.File(wxS("a/renamed.dsn"))));
    Command(ID_FILE_NEW);
    Idle();
    pelmar::MessageCapture messages;
    Command(ID_PASTE);
    SettleEvents();
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_BLOCK_TOOL);
    ClickScreen(ScreenCentre(*View()->GetWindow()));
    ASSERT_EQ(Sheet()->GetTool()->GetKind(), KIND_EDIT_TOOL);
    const std::size_t pasted = Sheet()->GetObjectCount();
    ASSERT_GT(pasted, 0u);
    for (int command : {ID_UNDO, ID_REDO, ID_UNDO, ID_REDO}) {
        Command(command);
        Idle();
        SettleEvents();
    }
    EXPECT_EQ(Sheet()->GetObjectCount(), pasted);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, pelmar::ResourceText(2677, {design}));
}
