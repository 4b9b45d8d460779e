#pragma once
// Reading and writing a resource table on its own, as the sheet's reader and
// writer do it, for the tests of each table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DocResource.h"
#include "model/StreamMemory.h"
#include "model/XMLReader.h"
#include "model/XmlTestSupport.h"
#include "model/XMLWriter.h"

namespace resource_test {

inline std::string Text(const CStreamMemory& s)
{
    return std::string(s.View());
}

// Writes the used entries of a table inside a root element; returns the bytes.
inline std::string SaveTable(const CDocResource& table, const wxString& element)
{
    return xml_test::WrittenInside(wxS("Tavro"),
                                   [&](CXMLWriter& writer) { table.SaveXmlList(nullptr, element, writer); });
}

// Reads every child of the root element of xml into the table (after a reset, as the
// sheet reader does at the first resource element; keepFileIds as a whole sheet's load).
inline void LoadTable(CDocResource& table, const std::string& xml, bool keepFileIds = false)
{
    xml_test::XmlInput input(xml);
    CXMLReader& reader = input.Reader();
    ASSERT_TRUE(input.IntoRoot());
    wxString name;
    table.ResetMapping(keepFileIds);
    while (reader.NextTag(name))
        table.ReadEntryXml(nullptr, reader);
    reader.OutOfTag();
}

// Marks used the entries that the given file ids map to (what objects do on reading
// and then on saving).
inline void MarkFileIdsUsed(CDocResource& table, const std::vector<short>& fileIds)
{
    table.ClearUsed();
    for (short id : fileIds)
        table.MarkUsed(table.MapFileId(id));
}

inline std::string Wrap(const std::string& inner)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tavro>\r\n" + inner + "</Tavro>\r\n";
}

}  // namespace resource_test
