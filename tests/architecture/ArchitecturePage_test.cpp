// ARCHITECTURE.md stays what a newcomer reads first: one page, and every class,
// file and folder it names is in the tree.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "architecture/SourceTree_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> PageLines()
{
    std::ifstream in(fs::path(PELMAR_SOURCE_DIR) / "ARCHITECTURE.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Characters, not bytes: the page has Russian menu names in it.
std::size_t Characters(const std::string& utf8)
{
    std::size_t count = 0;
    for (unsigned char c : utf8)
        count += (c & 0xC0) != 0x80;
    return count;
}

TEST(ArchitecturePage, IsOnePageOfAtMostAHundredLinesOfAtMostAHundredAndTwentyCharacters)
{
    const std::vector<std::string> lines = PageLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_LE(lines.size(), 100u);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Characters(lines[i]) > 120)
            faults.push_back("line " + std::to_string(i + 1) + ": " + std::to_string(Characters(lines[i]))
                             + " characters");
    EXPECT_TRUE(faults.empty()) << sourcetree::Lines(faults);
}

// Whether code defines or declares a class or struct of that name.
bool DeclaresClass(const std::string& code, const std::string& name)
{
    for (const char* key : {"class ", "struct "})
        for (std::size_t at = code.find(key + name); at != std::string::npos;
             at = code.find(key + name, at + 1)) {
            const std::size_t end = at + std::string(key).size() + name.size();
            if (end == code.size() || !(std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_'))
                return true;
        }
    return false;
}

TEST(ArchitecturePage, EveryClassAndFileItNamesExists)
{
    std::string code;
    for (const char* top : {"res", "platform", "model", "objects", "symbols", "netlist", "app"})
        for (const sourcetree::SourceFile& file : sourcetree::SourcesUnder(top))
            code += sourcetree::CodeOnly(file.text) + "\n";

    std::ostringstream page;
    for (const std::string& line : PageLines())
        page << line << "\n";
    const std::string text = page.str();
    std::vector<std::string> faults;
    // A class is a capital C and a capital letter, or one of the tables' names.
    const std::regex className(R"(`((C[A-Z]\w*)|(ListOf[A-Z]\w*))(::\w+)?`)");
    std::set<std::string> seen;
    for (std::sregex_iterator it(text.begin(), text.end(), className), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (seen.insert(name).second && !DeclaresClass(code, name))
            faults.push_back("class " + name);
    }
    // A path with a folder and an extension, or a folder of the tree ("app/widgets/").
    const std::regex path(R"(`?\b((?:res|platform|model|objects|symbols|netlist|app|tests|bench|scripts|library|examples|cmake)/[\w./*-]*)`?)");
    for (std::sregex_iterator it(text.begin(), text.end(), path), end; it != end; ++it) {
        std::string name = (*it)[1];
        while (!name.empty() && (name.back() == '.' || name.back() == ','))
            name.pop_back();
        if (name.find('*') != std::string::npos || !seen.insert(name).second)
            continue;
        const fs::path full = fs::path(PELMAR_SOURCE_DIR) / name;
        // "model/Stream.*" or "objects/TavrinDocUndo" name a file by its stem.
        if (!fs::exists(full) && !fs::exists(full.string() + ".h") && !fs::exists(full.string() + ".cpp"))
            faults.push_back(name);
    }
    EXPECT_TRUE(faults.empty()) << sourcetree::Lines(faults);
}

}  // namespace
