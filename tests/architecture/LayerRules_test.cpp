// The rules that keep the libraries in one chain and free of windows, checked on the
// source tree itself: res < platform < model < objects < symbols < netlist < app.
// A library includes only its own folder and the folders below it, and none of them
// opens a window, a menu or a dialog (drawing through wxDC is allowed; windows,
// menus, dialogs, documents and process start-up belong to the application).
// Inside app/ the same order holds between its folders: app/widgets <
// app/sheet < app/panels < app/printing < app/dialogs < app/analysis <
// app/workers < app/windows < app itself; no file names a class of a folder
// above its own, and no include runs back up between the classes of one
// folder either.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace sourcetree;

const std::array<std::string, 7> kChain = {"res", "platform", "model", "objects", "symbols", "netlist", "app"};
const std::array<std::string, 6> kLibraries = {"res", "platform", "model", "objects", "symbols", "netlist"};

// Everything that shows or runs something outside drawing: windows, menus,
// dialogs, the document framework, message boxes, process start-up.
const std::vector<std::string> kWindowApi = {
    "wxFileSelector", "wxLoadFileSelector", "wxSaveFileSelector", "wxFileDialog", "wxDirDialog", "wxDirSelector",
    "wxGetTextFromUser", "wxTextEntryDialog", "wxFontDialog", "wxColourDialog", "wxPrintDialog",
    "wxMessageBox", "wxMessageDialog", "wxRichMessageDialog", "wxMenu", "wxMenuBar", "wxDialog",
    "wxFrame", "wxDocument", "wxView", "wxDocManager", "wxDocTemplate", "wxExecute", "wxShell",
    "GetTopWindow", "wxTheApp", "wxGetApp", "wxPopupWindow", "wxTipWindow", "wxLogError", "wxLogMessage",
    // The keyboard's state belongs to the editor's input handling.
    "wxGetKeyState",
};

// Starting other programs is the platform layer's job (file-type registration, the
// simulator); the libraries above it go through it.
const std::vector<std::string> kProcessApi = {"wxExecute", "posix_spawn", "posix_spawnp", "fork", "vfork",
                                              "execv", "execvp", "execve", "popen", "system"};

int Rank(const std::string& folder)
{
    const auto it = std::find(kChain.begin(), kChain.end(), folder);
    return it == kChain.end() ? -1 : static_cast<int>(it - kChain.begin());
}

// Folders named by the quoted includes of a text ("model/Context.h" names model).
std::vector<std::string> IncludedFolders(const std::string& text)
{
    static const std::regex include(R"(#\s*include\s*"([A-Za-z_]+)/)");
    std::vector<std::string> folders;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
        folders.push_back((*it)[1].str());
    return folders;
}

TEST(LayerRules, CodeOnlyDropsCommentsAndTexts)
{
    const std::string code = CodeOnly("a(); // wxMenu\n/* wxFrame */ b(\"wxDialog \\\" x\");\nc('\"');");
    EXPECT_EQ(code.find("wxMenu"), std::string::npos);
    EXPECT_EQ(code.find("wxFrame"), std::string::npos);
    EXPECT_EQ(code.find("wxDialog"), std::string::npos);
    EXPECT_NE(code.find("a();"), std::string::npos);
    EXPECT_NE(code.find("c("), std::string::npos);
    EXPECT_EQ(IncludedFolders("#include \"model/Context.h\"\n#include <wx/menu.h>\n"),
              std::vector<std::string>{"model"});
}

// Includes of the files under prefix + each folder of the chain that reach above
// that folder.
std::vector<std::string> UpwardIncludes(const std::string& prefix)
{
    std::vector<std::string> faults;
    for (const std::string& top : kChain) {
        for (const SourceFile& file : SourcesUnder(prefix + top)) {
            for (const std::string& folder : IncludedFolders(file.text)) {
                if (Rank(folder) > Rank(top))
                    faults.push_back(file.path.string() + " includes " + folder + "/");
            }
        }
    }
    return faults;
}

