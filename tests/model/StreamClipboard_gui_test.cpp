/*
 * Round-trips a byte buffer through the system clipboard under the design format, then checks that
 * asking for an absent format returns 0 and leaves the buffer empty; the test is skipped when the
 * clipboard cannot be opened.
 */
#include <gtest/gtest.h>

#include <wx/clipbrd.h>

#include "model/StreamClipboard.h"

TEST(StreamClipboardGui, PutThenGetRoundTrip)
{
    const wxDataFormat format = CStreamClipboard::DesignFormat();
    CStreamClipboard out;
    // The explicit length keeps the embedded zero byte and the text after it, so the comparison
    // below also checks that binary content survives the clipboard.
    const std::string bytes("<?xml?>\r\n<SHEET a='\xD0\x96'/>\r\n\0tail", 32);
    out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    if (!wxTheClipboard->Open())
        GTEST_SKIP() << "clipboard unavailable";
    wxTheClipboard->Clear();
    EXPECT_TRUE(out.PutOnClipboard(format));
    wxTheClipboard->Close();

    ASSERT_TRUE(wxTheClipboard->Open());
    CStreamClipboard in;
    EXPECT_EQ(in.GetFromClipboard(format), 1);
    EXPECT_EQ(std::string(in.View()), bytes);
    // A format that is not there leaves the array empty.
    CStreamClipboard other;
    EXPECT_EQ(other.GetFromClipboard(wxDataFormat(wxS("Pelmar No Such Format"))), 0);
    EXPECT_TRUE(other.GetData().empty());
    wxTheClipboard->Close();
}
