// The rules that keep the libraries in one chain and free of windows, checked on the
// source tree itself: platform < model < objects < symbols < netlist < app. A
// library includes only its own folder and the folders below it, and none of them
// opens a window, a menu or a dialog (drawing through wxDC is allowed; windows,
// menus, dialogs, documents and process start-up belong to the application).
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace sourcetree;

const std::array<std::string, 6> kChain = {"platform", "model", "objects", "symbols", "netlist", "app"};
const std::array<std::string, 5> kLibraries = {"platform", "model", "objects", "symbols", "netlist"};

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
                const std::regex whole("\\b" + word + "\\b");
                if (std::regex_search(code, whole))
                    faults.push_back(file.path.string() + " uses " + word);
            }
        }
    }
    EXPECT_GT(scanned, 100u) << "the library sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
