#pragma once
// Shared helpers of the design-document tests: small object classes known to
// the program-wide factory, temporary folders, files as bytes, and designs
// that have no views and no document manager.
#include <string>
#include <vector>

#include <wx/string.h>

#include "objects/DrawingObject.h"
#include "objects/TavrinDoc.h"
#include "objects/TavrinMultiDoc.h"

class CXMLReader;
class CXMLWriter;

// A point object with a text and a font id: exercises the font table's ids
// (marked used, remapped on load) and comparison by XML form. Kind 43.
class CTestMark : public CDrawingObject {
public:
    explicit CTestMark(CTavrinDoc* sheet, wxString text = wxS("mark"), short font = 0);
    CTestMark(const CTestMark& other) = default;

    int GetKind() const override { return KIND_LINE; }
    void SaveXml(CXMLWriter& writer) const override;
    void LoadXml(CXMLReader& reader) override;
    void MarkResourcesUsed() override;
    std::unique_ptr<CDrawingObject> Copy() const override;
    bool IsEmpty() const override { return text == wxS("empty"); }

    wxString text;
    short font;
};

// Registers the test classes once: "TESTMARK"; and, while the real classes
// are not part of the build, a two-point wire for "WIRE" and legacy code 19
// and an origin marker for "ORIGIN" that sets the sheet's origin.
void RegisterTestObjects();
// Whether the origin marker in use is the test one.
bool TestOriginRegistered();

// A design of one empty sheet, never saved.
class TestDesign : public CTavrinMultiDoc {
public:
    TestDesign();
};

// A fresh folder, removed with its content at the end. In memory where the
// system has a memory file system: for tests that save a great many times,
// where each save's flush to a disk would cost more than the whole test.
class TempFolder {
public:
    explicit TempFolder(bool inMemory = false);
    ~TempFolder();
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + wxS("/") + name; }

private:
    wxString m_path;
};

// A design file whose second sheet is broken XML: the first sheet ("Good",
// one mark) reads, the rest is lost.
// The sheet's objects of one class, in list order.
template <class Object>
std::vector<Object*> ObjectsOfClass(const CTavrinDoc& sheet)
{
    std::vector<Object*> found;
    for (CDrawingObject* object : sheet.GetObjects())
        if (auto* one = dynamic_cast<Object*>(object))
            found.push_back(one);
    return found;
}

// How many objects of a kind a sheet holds.
inline int CountOfKind(const CTavrinDoc& sheet, int kind)
{
    int count = 0;
    for (CDrawingObject* object : sheet.GetObjects())
        count += object->GetKind() == kind ? 1 : 0;
    return count;
}

inline const std::string kDesignWithABrokenSheet =
    "<?xml version='1.0'?><TavroSheets><Tavro><NAME>Good</NAME><TESTMARK text='a'/></Tavro>"
    "<Tavro><NAME>Bad</NAME><TESTMARK text='b' a=></Tavro><Tavro><NAME>Lost</NAME></Tavro></TavroSheets>";

std::string ReadBytes(const wxString& path);
void WriteBytes(const wxString& path, const std::string& bytes);
// The first line in which two texts differ, with both forms of it ("" when
// the texts are equal): a short failure message for two long files.
std::string FirstDifferentLine(const std::string& a, const std::string& b);
wxString ResourceText(unsigned id);
