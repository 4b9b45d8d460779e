// A class is found by its file's name: it is declared in a header named after it
// (CDrawTag in DrawTag.h, LOGFONT in LogFont.h), and every file that defines its
// members starts with that name (TavrinDoc.cpp, TavrinDocXml.cpp ...). A small
// type that only serves one class (a key, a scope guard, a record, an observer
// interface) may stay in that class's header: such types are listed below, each
// with the header it stands in, and their members count as that class's.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace sourcetree;

struct Beside {
    const char* type;
    const char* header;  // path from the source root
};

// Types that stand beside the class (or the functions) they serve.
const std::vector<Beside> kBeside = {
    {"MenuEntry", "res/Menus.h"},                     // a line of a menu's table
    {"AcceleratorEntry", "res/Menus.h"},              // a key of the key table
    {"ToolbarTable", "res/Menus.h"},                  // a toolbar's buttons
    {"CursorDrawing", "res/Cursors.h"},               // a cursor's drawing and hotspot
    {"CFileReportScope", "platform/FileReport.h"},    // makes a report current
    {"MessageCapture", "platform/ResourceMessage.h"}, // captures what the message functions show
    {"SettingValue", "platform/SettingsFile.h"},      // one value of the file
    {"CAnalysisParameterInfo", "model/AnalysisParameters.h"},  // a row of the parameters' table
    {"CSpectrumKeys", "model/AnalysisParameters.h"},           // the keys of one spectrum analysis
    {"CWindowPlacement", "model/AppProfile.h"},       // what the profile keeps of a window
    {"CDoublePointKey", "model/DoublePoint.h"},       // hash key of a point
    {"CDoublePointLess", "model/DoublePoint.h"},
    {"DevicePen", "model/DrawDevice.h"},              // what a device is asked to draw with
    {"DeviceBrush", "model/DrawDevice.h"},
    {"Record", "model/EmfFormat.h"},                  // the format's record header
    {"CAffine", "model/EmfPlayer.h"},                 // the player's transform
    {"LogFontKeyLess", "model/LogFont.h"},
    {"CPageSizeRow", "model/PageSizeTable.h"},
    {"DrawRecord", "model/RecordingDevice.h"},        // one recorded call
    {"CStreamException", "model/Stream.h"},           // what a stream throws
    {"CStreamDbRecord", "model/StreamDb.h"},          // the database side of the stream
    {"CRegistry", "model/TavrinRegistry.h"},          // the program key the settings object opens
    {"CFixedTextMeasurer", "model/TextMeasurer.h"},   // the default measurer
    {"CXMLName", "model/XMLReader.h"},                // an attribute name the reader is asked for
    {"xml_parse_tag", "model/XMLReader.h"},           // the reader's last tag at a level
    {"CAutoSaveTimer", "objects/AutoSave.h"},         // the timer the autosave arms
    {"CAutoSaveWxTimer", "objects/AutoSave.h"},
    {"DragRecord", "objects/DragUtils.h"},            // one object following a drag
    {"PolygonVertex", "objects/DrawPolygon.h"},
    {"CWireSegment", "objects/JunctionUtils.h"},
    {"CFileHeader", "objects/LegacyDesignReader.h"},  // the legacy file's header
    {"CDocumentCache", "objects/MultiSheetDoc.h"},    // the design's slot for kept results
    {"ObserverIterator", "objects/ObserverView.h"},
    {"doc_invalidrect", "objects/SheetOwner.h"},      // the hint a sheet sends its owner
    {"CShapeStyle", "objects/StyleProperties.h"},
    {"CUndoRecord", "objects/UndoLevel.h"},           // one record of a level
    {"CSymbolField", "symbols/SymbolRecord.h"},       // one field of a symbol record
    {"SymbolVariantKey", "symbols/DesignFileSymbol.h"},
    {"CDrawMethodField", "symbols/DrawMethod.h"},
    {"CLibraryStoreObserver", "symbols/LibraryStore.h"},
    {"CLibraryNameRow", "symbols/LibraryStore.h"},
    {"CLibraryDrawingReader", "symbols/LibraryStoreNameSet.h"},
    {"CMethodParameterRow", "symbols/MethodProperties.h"},
    {"COpenLibraryListObserver", "symbols/OpenLibraries.h"},  // told of changes of the list
    {"CLibraryUseQuery", "symbols/OpenLibraries.h"},          // asked whether a store is in use
    {"CPinPanelValues", "symbols/PinProperties.h"},
    {"CLibraryNameRef", "symbols/SymbolChooserList.h"},       // one row of the list
    {"KeepResourceFileIds", "symbols/SymbolDrawing.h"},
    {"CNoCaseLess", "netlist/NetListPart.h"},                 // orders the part's texts
    {"CPartsListEntry", "netlist/PartsList.h"},               // one line of the list
    {"CPcbPart", "netlist/PcbDesign.h"},                      // the parts, pins and nets the design lists
    {"CPcbPin", "netlist/PcbDesign.h"},
    {"CPcbNet", "netlist/PcbDesign.h"},
    {"CAnalysisLists", "netlist/SpiceAnalysis.h"},            // what the analysis dialogs offer
    {"CDeckFinding", "netlist/SpiceDeckWriter.h"},            // one finding of the deck check
    {"CStartOptions", "app/Editor.h"},                          // what the program is started with
    {"CSheetUpdateHint", "app/windows/DesignDocument.h"},       // the hint the document sends its views
    {"CSheetViewSink", "app/windows/DesignDocument.h"},         // a view that shows sheets, as the document sees it
    {"CSheetWindow", "app/windows/TavrinView.h"},               // the view's window, passing its events on
    {"CSpectrumFields", "app/analysis/SpectrumSheet.h"},         // every field of the sheet's pages
    {"CKNIRefusal", "app/analysis/DlgFourKNI.h"},                // what the checks on OK refuse
    {"CSimulatorOption", "app/analysis/OptionsRunPropertySheet.h"},  // a row of the options' table
    {"CPrintOptions", "app/printing/SheetPrintout.h"},           // the choices a print job is made with
    {"CFolderView", "app/sheet/FolderFrame.h"},               // the view inside a tab frame, as the frame sees it
    {"CFolderTab", "app/sheet/FolderTabCtrl.h"},              // one tab of the strip
    {"CFolderButton", "app/sheet/FolderTabCtrl.h"},           // the strip's scroll buttons
    {"CSizerBarOwner", "app/sheet/SizerBar.h"},               // told where the bar was dragged
    {"WinMgrEntry", "app/sheet/WinMgr.h"},                    // a row of the layout's table
    {"WinMgrSizeInfo", "app/sheet/WinMgr.h"},
    {"CWinMgrSizeSource", "app/sheet/WinMgr.h"},              // asked for the sizes of the layout's windows
    {"CLayoutRect", "app/sheet/WinMgr.h"},
    {"ScrollSteps", "app/sheet/SheetViewGeometry.h"},         // a scroll bar's line and page steps
    {"ScrollBarSetting", "app/sheet/SheetViewGeometry.h"},    // a scroll bar's position, thumb and range
    {"SymbolPreviewScale", "app/widgets/SymbolPreview.h"},      // the limits a preview is drawn within
};

