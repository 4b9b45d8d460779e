// A design whose definition has one drawing per part, as a person meets it:
// part B draws with a pen and a picture of its own, and only part A stays
// placed (part B's instance deleted). Ctrl+S writes part B's pen and picture
// with the definition, and a copy of part A pasted into another design brings
// them along, so part B placed again draws as it did.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "EditorSession.h"
#include "EditorWindows.h"
#include "app/windows/DesignDocument.h"
#include "app/windows/TavrinView.h"
#include "model/DesignOptions.h"
#include "model/Image2.h"
#include "model/PictureSamples.h"
#include "objects/DrawMetaFile.h"
#include "objects/DrawSquare.h"
#include "objects/GateDesign.h"
#include "objects/TavrinDoc.h"
#include "objects/design_support.h"
#include "res/CommandIds.h"
#include "symbols/DesignFileSymbol.h"
#include "symbols/DrawMethod.h"

namespace {

const LineStyleRecord kPartBPen{1, 5, 0x0000FF};

// What part B's drawing of the sheet's GATE draws with: its rectangle's pen
// and its picture's bytes (none when the table has no picture for it).
struct PartBLook {
    LineStyleRecord pen;
    std::vector<BYTE> picture;
    bool found = false;
    bool operator==(const PartBLook&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const PartBLook& look)
    {
        if (!look.found)
            return out << "no GATE";
        return out << "pen " << look.pen.style << "/" << look.pen.thickness << "/" << std::hex << look.pen.colour
                   << std::dec << ", picture of " << look.picture.size() << " bytes";
    }
};

PartBLook PartBOf(const CTavrinDoc& sheet)
{
    PartBLook look;
    for (CDrawMethod* symbol : ObjectsOfClass<CDrawMethod>(sheet)) {
        const CDesignFileSymbol* gate = symbol->GetSymbol();
        if (!gate || gate->GetName() != wxS("GATE") || gate->GetPartDrawings().size() != 2)
            continue;
        look.found = true;
        for (const auto& object : gate->GetPartDrawings()[1]) {
            if (const auto* box = dynamic_cast<const CDrawSquare*>(object.get()))
                look.pen = sheet.GetOptions().FindLineStyle(static_cast<short>(box->m_style));
            if (const auto* picture = dynamic_cast<const CDrawMetaFile*>(object.get()))
                if (const CImage2* image = sheet.GetOptions().FindPicture(static_cast<short>(picture->GetPictureId())))
                    look.picture = image->GetData();
        }
    }
    return look;
}

class PartDrawingsTest : public ScratchSessionTest {
protected:
    // A click on the middle of the placed symbol, with real input.
    void ClickOn(const CDrawMethod& symbol)
    {
        ClickScreen(SheetPointOnScreen(CDoublePoint((symbol.a.x + symbol.b.x) / 2, (symbol.a.y + symbol.b.y) / 2)));
    }
};

}  // namespace

TEST_F(PartDrawingsTest, PartBsPenAndPictureStayWithTheDefinitionThroughSaveAndCopy)
{
    const std::vector<BYTE> png = picture_samples::MakePng(12, 8);
    const wxString path = folder.File(wxS("gates.dsn"));
    WriteBytes(path, GateDesign{kPartBPen, wxS("PNG"), png, {0, 1}, 60, 60}.Xml());
    ASSERT_NE(Manager().CreateDocument(path, wxDOC_SILENT), nullptr);
    Idle();
    CDesignDocument* design = Current();
    ASSERT_NE(design, nullptr);
    ASSERT_TRUE(WaitForCondition([&] { return View() && View()->GetWindow()->IsShownOnScreen(); }, 2000));
    SettleEvents();
    CTavrinDoc& sheet = *Sheet();
    const PartBLook expected{kPartBPen, png, true};
    ASSERT_EQ(PartBOf(sheet), expected) << "as opened";

    // Part B's instance clicked and deleted; Ctrl+S.
    ASSERT_EQ(ObjectsOfClass<CDrawMethod>(sheet).size(), 2u);
    CDrawMethod* partB = ObjectsOfClass<CDrawMethod>(sheet)[1];
    ClickOn(*partB);
    ASSERT_TRUE(sheet.IsSelected(partB)) << "the click picks part B";
    PressKey(WXK_DELETE, wxMOD_NONE);
    ASSERT_EQ(ObjectsOfClass<CDrawMethod>(sheet).size(), 1u);
    PressKey('S', wxMOD_CONTROL);
    ASSERT_TRUE(WaitForCondition([&] { return !design->IsModified(); }, 3000)) << "Ctrl+S saved";
    {
        TestDesign saved;
        ASSERT_EQ(saved.LoadDesignFile(path), CTavrinMultiDoc::READ_OK);
        EXPECT_EQ(PartBOf(*saved.GetSheet(0)), expected) << "the saved file opened again";
    }

    // Part A copied and pasted into a new design.
    ClickOn(*ObjectsOfClass<CDrawMethod>(sheet)[0]);
    ASSERT_EQ(sheet.GetSelection().size(), 1u);
    PressKey('C', wxMOD_CONTROL);
    Command(ID_FILE_NEW);
    ASSERT_TRUE(WaitForCondition([&] { return Current() != design && View() && View()->GetWindow()->IsShownOnScreen(); },
                                 2000));
    SettleEvents();
    CTavrinDoc& other = *Sheet();
    PressKey('V', wxMOD_CONTROL);
    ClickScreen(SheetPointOnScreen(EmptySheetPointNear(CDoublePoint(400, 300))));
    ASSERT_EQ(ObjectsOfClass<CDrawMethod>(other).size(), 1u) << "pasted";
    EXPECT_EQ(PartBOf(other), expected) << "pasted into another design";
}
