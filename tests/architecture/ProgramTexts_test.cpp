// Texts say where a file comes from by its form ("Access database", "older
// library files"), never by naming another program: checked on the sources,
// their build files and the string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "architecture/SourceTree_support.h"

namespace {

using sourcetree::Lower;

namespace fs = std::filesystem;

// Files are picked by extension (C and C++ sources and headers, the string table's .tsv, CMake's
// .cmake) or by the name CMakeLists.txt.
bool IsCheckedFile(const fs::path& path)
{
    const std::string name = path.filename().string();
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".c" || ext == ".tsv" || ext == ".cmake"
        || name == "CMakeLists.txt";
}

TEST(ProgramTexts, NoTextNamesAnotherProgramAsWhereAFileComesFrom)
{
    // Each line is lowered before the search, so the phrases match in any capitalization.
    const std::vector<std::string> phrases = {"windows program", "windows version of", "the windows editor"};
    std::vector<std::string> faults;
    std::size_t scanned = 0;
    for (const char* top : {"platform", "model", "objects", "symbols", "netlist", "app", "res", "cmake"}) {
        const fs::path root = fs::path(PELMAR_SOURCE_DIR) / top;
        // An absent folder is skipped; the count of scanned files below catches a tree that was
        // not found at all.
        if (!fs::exists(root))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !IsCheckedFile(entry.path()))
                continue;
            ++scanned;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string line;
            // Lines are counted from 1, so each fault reads as path:line: text.
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string lower = Lower(line);
                for (const std::string& phrase : phrases)
                    if (lower.find(phrase) != std::string::npos)
                        faults.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
            }
        }
    }
    // Without this check, a wrong PELMAR_SOURCE_DIR would scan nothing and the empty fault list
    // would pass.
    EXPECT_GT(scanned, 100u) << "the sources were not found under " << PELMAR_SOURCE_DIR;
    std::string all;
    for (const std::string& fault : faults)
        all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
