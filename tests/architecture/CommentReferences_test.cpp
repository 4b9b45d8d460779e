// Comments point at what exists: a file a comment names ("SpiceDeckWriterCheck.cpp",
// "app/widgets/MenuBuilder.h") is in the tree, and a class a comment of the
// program names ("CSpiceAnalysisRun") is one its code knows. A file renamed or
// a class folded away leaves no comment pointing at nothing.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace sourcetree;
namespace fs = std::filesystem;

const std::vector<std::string> kTestsAndBenchmarks = {"tests", "bench"};

struct Mention {
    std::string name;
    int line;
};

int LineAt(const std::string& text, std::ptrdiff_t position)
{
    return static_cast<int>(std::count(text.begin(), text.begin() + position, '\n')) + 1;
}

// The file names a comment text mentions, with their folders where given:
// "TavrinDocXml.cpp", "netlist/SpiceDeckWriter.h", "res/strings.tsv".
std::vector<Mention> FilesMentioned(const std::string& comments)
{
    static const std::regex file(R"(\b(?:[\w.-]+/)*[A-Za-z_][\w-]*\.(?:cpp|h|c|tsv|cmake|svg)\b)");
    std::vector<Mention> found;
    for (std::sregex_iterator it(comments.begin(), comments.end(), file), end; it != end; ++it)
        found.push_back({it->str(), LineAt(comments, it->position())});
    return found;
}

// The class names a comment text mentions: "CTavrinDoc", "CSpiceAnalysisRun".
std::vector<Mention> ClassesMentioned(const std::string& comments)
{
    // Not a file's name ("CMakeLists.txt").
    static const std::regex type(R"(\bC[A-Z][a-z]\w*\b(?!\.\w))");
    std::vector<Mention> found;
    for (std::sregex_iterator it(comments.begin(), comments.end(), type), end; it != end; ++it)
        found.push_back({it->str(), LineAt(comments, it->position())});
    return found;
}

std::vector<std::string> NamesOf(const std::vector<Mention>& mentions)
{
    std::vector<std::string> names;
    for (const Mention& m : mentions)
        names.push_back(m.name + ":" + std::to_string(m.line));
    return names;
}

TEST(CommentReferences, FindsWhatACommentNames)
{
    const std::string code = "int a;  // written by SpiceDeckWriter.cpp, see netlist/SpiceDeckWriter.h\n"
                             "/* the table (res/strings.tsv) and\n"
                             "   CSpiceAnalysisRun's sequence, not CMakeLists.txt */\n"
                             "const char* k = \"Ghost.cpp CGhost\";\n";
    const std::string comments = CommentsOnly(code);
    EXPECT_EQ(NamesOf(FilesMentioned(comments)),
              (std::vector<std::string>{"SpiceDeckWriter.cpp:1", "netlist/SpiceDeckWriter.h:1", "res/strings.tsv:2"}));
    EXPECT_EQ(NamesOf(ClassesMentioned(comments)), (std::vector<std::string>{"CSpiceAnalysisRun:3"}));
}

TEST(CommentReferences, FilesNamedInCommentsExist)
{
    const fs::path root(PELMAR_SOURCE_DIR);
    std::set<std::string> names;  // every file name of the tree
    std::set<std::string> paths;  // and every path, from the root
    const auto add = [&](const fs::path& path) {
        names.insert(path.filename().string());
        paths.insert(fs::relative(path, root).generic_string());
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        add(entry.path());
        // The source folders; build folders and the repository's own are not the tree.
        const std::string name = entry.path().filename().string();
        if (entry.is_directory() && name.rfind("build", 0) != 0 && name[0] != '.')
            for (const fs::directory_entry& inner : fs::recursive_directory_iterator(entry.path()))
                add(inner.path());
    }
    const auto exists = [&](const std::string& mention) {
        if (mention.find('/') == std::string::npos)
            return names.count(mention) > 0;
        // A path is written from the root, or from a folder inside it.
        for (const std::string& path : paths)
            if (path == mention || (path.size() > mention.size() && path.ends_with("/" + mention)))
                return true;
        return false;
    };
    std::vector<std::string> faults;
    std::size_t mentions = 0;
    std::vector<std::string> folders = ProgramFolders();
    folders.insert(folders.end(), kTestsAndBenchmarks.begin(), kTestsAndBenchmarks.end());
    for (const std::string& folder : folders) {
        for (const SourceFile& file : SourcesUnder(folder)) {
            for (const Mention& m : FilesMentioned(CommentsOnly(file.text))) {
                ++mentions;
                if (!exists(m.name))
                    faults.push_back(RelativePath(file) + ":" + std::to_string(m.line) + " names " + m.name);
            }
        }
    }
    EXPECT_GT(mentions, 30u) << "the sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(CommentReferences, ClassesNamedInTheProgramsCommentsExist)
{
    std::vector<SourceFile> files;
    for (const std::string& folder : ProgramFolders())
        for (SourceFile& file : SourcesUnder(folder))
            files.push_back(std::move(file));
    // Every name the code of the tree uses, its tests and benchmarks included.
    std::set<std::string> known;
    static const std::regex identifier(R"(\b[A-Za-z_]\w*)");
    const auto learn = [&](const std::string& text) {
        const std::string code = CodeOnly(text);
        for (std::sregex_iterator it(code.begin(), code.end(), identifier), end; it != end; ++it)
            known.insert(it->str());
    };
    for (const SourceFile& file : files)
        learn(file.text);
    for (const std::string& folder : kTestsAndBenchmarks)
        for (const SourceFile& file : SourcesUnder(folder))
            learn(file.text);

    std::vector<std::string> faults;
    std::size_t mentions = 0;
    for (const SourceFile& file : files) {
        for (const Mention& m : ClassesMentioned(CommentsOnly(file.text))) {
            ++mentions;
            if (!known.count(m.name))
                faults.push_back(RelativePath(file) + ":" + std::to_string(m.line) + " names " + m.name);
        }
    }
    EXPECT_GT(mentions, 100u) << "the sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
