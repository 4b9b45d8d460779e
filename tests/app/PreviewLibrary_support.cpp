/*
 * Builds the library fixtures the window tests open. Elements are drawn from Tavro XML that is
 * parsed through a memory stream and stored in a new database library, or a library file is
 * written out and imported so that each drawing appears at all eight orientations. Each builder
 * passes its finished database to AddOpenLibrary. The drawings are either generated (a rectangle
 * sized per element, a fixed pin and box, the L) or cut from the starter library's file.
 * ExpectCentredAndTurned checks a rendered preview of the oriented ones from the dark pixels it
 * finds. The legacy index is written straight to disk.
 */
#include "PreviewLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <wx/ffile.h>

#include "model/StreamMemory.h"
#include "objects/design_support.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

CLibraryStore* OpenRectangleLibrary(const wxString& path, const std::vector<RectangleElement>& elements)
{
    auto db = std::make_unique<CLibraryDb>();
    // A failed step is recorded as a test failure but does not stop the function, unlike
    // OpenPinAndBoxLibrary, which gives null.
    EXPECT_TRUE(db->Create(path));
    for (const RectangleElement& element : elements) {
        std::vector<CLibraryStoreName> names;
        for (const auto& [name, description] : element.names) {
            CLibraryStoreName entry;
            entry.m_name = name;
            entry.m_description = description;
            entry.m_reference = wxS("U?");
            names.push_back(entry);
        }
        CLibraryStoreNameSet set;
        set.SetEntries(names);
        // The orientation belongs to the whole set, so every name of one element shares it.
        set.ORIENTATION = element.orientation;
        // Drawings give their points in millimetres, five design units each.
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n<RECTANGLE a='" +
                                std::to_string(-element.width / 5.0) + "," + std::to_string(-element.height / 5.0) +
                                "' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";
        // For a 60 by 40 element the rectangle's corner a is '-12.000000,-8.000000'
        // (std::to_string gives six decimals), and its far corner sits at the origin. The stream
        // is rewound so that reading starts at the first byte written.
        CTavrinMultiSymbolDoc drawing;
        CStreamMemory stream;
        stream.Write(xml.data(), static_cast<UINT>(xml.size()));
        stream.SetPosition(0);
        EXPECT_TRUE(drawing.ReadStream(stream));
        EXPECT_TRUE(db->StoreSymbol(set, drawing));
    }
    // Ownership of the database passes to AddOpenLibrary, and its result is returned.
    return AddOpenLibrary(std::move(db));
}

namespace {

// One pin and a box.
const std::string kPinAndBoxDrawing =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n"
    "<PIN pos='-10.00000,-4.00000' which='0' elec='0' direction='3' part='0' number='1' show='3' length='10' "
    "number_pos='0' centre_name='0'>IN</PIN>\n"
    "<RECTANGLE a='-8.00000,-8.00000' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";

}  // namespace

CLibraryStore* OpenPinAndBoxLibrary(const wxString& path, const std::vector<std::pair<wxString, wxString>>& names)
{
    auto db = std::make_unique<CLibraryDb>();
    // Any failure in creating, parsing or storing gives null, so a partly filled library is never
    // added.
    if (!db->Create(path))
        return nullptr;
    for (const auto& [name, description] : names) {
        CLibraryStoreName entry;
        entry.m_name = name;
        entry.m_description = description;
        entry.m_reference = wxS("U?");
        CLibraryStoreNameSet element;
        // Each name becomes its own element with a single entry, whereas in OpenRectangleLibrary
        // one element may carry several names.
        element.SetEntries({entry});
        CTavrinMultiSymbolDoc drawing;
        CStreamMemory stream;
        stream.Write(kPinAndBoxDrawing.data(), static_cast<UINT>(kPinAndBoxDrawing.size()));
        stream.SetPosition(0);
        if (!drawing.ReadStream(stream) || !db->StoreSymbol(element, drawing))
            return nullptr;
    }
    return AddOpenLibrary(std::move(db));
}

// At five design units a millimetre, the lines span 12 by 8 millimetres, which is 60 by 40 units,
// and they meet at the corner (-12,0).
const char* const kLDrawing = "<Tavro>\n<LINE style='0' a='-12.00000,-8.00000' b='-12.00000,0.00000'/>\n"
                               "<LINE style='0' a='-12.00000,0.00000' b='0.00000,0.00000'/>\n</Tavro>";

std::string StarterLibraryDrawing(const wxString& name)
{
    wxString text;
    // PELMAR_SOURCE_DIR is pasted into the literal, so the file's path is fixed when the tests are
    // built.
    wxFFile file(wxS(PELMAR_SOURCE_DIR "/library/Basic.xml"));
    if (!file.IsOpened() || !file.ReadAll(&text))
        return {};
    // Only the first element whose name tag matches exactly is used.
    const int named = text.Find(wxS("<NAME type='0'>") + name + wxS("</NAME>"));
    if (named == wxNOT_FOUND)
        return {};
    const wxString rest = text.Mid(static_cast<size_t>(named));
    const int begin = rest.Find(wxS("<Tavro>"));
    const int end = rest.Find(wxS("</Tavro>"));
    // Both tags are searched for from the name onward, so the drawing taken is the first one after
    // the name.
    if (begin == wxNOT_FOUND || end < begin)
        return {};
    // The 8 added to the length keeps the closing tag "</Tavro>", which is eight characters long.
    return rest.Mid(static_cast<size_t>(begin), static_cast<size_t>(end - begin) + 8).utf8_string();
}

