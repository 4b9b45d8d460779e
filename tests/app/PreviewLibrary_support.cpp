#include "PreviewLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/StreamMemory.h"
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