// The file name a class is looked for under: CDrawTag in DrawTag, LOGFONT in LogFont.
std::string FileNameOf(const std::string& type)
{
    if (type.size() > 1 && type[0] == 'C' && std::isupper(static_cast<unsigned char>(type[1])))
        return type.substr(1);
    return type;
}

// The lines of a text.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The classes and structs a header defines at namespace level: a definition
// starts its line (a class's members are indented) and reaches its brace
// before any semicolon (a declaration "class CFoo;" defines nothing).
std::vector<std::string> DefinedClasses(const std::string& code)
{
    static const std::regex head(R"(^(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*))");
    std::vector<std::string> types;
    const std::vector<std::string> lines = LinesOf(code);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_search(lines[i], match, head))
            continue;
        // The definition's head may run over a few lines (base classes).
        std::string rest = match.suffix().str();
        for (std::size_t k = i + 1; k < lines.size() && k < i + 4 && rest.find_first_of("{;") == std::string::npos; ++k)
            rest += lines[k];
        const std::size_t stop = rest.find_first_of("{;");
        if (stop != std::string::npos && rest[stop] == '{')
            types.push_back(match[1].str());
    }
    return types;
}

// The classes and structs a source file defines with external linkage: at
// namespace level outside any anonymous namespace (a class local to its file
// stands in an anonymous namespace). Members' definitions ("struct
// CFoo::Inner {") belong to their class and are not counted.
std::vector<std::string> ExternalClassesOfSource(const std::string& code)
{
    static const std::regex head(
        R"(^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\b(?!\s*::))");
    static const std::regex namedNamespace(R"(\bnamespace\s+[\w:]+\s*$)");
    static const std::regex anonymousNamespace(R"(\bnamespace\s*$)");
    enum Scope { NAMED, ANONYMOUS, OTHER };
    std::vector<Scope> scopes;
    std::vector<std::string> types;
    const std::vector<std::string> lines = LinesOf(code);
    std::string statement;  // since the last ';', '{' or '}'
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool external =
            std::all_of(scopes.begin(), scopes.end(), [](Scope s) { return s == NAMED; });
        std::smatch match;
        if (external && std::regex_search(lines[i], match, head)) {
            std::string rest = match.suffix().str();
            for (std::size_t k = i + 1; k < lines.size() && k < i + 4 && rest.find_first_of("{;") == std::string::npos;
                 ++k)
                rest += lines[k];
            const std::size_t stop = rest.find_first_of("{;");
            if (stop != std::string::npos && rest[stop] == '{')
                types.push_back(match[1].str());
        }
        for (const char c : lines[i] + "\n") {
            if (c == '{') {
                scopes.push_back(std::regex_search(statement, namedNamespace)       ? NAMED
                                 : std::regex_search(statement, anonymousNamespace) ? ANONYMOUS
                                                                                    : OTHER);
                statement.clear();
            } else if (c == '}') {
                if (!scopes.empty())
                    scopes.pop_back();
                statement.clear();
            } else if (c == ';') {
                statement.clear();
            } else {
                statement += c;
            }
        }
    }
    return types;
}

