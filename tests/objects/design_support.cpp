/*
 * Test object classes known to the program-wide object factory, plus folder and file helpers for
 * the design-document tests. CTestMark writes its two points, text and font id as a TESTMARK
 * element, and on load maps the font id through the sheet's options. CTestWire and CTestOrigin
 * take the WIRE name with legacy code 19, and the ORIGIN name, only where the factory has nothing
 * registered under them. RegisterTestObjects must run before any stream naming these elements is
 * read, and later calls do nothing. TempFolder makes a fresh directory and deletes it with its
 * content when it is destroyed, and the byte helpers read or write a whole file at once.
 */
#include "design_support.h"

#include <wx/filename.h>
#include <wx/ffile.h>

#include <sstream>

#include "model/DesignOptions.h"
#include "model/XMLReader.h"
#include "model/XMLWriter.h"
#include "model/XmlTestSupport.h"
#include "objects/ObjectFactory.h"
#include "objects/TavrinDoc.h"
#include "platform/ResourceMessage.h"

CTestMark::CTestMark(CTavrinDoc* sheet, wxString text, short font)
    : CDrawingObject(sheet), text(std::move(text)), font(font)
{
}

void CTestMark::SaveXml(CXMLWriter& writer) const
{
    xml_test::OpenWithPoints(writer, wxS("TESTMARK"), a, b);
    writer.AddAttribute(wxS("text"), text);
    writer.WriteIntAttribute(wxS("font"), font);
    writer.CloseTag();
}

void CTestMark::LoadXml(CXMLReader& reader)
{
    xml_test::ReadPoints(reader, a, b);
    reader.ReadStringAttribute(wxS("text"), text);
    int fileId = 0;
    // The font is remapped only when the attribute is present and the object has a sheet;
    // otherwise it keeps the value it was constructed with, 0 by default.
    if (reader.ReadIntAttribute(wxS("font"), fileId) && GetSheet())
        font = GetSheet()->GetOptions().MapFontFileId(static_cast<short>(fileId));
}

void CTestMark::MarkResourcesUsed()
{
    // Without a sheet there is no font table, so nothing is marked.
    if (GetSheet())
        GetSheet()->GetOptions().MarkFontUsed(font);
}

std::unique_ptr<CDrawingObject> CTestMark::Copy() const { return std::make_unique<CTestMark>(*this); }

namespace {

class CTestWire : public CDrawingObject {
public:
    using CDrawingObject::CDrawingObject;
    CTestWire(const CTestWire&) = default;
    int GetKind() const override { return KIND_WIRE; }
    void SaveXml(CXMLWriter& writer) const override
    {
        xml_test::OpenWithPoints(writer, wxS("WIRE"), a, b);
        writer.CloseTag();
    }
    void LoadXml(CXMLReader& reader) override { xml_test::ReadPoints(reader, a, b); }
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CTestWire>(*this); }
};

class CTestOrigin : public CDrawingObject {
public:
    using CDrawingObject::CDrawingObject;
    std::unique_ptr<CDrawingObject> Copy() const override { return std::make_unique<CTestOrigin>(*this); }
    int GetKind() const override { return KIND_ORIGIN; }
    bool IsDrawingAid() const override { return true; }
    void LoadXml(CXMLReader& reader) override
    {
        reader.GetAttribute(wxS("pos"), a);
        b = a;
        // The sheet's origin is set only for a valid position read from the element; b is set
        // equal to a either way, so the marker stays a single point.
        if (GetSheet() && a.IsValid())
            GetSheet()->GetOptions().SetOrigin(a);
    }
};

// Set only when the ORIGIN registration below is the test one.
bool g_testOrigin = false;

}  // namespace

void RegisterTestObjects()
{
    // A function-local static runs its initializer exactly once, so repeated calls from many tests
    // do not register the names again.
    static const bool done = [] {
        CObjectFactory& factory = CObjectFactory::Get();
        factory.RegisterXml(wxS("TESTMARK"),
                            [](CTavrinDoc* sheet) { return std::make_unique<CTestMark>(sheet); });
        // Both the name and code 19 must be free, and they are registered together, so a real wire
        // class keeps either one.
        if (!factory.HasElement(wxS("WIRE")) && !factory.HasLegacyCode(19)) {
            auto wire = [](CTavrinDoc* sheet) { return std::make_unique<CTestWire>(sheet); };
            factory.RegisterXml(wxS("WIRE"), wire);
            factory.RegisterLegacy(19, wire);
        }
        if (!factory.HasElement(wxS("ORIGIN"))) {
            factory.RegisterXml(wxS("ORIGIN"),
                                [](CTavrinDoc* sheet) { return std::make_unique<CTestOrigin>(sheet); });
            g_testOrigin = true;
        }
        return true;
    }();
    (void)done;
}

bool TestOriginRegistered() { return g_testOrigin; }

TestDesign::TestDesign() = default;

TempFolder::TempFolder(bool inMemory)
{
    const bool memory = inMemory && wxFileName::DirExists(wxS("/dev/shm"));
    // CreateTempFileName makes a unique empty file; removing it and making a folder of the same
    // name gives a fresh folder name.
    m_path = wxFileName::CreateTempFileName(memory ? wxS("/dev/shm/pelmar-design") : wxS("pelmar-design"));
    wxRemoveFile(m_path);
    wxMkdir(m_path);
}

TempFolder::~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }

std::string ReadBytes(const wxString& path)
{
    wxFFile file(path, "rb");
    std::string bytes;
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!file.IsOpened())
        return bytes;
    char buffer[4096];
    size_t n;
    while ((n = file.Read(buffer, sizeof buffer)) > 0)
        bytes.append(buffer, n);
    return bytes;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

std::string FirstDifferentLine(const std::string& a, const std::string& b)
{
    std::istringstream ia(a), ib(b);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(ia, la));
        const bool moreB = static_cast<bool>(std::getline(ib, lb));
        if (!moreA && !moreB)
            return std::string();
        if (moreA != moreB || la != lb)
            return "line " + std::to_string(line) + ": " + la + " | " + lb;
    }
}

wxString ResourceText(unsigned id)
{
    wxString text;
    // Returns whatever LoadMessageText stored in text.
    pelmar::detail::LoadMessageText(id, &text);
    return text;
}
