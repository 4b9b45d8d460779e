#include "PreviewLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/StreamMemory.h"
#include "objects/design_support.h"
#include "symbols/LibraryDb.h"
#include "symbols/OpenLibraries.h"
#include "symbols/TavrinMultiSymbolDoc.h"

CLibraryStore* OpenRectangleLibrary(const wxString& path, const std::vector<RectangleElement>& elements)
{
    auto db = std::make_unique<CLibraryDb>();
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
        set.ORIENTATION = element.orientation;
        // Drawings give their points in millimetres, five design units each.
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tavro>\n<RECTANGLE a='" +
                                std::to_string(-element.width / 5.0) + "," + std::to_string(-element.height / 5.0) +
                                "' b='0.00000,0.00000' style='0' fill='0'/>\n</Tavro>\n";
        CTavrinMultiSymbolDoc drawing;
        CStreamMemory stream;
        stream.Write(xml.data(), static_cast<UINT>(xml.size()));
        stream.SetPosition(0);
        EXPECT_TRUE(drawing.ReadStream(stream));
        EXPECT_TRUE(db->StoreSymbol(set, drawing));
    }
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
    if (!db->Create(path))
        return nullptr;
    for (const auto& [name, description] : names) {
        CLibraryStoreName entry;
        entry.m_name = name;
        entry.m_description = description;
        entry.m_reference = wxS("U?");
        CLibraryStoreNameSet element;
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

void WriteEmptyLegacyIndex(const wxString& path)
{
    CStreamMemory index;
    index.WriteString(wxS("Pelmar"));
    index.WriteByte(6);
    index.WriteInt16(3162);
    WriteBytes(path + wxS(".idx"), std::string(index.View()));
}