// Classes and structs defined at namespace level, with the header each stands in.
std::map<std::string, std::string> ClassesByHeader(std::vector<std::string>& faults)
{
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> beside;
    for (const Beside& b : kBeside)
        beside[b.type] = b.header;
    for (const std::string& folder : ProgramFolders()) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            if (file.path.extension() != ".h") {
                // A class of a source file is local to it, or has its header.
                for (const std::string& type : ExternalClassesOfSource(CodeOnly(file.text)))
                    faults.push_back(type + " is declared in " + RelativePath(file) +
                                     " with external linkage: it gets a header, or an anonymous namespace");
                continue;
            }
            const std::string header = RelativePath(file);
            const std::string stem = file.path.stem().string();
            for (const std::string& type : DefinedClasses(CodeOnly(file.text))) {
                headers[type] = header;
                const auto allowed = beside.find(type);
                if (Lower(FileNameOf(type)) == Lower(stem))
                    continue;
                if (allowed != beside.end() && allowed->second == header)
                    continue;
                faults.push_back(type + " is declared in " + header);
            }
        }
    }
    return headers;
}

// The class of each member defined at the start of a line ("void CFoo::Bar(",
// "CFoo::Pos CFoo::Find(", "CFoo::Inner::Inner("): the first name of the
// qualified name just before the parenthesis.
std::vector<std::string> DefinedMembersOf(const std::string& code)
{
    std::vector<std::string> owners;
    for (const std::string& line : LinesOf(code)) {
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line[0] == '#')
            continue;
        const std::size_t paren = line.find('(');
        if (paren == std::string::npos)
            continue;
        std::string head = line.substr(0, paren);
        while (!head.empty() && std::isspace(static_cast<unsigned char>(head.back())))
            head.pop_back();
        const std::size_t space = head.find_last_of(" \t*&");
        const std::string name = space == std::string::npos ? head : head.substr(space + 1);
        const std::size_t scope = name.find("::");
        if (scope != std::string::npos && scope > 0)
            owners.push_back(name.substr(0, scope));
    }
    return owners;
}

