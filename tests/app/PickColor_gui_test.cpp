// The colour dialog of the panels: it starts from the colour with the full
// chooser; OK stores what the dialog holds, Cancel leaves the colour alone.
#include <gtest/gtest.h>

#include <wx/colordlg.h>

#include "DialogAnswer.h"
#include "app/widgets/PickColor.h"

namespace {

TEST(PickColor, StartsFromTheColourOkStoresCancelKeeps)
{
    COLORREF colour = RGB(10, 20, 30);
    {
        // The desktop's dialog answers with the colour its chooser shows,
        // which starts as the one given.
        DialogAnswer<wxColourDialog> answer([](wxColourDialog& dialog) {
            EXPECT_EQ(dialog.GetColourData().GetColour(), wxColour(10, 20, 30));
            EXPECT_TRUE(dialog.GetColourData().GetChooseFull());
            return wxID_OK;
        });
        EXPECT_TRUE(PickColor(colour));
    }
    EXPECT_EQ(colour, RGB(10, 20, 30));
    {
        DialogAnswer<wxColourDialog> answer([](wxColourDialog& dialog) {
            dialog.GetColourData().SetColour(wxColour(0, 255, 0));
            return wxID_CANCEL;
        });
        EXPECT_FALSE(PickColor(colour));
    }
    EXPECT_EQ(colour, RGB(10, 20, 30)) << "Cancel changes nothing";
}

}  // namespace
