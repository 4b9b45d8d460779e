// The texts that the placed symbols of the example designs show stand clear of
// everything else on their sheets: a reader of an example sees no wire run
// through a reference or a value, and no text printed over a part.
#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <memory>
#include <string>
#include <vector>

#include "SymbolDesignSupport.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "symbols/DrawMethod.h"

namespace {

// The room kept free between a field's text and the lines and shapes around
// it, in design units, so that nothing touches the letters. Texts need only
// not overlap: a part's own fields stand in lines a little taller than their
// texts. The fixed metrics measure these texts wider than the editor's fonts
// draw them, so what the window shows has room to spare.
constexpr double kFieldTextRoom = 3;

struct ShownFieldText {
    const CDrawMethod* symbol;
    wxString text;
    double left, top, right, bottom;
};

std::vector<ShownFieldText> ShownFieldTexts(CTavrinDoc* sheet)
{
    std::vector<ShownFieldText> texts;
    for (CDrawingObject* object : sheet->GetObjects()) {
        const auto* symbol = dynamic_cast<const CDrawMethod*>(object);
        if (!symbol)
            continue;
        for (int i = 0; i < symbol->GetFieldCount(); ++i) {
            ShownFieldText shown{symbol, symbol->GetDisplayText(i), 0, 0, 0, 0};
            if (!shown.text.empty() && symbol->FieldTextBox(i, shown.left, shown.top, shown.right, shown.bottom))
                texts.push_back(shown);
        }
    }
    return texts;
}

// The object as the sheet draws it, with a placed symbol's field texts left
// out (they are looked at one by one).
std::unique_ptr<CDrawingObject> WithoutFieldTexts(const CDrawingObject& object)
{
    std::unique_ptr<CDrawingObject> copy = object.Copy();
    if (auto* symbol = dynamic_cast<CDrawMethod*>(copy.get()))
        for (CDrawMethodField& field : symbol->GetFields())
            field.show = 0;
    return copy;
}

std::string ObjectInWords(const CDrawingObject& object)
{
    wxString name;
    object.GetName(name);
    if (const auto* symbol = dynamic_cast<const CDrawMethod*>(&object))
        name = symbol->GetReference();
    return name.utf8_string() + " at (" + std::to_string(object.a.x) + ", " + std::to_string(object.a.y) + ")-(" +
           std::to_string(object.b.x) + ", " + std::to_string(object.b.y) + ")";
}

std::string FieldInWords(const ShownFieldText& field)
{
    return field.symbol->GetReference().utf8_string() + "'s \"" + field.text.utf8_string() + "\"";
}

class ExampleFieldTexts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterSymbolsForTests(); }
};

TEST_F(ExampleFieldTexts, EveryShownFieldStandsClearOfWiresPartsAndOtherTexts)
{
    wxArrayString files;
    wxDir::GetAllFiles(wxS(PELMAR_SOURCE_DIR "/examples"), &files, wxS("*.dsn"), wxDIR_FILES);
    ASSERT_GE(files.size(), 3u);
    std::size_t looked = 0;
    for (const wxString& file : files) {
        TestDesign design;
        ASSERT_EQ(design.LoadDesignFile(file), CTavrinMultiDoc::READ_OK) << file;
        for (int s = 0; s < design.GetSheetCount(); ++s) {
            CTavrinDoc* sheet = design.GetSheet(s);
            SCOPED_TRACE(wxFileName(file).GetFullName().utf8_string() + ", sheet \"" +
                         sheet->GetSheetName().utf8_string() + "\"");
            std::vector<std::unique_ptr<CDrawingObject>> drawn;
            for (CDrawingObject* object : sheet->GetObjects())
                drawn.push_back(WithoutFieldTexts(*object));
            const std::vector<ShownFieldText> texts = ShownFieldTexts(sheet);
            looked += texts.size();
            for (const ShownFieldText& field : texts) {
                const double left = field.left - kFieldTextRoom, right = field.right + kFieldTextRoom;
                const double top = field.top - kFieldTextRoom, bottom = field.bottom + kFieldTextRoom;
                // Wires, pins, labels, supply symbols, notes and the drawings of
                // the parts, its own part's too.
                for (const auto& object : drawn)
                    EXPECT_FALSE(object->IntersectsRect(left, right, top, bottom))
                        << FieldInWords(field) << " meets " << ObjectInWords(*object);
                for (const ShownFieldText& other : texts) {
                    if (&other == &field)
                        continue;
                    EXPECT_FALSE(other.left < field.right && field.left < other.right && other.top < field.bottom &&
                                 field.top < other.bottom)
                        << FieldInWords(field) << " meets " << FieldInWords(other);
                }
            }
        }
    }
    EXPECT_GT(looked, 40u) << "the examples' shown fields were looked at";
}

}  // namespace
