// State that belongs to someone: the libraries and the editor keep no
// changeable variable at namespace level. What a run keeps is owned by a class (a static member, like a
// sheet's change-stamp counter), by the service that is installed with it, or by
// the document or tool it describes. Constants, functions and the static members
// a class declares are not such variables.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace sourcetree;

// In app/ the run's state belongs to the editor, its services, the document
// manager's run (CEditorRun) or the window that holds its neighbours.

struct Variable {
    std::string name;
    int line;
};

// The statement (whitespace folded) when it defines a changeable variable: not a
// declaration of a type, function, alias or constant, and not the definition of
// a class's static member ("int CFoo::s_count = 0;"). Its name, or empty.
std::string VariableName(std::string statement)
{
    static const std::regex space(R"(\s+)");
    statement = std::regex_replace(statement, space, " ");
    statement.erase(0, statement.find_first_not_of(' '));
    if (statement.empty())
        return {};
    static const std::regex notVariable(
        R"(^(using|typedef|template|friend|static_assert|extern|class|struct|enum|union|namespace|return)\b)");
    if (std::regex_search(statement, notVariable))
        return {};
    const std::size_t init = statement.find_first_of("={");
    std::string declarator = statement.substr(0, init);
    if (declarator.find('(') != std::string::npos)
        return {};  // a function
    if (DeclaresConstant(declarator))
        return {};
    const std::size_t bracket = declarator.find('[');
    if (bracket != std::string::npos)
        declarator.erase(bracket);
    while (!declarator.empty() && declarator.back() == ' ')
        declarator.pop_back();
    const std::size_t start = declarator.find_last_of(" *&");
    const std::string name = start == std::string::npos ? declarator : declarator.substr(start + 1);
    if (name.find("::") != std::string::npos || name == declarator)
        return {};  // a class's static member, or no declaration at all
    return name;
}

// The changeable variables a text defines at namespace level (inside function
// and class bodies nothing is looked at).
std::vector<Variable> NamespaceVariables(const std::string& code)
{
    std::vector<Variable> found;
    for (const NamespaceStatement& statement : NamespaceStatements(code)) {
        const std::string name = statement.body ? std::string() : VariableName(statement.text);
        if (!name.empty())
            found.push_back({name, statement.line});
    }
    return found;
}

TEST(FileState, FindsTheVariablesAtNamespaceLevel)
{
    const std::string code = "#include \"x.h\"\n"
                             "namespace {\n"
                             "constexpr int kLimit = 3;\n"
                             "const wxString kName = wxS(\"\");\n"
                             "int g_count = 0;\n"
                             "std::atomic<int> g_next{0};\n"
                             "CPageSizeRow s_rows[5] = {kA4, {1, 2}};\n"
                             "void Helper(int value);\n"
                             "struct Local {\n"
                             "    int member = 0;\n"
                             "};\n"
                             "}  // namespace\n"
                             "thread_local CFileReport* CFileReportScope::s_current = nullptr;\n"
                             "int CDoc::Count() const\n"
                             "{\n"
                             "    static int calls = 0;\n"
                             "    int local = calls;\n"
                             "    return local;\n"
                             "}\n"
                             "using Alias = int;\n"
                             "wxString g_last;\n"
                             "thread_local std::vector<const LoadFrame*> t_loading;\n"
                             "const char* g_name = \"\";\n"
                             "std::map<int, const CFrame*> s_frames;\n"
                             "const char* const kTitle = \"\";\n"
                             "const std::vector<const CFrame*> kNone;\n"
                             "static constexpr std::array<const char*, 2> kPair = {};\n"
                             "const CFrame& kFirst = Frames()[0];\n";
    std::vector<std::string> names;
    for (const Variable& v : NamespaceVariables(code))
        names.push_back(v.name + ":" + std::to_string(v.line));
    EXPECT_EQ(names, (std::vector<std::string>{"g_count:5", "g_next:6", "s_rows:7", "g_last:21", "t_loading:22",
                                               "g_name:23", "s_frames:24"}));
}

TEST(FileState, LibrariesAndTheEditorKeepNoChangeableVariableAtNamespaceLevel)
{
    std::vector<std::string> faults;
    std::size_t scanned = 0;
    for (const std::string& folder : ProgramFolders()) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            ++scanned;
            const std::string path = file.path.generic_string();
            const std::string relative = path.substr(path.find(folder + "/"));
            for (const Variable& v : NamespaceVariables(CodeOnly(file.text)))
                faults.push_back(relative + ":" + std::to_string(v.line) + " " + v.name);
        }
    }
    EXPECT_GT(scanned, 100u) << "the library sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