wxString OrientedName(const wxString& name, int orientation)
{
    // For example, "R" at orientation 3 becomes "R-3".
    return wxString::Format(wxS("%s-%d"), name, orientation);
}

CLibraryStore* OpenOrientedLibrary(const wxString& path, const std::vector<NamedDrawing>& drawings)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Library>\n";
    for (const NamedDrawing& drawing : drawings)
        for (int orientation = 0; orientation < kOrientationCount; ++orientation)
            xml += "<SYMBOL><PPP>1</PPP><ORIENTATION>" + std::to_string(orientation) +
                   "</ORIENTATION><DETAILS><NAME type='0'>" + OrientedName(drawing.name, orientation).utf8_string() +
                   "</NAME><REF type='0'>U?</REF><DESCRIPTION>turned</DESCRIPTION></DETAILS>" + drawing.tavro +
                   "</SYMBOL>\n";
    xml += "</Library>\n";
    const wxString file = path + wxS(".xml");
    // The text goes to path plus ".xml" and is then imported, so it passes through the same import
    // that a user's library file does.
    WriteBytes(file, xml);
    auto db = std::make_unique<CLibraryDb>();
    if (!db->Create(path))
        return nullptr;
    // Two drawings give 16 symbols; any other count from ImportXml fails the test and gives null.
    const int expected = static_cast<int>(drawings.size()) * kOrientationCount;
    const int imported = db->ImportXml(file);
    EXPECT_EQ(imported, expected);
    return imported == expected ? AddOpenLibrary(std::move(db)) : nullptr;
}

namespace {

// Each orientation of the L (vertical line left, horizontal one at the foot):
// on which side of the box's middle its lines' mean lies across (-1 left)
// and down (-1 up).
struct LTurn {
    int across;
    int down;
};
// At orientation 0 the L's lines lie along its left side and its foot, so their mean falls left of
// and below the box's middle, which gives {-1, 1}.
constexpr LTurn kLTurns[kOrientationCount] = {{-1, 1}, {-1, -1}, {1, -1}, {-1, -1}, {1, 1}, {1, -1}, {1, 1}, {-1, 1}};

}  // namespace

void ExpectCentredAndTurned(const wxImage& picture, const wxRect& area, const wxString& drawing, int orientation,
                            const wxString& where)
{
    // Dark: the drawing's black lines, not the white or grey under them.
    wxRect box;
    double sumX = 0;
    double sumY = 0;
    long count = 0;
    // The area is clipped to the picture first, so no pixel outside the picture is read.
    const wxRect inside = area.Intersect(wxRect(picture.GetSize()));
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x)
            if (std::max({picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y)}) < 128) {
                // The first dark pixel seeds the box directly instead of being united with the
                // empty starting rectangle.
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
                sumX += x;
                sumY += y;
                ++count;
            }
    const std::string what =
        (where + wxString::Format(wxS(": %s at orientation %d"), drawing, orientation)).utf8_string();
    // The check stops here when nothing dark was found, since the means below divide by count.
    ASSERT_GT(count, 0) << what;
    // This is the middle of a run of pixels: x 10 with width 5 covers pixels 10 to 14, so the
    // middle is 12.
    const double middleX = box.x + (box.width - 1) / 2.0;
    const double middleY = box.y + (box.height - 1) / 2.0;
    EXPECT_NEAR(middleX, area.x + (area.width - 1) / 2.0, 1.5) << what << ", drawn at x " << box.x << "-"
                                                                 << box.GetRight();
    EXPECT_NEAR(middleY, area.y + (area.height - 1) / 2.0, 1.5) << what << ", drawn at y " << box.y << "-"
                                                                  << box.GetBottom();
    // Both drawings are wider than tall until turned a quarter (codes 2 and 3).
    EXPECT_EQ(box.width > box.height, (orientation & 2) == 0) << what << ", drawn " << box.width << " x " << box.height;
    if (drawing == wxS("L")) {
        // Only the L is checked for its turn; the & 7 keeps the index within the table's eight
        // entries.
        const LTurn& turn = kLTurns[orientation & 7];
        EXPECT_EQ(sumX / count < middleX ? -1 : 1, turn.across) << what;
        EXPECT_EQ(sumY / count < middleY ? -1 : 1, turn.down) << what;
    }
}

void WriteEmptyLegacyIndex(const wxString& path)
{
    CStreamMemory index;
    index.WriteString(wxS("Pelmar"));
    index.WriteByte(6);
    index.WriteInt16(3162);
    WriteBytes(path + wxS(".idx"), std::string(index.View()));
}