TEST(ClassFiles, FindsTheOwnerOfEachDefinition)
{
    const std::string code = "void CDrawTag::Paint(CContext& dc)\n"
                             "CTavrinDoc::ObjectPos CTavrinDoc::FindObject(const CDrawingObject* o)\n"
                             "CTavrinDoc::ToolDispatch::ToolDispatch(CTavrinDoc& sheet)\n"
                             "bool CDoublePoint::operator==(const CDoublePoint& other) const\n"
                             "    return CDrawTag::Make(x);\n"
                             "wxString LocalHelper(const wxString& text)\n";
    EXPECT_EQ(DefinedMembersOf(code),
              (std::vector<std::string>{"CDrawTag", "CTavrinDoc", "CTavrinDoc", "CDoublePoint"}));
    const std::string header = "class CForward;\n"
                               "class CDrawTag : public CDrawingObject {\n"
                               "    struct Inner {\n"
                               "    };\n"
                               "};\n"
                               "template <class T>\n"
                               "class ObserverView {\n"
                               "struct DragRecord\n"
                               "{\n";
    EXPECT_EQ(DefinedClasses(header), (std::vector<std::string>{"CDrawTag", "ObserverView", "DragRecord"}));
    EXPECT_EQ(FileNameOf("CDrawTag"), "DrawTag");
    EXPECT_EQ(FileNameOf("LOGFONT"), "LOGFONT");
    EXPECT_EQ(FileNameOf("ListOfStyles"), "ListOfStyles");
}

TEST(ClassFiles, FindsTheClassesOfASourceFileThatOtherFilesCanName)
{
    const std::string code = "namespace {\n"
                             "class Local {\n"
                             "};\n"
                             "struct Row { int a; };\n"
                             "}  // namespace\n"
                             "namespace pelmar {\n"
                             "class CShared : public wxPanel {\n"
                             "};\n"
                             "namespace {\n"
                             "struct Hidden {};\n"
                             "}\n"
                             "}  // namespace pelmar\n"
                             "struct CDrawLine::EndDrags {\n"
                             "};\n"
                             "class CForward;\n"
                             "void CShared::Paint()\n"
                             "{\n"
                             "    struct Inside {\n"
                             "    };\n"
                             "}\n"
                             "class CStyleList\n"
                             "    : public wxOwnerDrawnComboBox {\n"
                             "};\n";
    EXPECT_EQ(ExternalClassesOfSource(code), (std::vector<std::string>{"CShared", "CStyleList"}));
}

TEST(ClassFiles, EachClassIsDeclaredInAHeaderNamedAfterIt)
{
    std::vector<std::string> faults;
    const std::map<std::string, std::string> headers = ClassesByHeader(faults);
    EXPECT_GT(headers.size(), 100u) << "the headers were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Every entry of the list of side types names a type its header defines: an
// entry left behind by a renamed or removed type would let a new one through.
TEST(ClassFiles, EachSideTypeStandsInItsHeader)
{
    std::vector<std::string> ignored;
    const std::map<std::string, std::string> headers = ClassesByHeader(ignored);
    std::vector<std::string> faults;
    for (const Beside& b : kBeside) {
        const auto found = headers.find(b.type);
        if (found == headers.end())
            faults.push_back(std::string(b.type) + " is defined in no header");
        else if (found->second != b.header)
            faults.push_back(std::string(b.type) + " is defined in " + found->second + ", not in " + b.header);
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(ClassFiles, MembersAreDefinedInFilesStartingWithTheirClassName)
{
    std::vector<std::string> ignored;
    const std::map<std::string, std::string> headers = ClassesByHeader(ignored);
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const std::string& folder : ProgramFolders()) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            if (file.path.extension() != ".cpp")
                continue;
            const std::string stem = file.path.stem().string();
            for (const std::string& owner : DefinedMembersOf(CodeOnly(file.text))) {
                const auto header = headers.find(owner);
                if (header == headers.end())
                    continue;  // a namespace, or a class of a folder above
                const std::string classFile = std::filesystem::path(header->second).stem().string();
                if (stem.rfind(classFile, 0) != 0 && seen.insert(RelativePath(file) + owner).second)
                    faults.push_back(RelativePath(file) + " defines members of " + owner + " (" + header->second + ")");
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
