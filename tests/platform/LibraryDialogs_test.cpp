// The libraries below the application ask the editor for choosers, text entry
// and the font dialog, and only the platform library starts other programs:
// their sources must not name the calls that would do it themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Rule {
    const char* name;                  // what must not appear
    std::vector<std::string> folders;  // where
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LibraryDialogs, LibrariesNeitherAskThemselvesNorStartPrograms)
{
    const std::vector<std::string> libraries = {"platform", "model", "objects", "symbols", "netlist"};
    const std::vector<std::string> abovePlatform = {"model", "objects", "symbols", "netlist"};
    const Rule rules[] = {
        {"wxFileSelector", libraries},    {"wxFileDialog", libraries},     {"wxDirSelector", libraries},
        {"wxDirDialog", libraries},       {"wxGetTextFromUser", libraries}, {"wxTextEntryDialog", libraries},
        {"wxFontDialog", libraries},      {"wxColourDialog", libraries},    {"wxGetKeyState", libraries},
        {"wxExecute", abovePlatform},     {"posix_spawn", abovePlatform},   {"fork(", abovePlatform},
    };
    const fs::path root(PELMAR_SOURCE_DIR);
    int scanned = 0;
    for (const Rule& rule : rules) {
        for (const std::string& folder : rule.folders) {
            const fs::path dir = root / folder;
            if (!fs::is_directory(dir))
                continue;
            for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
                const std::string ext = entry.path().extension().string();
                if (ext != ".h" && ext != ".cpp")
                    continue;
                ++scanned;
                EXPECT_EQ(ReadFile(entry.path()).find(rule.name), std::string::npos)
                    << entry.path().string() << " names " << rule.name;
            }
        }
    }
    EXPECT_GT(scanned, 0) << "no library sources under " << root.string();
}

}  // namespace
