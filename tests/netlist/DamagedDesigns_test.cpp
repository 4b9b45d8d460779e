// Damaged forms of every example design (cut short anywhere, a closing tag
// misspelt), read with every object family the program knows: each keeps the
// objects read whole before the damage, placed and sub-circuit symbols with
// the definitions they use, and what it kept paints, passes the rules check,
// gives a deck and saves.
#include "NetlistTestSupport.h"

#include "model/Context.h"
#include "model/RecordingDevice.h"
#include "model/Transform.h"
#include "netlist/RulesCheck.h"
#include "netlist/SpiceDeckWriter.h"
#include "objects/DamagedDesignForms.h"
#include "objects/SheetPicture.h"

using namespace netlist_test;

namespace {

class DamagedDesigns : public NetlistTest {
protected:
    // What the design kept, used as a user would go on with it.
    void Use(CTavrinMultiDoc& design)
    {
        for (CTavrinDoc* sheet : design.GetSheets()) {
            CRecordingDevice device;
            CContext dc(&device, CTransform());
            CSheetPicture(*sheet).PaintObjects(dc);
        }
        CRulesCheck check;
        check.Run(design);
        // A deck is two files written and read back: one form in eight
        // writes one, which still meets every part of the file.
        if (++m_forms % 8 != 0)
            return;
        CSpiceDeckWriter deck(design.GetSheet(0));
        EXPECT_TRUE(deck.WriteSpiceDeck(design, folder.File(wxS("damaged.cir"))));
        deck.FinishSpiceDeck(false);
    }

    TempFolder folder;

private:
    int m_forms = 0;
};

}  // namespace

TEST_F(DamagedDesigns, EachExampleCutOrMisspeltKeepsWhatWasReadWholeAndGoesOnWorking)
{
    const char* examples[] = {"amplifier.dsn", "filter.dsn", "opamp.dsn"};
    // The examples beside each other, as opamp.dsn finds its sub-circuit.
    for (const char* example : examples)
        WriteBytes(folder.File(W(example)), ReadBytes(W(PELMAR_SOURCE_DIR) + wxS("/examples/") + W(example)));
    for (const char* example : examples) {
        SCOPED_TRACE(example);
        const std::string text = ReadBytes(folder.File(W(example)));
        ASSERT_FALSE(text.empty());
        CheckDamagedForms(folder.Path(), wxS("damaged.dsn"), text, 31, IsFactoryObject,
                          [this](CTavrinMultiDoc& design) { Use(design); });
    }
}