TEST(LayerRules, EachFolderIncludesOnlyItselfAndTheFoldersBelow)
{
    const std::vector<std::string> faults = UpwardIncludes("");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(LayerRules, TestsOfAFolderIncludeNothingAboveIt)
{
    const std::vector<std::string> faults = UpwardIncludes("tests/");
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(LayerRules, LibrariesOpenNoWindowMenuOrDialog)
{
    std::vector<std::string> faults;
    std::size_t scanned = 0;
    for (const std::string& top : kLibraries) {
        for (const SourceFile& file : SourcesUnder(top)) {
            ++scanned;
            const std::string code = CodeOnly(file.text);
            std::vector<std::string> words = kWindowApi;
            if (top != "platform")
                words.insert(words.end(), kProcessApi.begin(), kProcessApi.end());
            for (const std::string& word : words) {
                if (HasWord(code, word))
                    faults.push_back(file.path.string() + " uses " + word);
            }
        }
    }
    EXPECT_GT(scanned, 100u) << "the library sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// platform/ stands on wxBase alone: strings, file names, files and the log. The
// headers of the toolkit it may include are wxBase's; images, drawing and
// windows start in model/.
TEST(LayerRules, PlatformIncludesOnlyWxBase)
{
    const std::set<std::string> base = {"string.h",   "arrstr.h",   "strconv.h", "tokenzr.h", "datetime.h", "log.h",
                                        "filename.h", "filefn.h",   "file.h",    "ffile.h",   "dir.h",      "utils.h",
                                        "textfile.h", "stdpaths.h", "stream.h",  "mstream.h", "wfstream.h", "txtstrm.h"};
    static const std::regex include(R"(#\s*include\s*<wx/([\w/.]+)>)");
    std::vector<std::string> faults;
    std::size_t includes = 0;
    for (const SourceFile& file : SourcesUnder("platform")) {
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), include), end; it != end; ++it) {
            ++includes;
            if (!base.count((*it)[1].str()))
                faults.push_back(file.path.string() + " includes wx/" + (*it)[1].str());
        }
    }
    EXPECT_GT(includes, 5u) << "the sources of platform/ were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// ---- inside app/ ---------------------------------------------------------------------

// The layers of app/, lowest first, by their folders under app/: the small
// controls, bars and menus; what draws and frames a sheet view; the property
// window's panels; printing; the dialogs; the analysis dialogs; the workers
// the design windows hand commands to; the windows; app/ itself ("").
const std::array<std::string, 9> kAppLayers = {"widgets", "sheet",    "panels",  "printing", "dialogs",
                                                "analysis", "workers", "windows",  ""};

// The layer of a file under app/: its folder's name, or "" for app/ itself.
std::string AppLayerOf(const std::filesystem::path& path)
{
    const std::string parent = path.parent_path().filename().string();
    return std::find(kAppLayers.begin(), kAppLayers.end(), parent) != kAppLayers.end() ? parent : std::string();
}

int AppRank(const std::string& layer)
{
    return static_cast<int>(std::find(kAppLayers.begin(), kAppLayers.end(), layer) - kAppLayers.begin());
}

struct AppInclude {
    std::string layer;  // of the included header
    std::string stem;   // its file name without ".h"
};

// The app/ headers a text includes ("app/windows/TavrinView.h": windows, TavrinView).
// A folder that is no layer ranks above them all, so an include of it is refused.
std::vector<AppInclude> AppIncludes(const std::string& text)
{
    static const std::regex include(R"(#\s*include\s*"app/(?:(\w+)/)?(\w+)\.h")");
    std::vector<AppInclude> found;
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
        found.push_back({(*it)[1].str(), (*it)[2].str()});
    return found;
}

// The includes of a file of app/ that reach a layer above its own.
std::vector<std::string> UpwardAppIncludes(const std::filesystem::path& path, const std::string& text)
{
    std::vector<std::string> faults;
    const std::string layer = AppLayerOf(path);
    for (const AppInclude& include : AppIncludes(text))
        if (AppRank(include.layer) > AppRank(layer))
            faults.push_back(path.string() + " includes app/" +
                             (include.layer.empty() ? std::string() : include.layer + "/") + include.stem + ".h");
    return faults;
}

// The classes and structs a header defines (a definition starts its line).
std::vector<std::string> DefinedTypes(const std::string& code)
{
    static const std::regex head(R"((?:^|\n)(?:class|struct)\s+(\w+)[^;{]*\{)");
    std::vector<std::string> types;
    for (std::sregex_iterator it(code.begin(), code.end(), head), end; it != end; ++it)
        types.push_back((*it)[1].str());
    return types;
}

// The class file a file of app/ belongs to: the header whose name is the
// longest start of the file's name (TavrinViewInput.cpp: TavrinView).
std::string ClassFileOf(const std::string& stem, const std::set<std::string>& headers)
{
    std::string best = stem;
    std::size_t length = 0;
    for (const std::string& header : headers)
        if (stem.rfind(header, 0) == 0 && header.size() > length) {
            best = header;
            length = header.size();
        }
    return best;
}

// The cycles of a graph, each as its nodes in order, the first node again at
// the end; each cycle is reported once, from the first node it was met at.
std::vector<std::vector<std::string>> Cycles(const std::map<std::string, std::set<std::string>>& graph)
{
    std::vector<std::vector<std::string>> cycles;
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (state[next] == 1) {
                    std::vector<std::string> cycle(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    cycles.push_back(cycle);
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0)
            visit(node);
    return cycles;
}

TEST(LayerRules, FindsTheLayersAndCyclesInsideApp)
{
    EXPECT_EQ(AppLayerOf("/src/app/widgets/NumberFields.h"), "widgets");
    EXPECT_EQ(AppLayerOf("/src/app/panels/EditDlg.h"), "panels");
    EXPECT_EQ(AppLayerOf("/src/app/analysis/DlgTran.cpp"), "analysis");
    EXPECT_EQ(AppLayerOf("/src/app/windows/TavrinView.cpp"), "windows");
    EXPECT_EQ(AppLayerOf("/src/app/Editor.cpp"), "");
    EXPECT_EQ(AppLayerOf("/home/sheet/app/Editor.cpp"), "");
    // A panel uses controls, a dialog may use panels, nothing below uses a dialog.
    for (const auto& [lower, higher] : std::vector<std::pair<std::string, std::string>>{
             {"widgets", "sheet"}, {"sheet", "panels"}, {"panels", "printing"}, {"printing", "dialogs"},
             {"dialogs", "analysis"}, {"analysis", "workers"}, {"workers", "windows"}, {"windows", ""}})
        EXPECT_LT(AppRank(lower), AppRank(higher)) << lower << " < " << (higher.empty() ? "app" : higher);
    EXPECT_GT(AppRank("elsewhere"), AppRank("")) << "a folder that is no layer is above them all";
    // An arrow down passes, one back up or into a folder that is no layer fails.
    EXPECT_TRUE(UpwardAppIncludes("/src/app/dialogs/DlgFindBox.cpp",
                                  "#include \"app/panels/EditDlg.h\"\n#include \"app/widgets/DialogButtons.h\"\n")
                    .empty());
    EXPECT_EQ(UpwardAppIncludes("/src/app/panels/EditDlg.cpp", "#include \"app/dialogs/DlgFindBox.h\"\n"),
              std::vector<std::string>{"/src/app/panels/EditDlg.cpp includes app/dialogs/DlgFindBox.h"});
    EXPECT_EQ(UpwardAppIncludes("/src/app/widgets/MenuBuilder.cpp", "#include \"app/sheet/Ruler.h\"\n").size(), 1u);
    EXPECT_EQ(UpwardAppIncludes("/src/app/workers/ClipboardWorker.cpp", "#include \"app/Editor.h\"\n").size(), 1u);
    EXPECT_EQ(UpwardAppIncludes("/src/app/Editor.cpp", "#include \"app/elsewhere/Thing.h\"\n").size(), 1u);
    const std::vector<AppInclude> includes =
        AppIncludes("#include \"app/windows/TavrinView.h\"\n#include \"app/Editor.h\"\n#include \"model/Context.h\"\n");
    ASSERT_EQ(includes.size(), 2u);
    EXPECT_EQ(includes[0].layer, "windows");
    EXPECT_EQ(includes[0].stem, "TavrinView");
    EXPECT_EQ(includes[1].layer, "");
    EXPECT_EQ(includes[1].stem, "Editor");
    EXPECT_EQ(DefinedTypes("class CForward;\nclass CView : public wxView {\n    struct Inner {\n};\nstruct CRow {"),
              (std::vector<std::string>{"CView", "CRow"}));
    EXPECT_EQ(ClassFileOf("TavrinViewInput", {"TavrinView", "Tavrin", "Ruler"}), "TavrinView");
    EXPECT_EQ(ClassFileOf("PelmarApp", {"TavrinView"}), "PelmarApp");
    const std::map<std::string, std::set<std::string>> graph = {
        {"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}, {"D", {"A"}}};
    EXPECT_EQ(Cycles(graph), (std::vector<std::vector<std::string>>{{"A", "B", "C", "A"}}));
    EXPECT_TRUE(Cycles({{"A", {"B"}}, {"B", {}}}).empty());
}

TEST(LayerRules, EachFolderOfAppIncludesNothingAboveIt)
{
    std::vector<std::string> faults;
    std::size_t scanned = 0;
    for (const SourceFile& file : SourcesUnder("app")) {
        ++scanned;
        const std::vector<std::string> upward = UpwardAppIncludes(file.path, file.text);
        faults.insert(faults.end(), upward.begin(), upward.end());
    }
    EXPECT_GT(scanned, 100u) << "the sources of app/ were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Each folder of app/ is one of its layers, so that none escapes the order.
TEST(LayerRules, EachFolderOfAppIsALayer)
{
    std::vector<std::string> faults;
    std::size_t folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PELMAR_SOURCE_DIR) / "app")) {
        if (!entry.is_directory())
            continue;
        ++folders;
        const std::string name = entry.path().filename().string();
        if (name.empty() || std::find(kAppLayers.begin(), kAppLayers.end(), name) == kAppLayers.end())
            faults.push_back("app/" + name + "/ is no layer of app/");
    }
    EXPECT_EQ(folders, kAppLayers.size() - 1);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// A forward declaration would reach up as well as an include does: the
// classes of a folder of app/ are not named below it (the main window and the
// editor are handed down as interfaces, functions and pointers of lower types).
TEST(LayerRules, NoFolderOfAppNamesAClassAboveIt)
{
    std::map<std::string, std::string> layerOfType;
    for (const SourceFile& file : SourcesUnder("app"))
        if (file.path.extension() == ".h")
            for (const std::string& type : DefinedTypes(CodeOnly(file.text)))
                layerOfType[type] = AppLayerOf(file.path);
    std::vector<std::string> faults;
    for (const SourceFile& file : SourcesUnder("app")) {
        const std::string layer = AppLayerOf(file.path);
        const std::string code = CodeOnly(file.text);
        for (const auto& [type, typeLayer] : layerOfType) {
            if (AppRank(typeLayer) <= AppRank(layer))
                continue;
            if (HasWord(code, type))
                faults.push_back(file.path.string() + " names " + type);
        }
    }
    EXPECT_GT(layerOfType.size(), 50u);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

// Inside one folder the classes stand in an order too: the includes between
// their files (a class's header and every file named after it) form no cycle.
TEST(LayerRules, NoIncludeRunsBackUpInsideApp)
{
    const std::vector<SourceFile> files = SourcesUnder("app");
    std::set<std::string> headers;
    for (const SourceFile& file : files)
        if (file.path.extension() == ".h")
            headers.insert(file.path.stem().string());
    std::map<std::string, std::set<std::string>> graph;
    for (const SourceFile& file : files) {
        const std::string from = ClassFileOf(file.path.stem().string(), headers);
        graph[from];
        for (const AppInclude& include : AppIncludes(file.text))
            if (include.stem != from)
                graph[from].insert(include.stem);
    }
    std::vector<std::string> faults;
    for (const std::vector<std::string>& cycle : Cycles(graph)) {
        std::string line;
        for (const std::string& node : cycle)
            line += (line.empty() ? "" : " -> ") + node;
        faults.push_back(line);
    }
    EXPECT_GT(graph.size(), 50u);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
