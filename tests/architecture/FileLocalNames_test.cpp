// Names private to a file differ from every other file's of the same target. A
// whole build compiles each target in batches of files (a unity build, see
// CMakeLists.txt): the files of a batch become one translation unit, so two
// files' anonymous namespaces are one namespace there, and a file's macros reach
// the files after it. Which files share a batch depends on every file of the
// target; were two of them allowed one private name, adding, removing or renaming
// any third file could put them together, and two files nobody touched would then
// fail with a redefinition (or, as functions with other parameters, quietly
// become overloads of each other). So the rule holds for the whole target.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sourcetree;

// One private name of a file.
struct LocalName {
    std::string name;
    int line;
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with its runs of white space folded into one space, trimmed.
std::string Folded(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The position just after the bracket that closes the one at open ("<...>",
// "(...)", "[[...]]"), or the text's end.
std::size_t AfterClosing(const std::string& text, std::size_t open)
{
    const char opening = text[open];
    const char closing = opening == '<' ? '>' : opening == '(' ? ')' : opening == '[' ? ']' : '}';
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == opening)
            ++depth;
        else if (text[i] == closing && --depth == 0)
            return i + 1;
    }
    return text.size();
}

// The word starting at a position (letters, digits, '_'), or empty.
std::string WordAt(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsWordChar(text[end]))
        ++end;
    return text.substr(at, end - at);
}

// The text without its leading "template <...>" heads and [[attributes]].
std::string WithoutHeads(std::string text)
{
    for (;;) {
        if (text.size() > 8 && text.compare(0, 8, "template") == 0 && !IsWordChar(text[8])) {
            const std::size_t open = text.find('<');
            if (open == std::string::npos)
                return text;
            text = Folded(text.substr(AfterClosing(text, open)));
        } else if (text.rfind("[[", 0) == 0) {
            text = Folded(text.substr(AfterClosing(text, 0)));
        } else {
            return text;
        }
    }
}

// The word that ends just before a position (spaces skipped), with where it
// starts; empty when a non-word character stands there.
std::string WordBefore(const std::string& text, std::size_t end, std::size_t& start)
{
    while (end > 0 && text[end - 1] == ' ')
        --end;
    start = end;
    while (start > 0 && IsWordChar(text[start - 1]))
        --start;
    return text.substr(start, end - start);
}

// One name a statement declares, with how many lines after the statement's
// start it stands.
struct NameAt {
    std::string name;
    int line = 0;
};

// The enumerators of an enum's list.
std::vector<NameAt> Enumerators(const std::string& list)
{
    std::vector<NameAt> names;
    int depth = 0;
    int line = 0;
    bool atStart = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char c = list[i];
        if (c == '\n')
            ++line;
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']')
            --depth;
        else if (c == ',' && depth == 0)
            atStart = true;
        else if (atStart && IsWordChar(c)) {
            names.push_back({WordAt(list, i), line});
            i += names.back().name.size() - 1;
            atStart = false;
        } else if (!std::isspace(static_cast<unsigned char>(c)))
            atStart = false;
    }
    return names;
}

// The class a test macro defines ("TEST(Suite, Name)" defines Suite_Name_Test).
std::string TestClass(const std::string& text, std::size_t open)
{
    const std::string arguments = text.substr(open + 1, AfterClosing(text, open) - open - 2);
    const std::size_t comma = arguments.find(',');
    if (comma == std::string::npos)
        return {};
    return Folded(arguments.substr(0, comma)) + "_" + Folded(arguments.substr(comma + 1)) + "_Test";
}

// The name a declaration of a function or variable declares (its type and
// specifiers before it), with whether it is a function; empty for what
// declares no name of its own: a macro's use, an operator, a class's member.
std::string DeclaredName(const std::string& text, bool& function)
{
    // The first '(', '=', '{', '[' or ',' outside template arguments ends the name.
    int angles = 0;
    std::size_t stop = 0;
    for (; stop < text.size(); ++stop) {
        const char c = text[stop];
        if (c == '<')
            ++angles;
        else if (c == '>' && angles > 0)
            --angles;
        else if (angles == 0 && std::string("(={[,").find(c) != std::string::npos) {
            // decltype(...) and alignas(...) are part of the type.
            std::size_t start = 0;
            const std::string word = WordBefore(text, stop, start);
            if (c == '(' && (word == "decltype" || word == "alignas")) {
                stop = AfterClosing(text, stop) - 1;
                continue;
            }
            break;
        }
    }
    function = stop < text.size() && text[stop] == '(';
    std::size_t start = 0;
    const std::string name = WordBefore(text, stop, start);
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) || name.rfind("operator", 0) == 0)
        return {};
    const std::string before = Folded(text.substr(0, start));
    if (before.empty() || before.back() == ':' || before.back() == '~')
        return {};  // no type before it: a macro's use; or a class's member
    return name;
}

// What a namespace-level statement declares: the names, and whether they are
// private to the file (in an anonymous namespace, declared static, a source
// file's namespace-level constant, a test macro's class) or reach every file
// that includes it.
struct Declaration {
    std::vector<NameAt> names;
    bool isPrivate = false;
};

Declaration Declares(const NamespaceStatement& statement, bool sourceFile)
{
    Declaration declared;
    declared.isPrivate = statement.anonymous;
    std::string text = WithoutHeads(Folded(statement.text));
    const std::string first = WordAt(text, 0);
    // A test macro defines its class at namespace level.
    static const std::set<std::string> testMacros = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST"};
    if (testMacros.count(first) != 0) {
        const std::size_t open = text.find('(');
        const std::string type = open == std::string::npos ? std::string() : TestClass(text, open);
        if (!type.empty())
            declared.names.push_back({type});
        declared.isPrivate = true;
        return declared;
    }
    if (first == "static") {
        declared.isPrivate = true;
        text = WithoutHeads(Folded(text.substr(6)));
    }
    const std::string word = WordAt(text, 0);
    if (word == "using") {
        // An alias; "using namespace x;" and "using x::y;" bring names, declare none.
        const std::size_t equals = text.find('=');
        const std::string name = Folded(text.substr(5, equals == std::string::npos ? 0 : equals - 5));
        if (equals != std::string::npos && !name.empty() && std::all_of(name.begin(), name.end(), IsWordChar))
            declared.names.push_back({name});
        return declared;
    }
    if (word == "typedef") {
        const std::size_t pointer = text.find("(*");
        std::size_t start = 0;
        const std::string name = pointer != std::string::npos ? WordAt(Folded(text.substr(pointer + 2)), 0)
                                                                : WordBefore(text, text.size(), start);
        if (!name.empty())
            declared.names.push_back({name});
        return declared;
    }
    static const std::set<std::string> noName = {"namespace", "static_assert", "extern", "friend", "return"};
    if (noName.count(word) != 0)
        return declared;
    if (word == "class" || word == "struct" || word == "union" || word == "enum") {
        if (text.find('{') == std::string::npos)
            return declared;  // only declared here: a type defined elsewhere
        std::string rest = Folded(text.substr(word.size()));
        const bool scoped = word == "enum" && (WordAt(rest, 0) == "class" || WordAt(rest, 0) == "struct");
        if (scoped)
            rest = Folded(rest.substr(WordAt(rest, 0).size()));
        rest = WithoutHeads(rest);
        const std::string name = WordAt(rest, 0);
        if (!name.empty())
            declared.names.push_back({name});
        if (word == "enum" && !scoped) {
            // The list starts on the line its statement reaches the '{'.
            const std::string& raw = statement.text;
            const std::size_t from = raw.find_first_not_of(" \t\n");
            const int listLine = static_cast<int>(std::count(raw.begin() + from, raw.end(), '\n'));
            for (NameAt e : Enumerators(statement.braced)) {
                e.line += listLine;
                declared.names.push_back(e);
            }
        }
        return declared;
    }
    bool function = false;
    const std::string name = DeclaredName(text, function);
    if (name.empty())
        return declared;
    declared.names.push_back({name});
    if (declared.isPrivate || !sourceFile || function || word == "inline")
        return declared;
    // Outside an anonymous namespace a source file's constant is its own too
    // (internal linkage), unless declared extern or inline.
    std::size_t init = 0;
    int angles = 0;
    for (; init < text.size(); ++init) {
        if (text[init] == '<')
            ++angles;
        else if (text[init] == '>' && angles > 0)
            --angles;
        else if (angles == 0 && (text[init] == '=' || text[init] == '{'))
            break;
    }
    declared.isPrivate = DeclaresConstant(text.substr(0, init));
    return declared;
}

// The macros a file defines and leaves defined to the files after it.
std::vector<LocalName> LeftMacros(const std::string& code)
{
    std::map<std::string, int> defined;
    std::set<std::string> guards;  // a header's include guard
    int line = 0;
    std::size_t lineStart = 0;
    while (lineStart < code.size()) {
        ++line;
        std::size_t end = code.find('\n', lineStart);
        if (end == std::string::npos)
            end = code.size();
        std::size_t first = lineStart;
        while (first < end && (code[first] == ' ' || code[first] == '\t'))
            ++first;
        const bool preprocessor = first < end && code[first] == '#';
        const std::string text = preprocessor ? Folded(code.substr(first, end - first)) : std::string();
        lineStart = end + 1;
        if (!preprocessor)
            continue;
        const std::string directive = Folded(text.substr(1));
        const std::string word = WordAt(directive, 0);
        const std::string name = WordAt(Folded(directive.substr(word.size())), 0);
        if (name.empty())
            continue;
        if (word == "define" && guards.count(name) == 0)
            defined.emplace(name, line);
        else if (word == "undef")
            defined.erase(name);
        else if (word == "ifndef")
            guards.insert(name);
    }
    std::vector<LocalName> macros;
    for (const auto& [name, at] : defined)
        macros.push_back({name, at});
    return macros;
}

// What a file keeps to itself; what it gives the files after it in a batch
// without a definition of its own: a header's names outside anonymous
// namespaces, the names using-declarations bring ("using pelmar::T;"); and the
// namespaces its using-directives open. Names carry their named namespaces
// ("text::kStep"); each is kept once, at its first place.
struct FileNames {
    std::vector<LocalName> privates;
    std::vector<LocalName> shared;
    std::vector<std::string> opened;
};

FileNames NamesOfFile(const std::string& text, bool sourceFile)
{
    const std::string code = CodeOnly(text);
    FileNames file;
    file.privates = LeftMacros(code);
    std::set<std::string> seen;
    for (const LocalName& n : file.privates)
        seen.insert(n.name);
    for (const NamespaceStatement& statement : NamespaceStatements(code)) {
        const std::string folded = Folded(statement.text);
        if (folded.rfind("using namespace ", 0) == 0) {
            file.opened.push_back((statement.scope.empty() ? "" : statement.scope + "::") + folded.substr(16));
            continue;
        }
        const std::size_t brought = folded.rfind("::");
        if (folded.rfind("using ", 0) == 0 && folded.find('=') == std::string::npos && brought != std::string::npos) {
            const std::string name = folded.substr(brought + 2);
            file.shared.push_back({statement.scope.empty() ? name : statement.scope + "::" + name, statement.line});
            continue;
        }
        const Declaration declared = Declares(statement, sourceFile);
        if (!declared.isPrivate && sourceFile)
            continue;  // what a source file shares is linked, not compiled into the others
        for (const NameAt& n : declared.names) {
            const std::string qualified = statement.scope.empty() ? n.name : statement.scope + "::" + n.name;
            if (seen.insert(qualified).second)
                (declared.isPrivate ? file.privates : file.shared).push_back({qualified, statement.line + n.line});
        }
    }
    return file;
}

std::vector<std::string> PrivateNamesOf(const std::string& code, bool sourceFile)
{
    std::vector<std::string> out;
    for (const LocalName& n : NamesOfFile(code, sourceFile).privates)
        out.push_back(n.name + ":" + std::to_string(n.line));
    return out;
}

TEST(FileLocalNames, FindsTheNamesPrivateToAFile)
{
    const std::string code = "#include \"x.h\"\n"
                             "#define LOCAL_MACRO(x) (x)\n"
                             "#define PASSING 1\n"
                             "#undef PASSING\n"
                             "using namespace sourcetree;\n"
                             "namespace {\n"
                             "using sourcetree::Lines;\n"
                             "using Installed = CInstalledService<CTextMeasurer, CFixed>;\n"
                             "typedef std::map<int, int> IdMap;\n"
                             "typedef void (*Handler)(int);\n"
                             "namespace fs = std::filesystem;\n"
                             "constexpr int kColumns = 3;\n"
                             "const wxString kName(wxS(\"\"));\n"
                             "std::vector<std::pair<int, int>> kRows = {{1, 2}, {3, 4}};\n"
                             "const auto kLess = [](int a, int b) { return a < b; };\n"
                             "[[maybe_unused]] wxString ItemText(const CItem& item, int column = 0)\n"
                             "{\n"
                             "    return item.Text(column);\n"
                             "}\n"
                             "template <class T>\n"
                             "T Clamp(T value);\n"
                             "class CForward;\n"
                             "struct Row : public CRowBase {\n"
                             "    static int Count();\n"
                             "};\n"
                             "enum Column {\n"
                             "    kFirst,\n"
                             "    kSecond = 2,\n"
                             "    kThird = Next(1, 2)\n"
                             "};\n"
                             "enum class Mode : int { Plain, Bold };\n"
                             "bool operator==(const Row& a, const Row& b) { return a.x == b.x; }\n"
                             "static_assert(kColumns == 3, \"three\");\n"
                             "TEST(Suite, Case) { int local = 0; }\n"
                             "}  // namespace\n"
                             "static wxColour ToColour(int value) { return wxColour(value); }\n"
                             "static const decltype(kColumns) kCopy = kColumns;\n"
                             "const char* const kTitle = \"x\";\n"
                             "const char* g_changeable = nullptr;\n"
                             "extern const int kShared;\n"
                             "inline constexpr int kInline = 1;\n"
                             "int CDoc::s_count = 0;\n"
                             "const wxString CDoc::kKey = wxS(\"k\");\n"
                             "wxString CDoc::Name() const { return m_name; }\n"
                             "void Exported(int value);\n"
                             "wxBEGIN_EVENT_TABLE(CDoc, wxPanel)\n"
                             "wxEND_EVENT_TABLE()\n"
                             "namespace text {\n"
                             "const int kInNamed = 1;\n"
                             "namespace {\n"
                             "wxString FormatValue(double v) { return {}; }\n"
                             "}\n"
                             "}\n"
                             "TEST_F(Fixture, Works) {}\n";
    // What a using-declaration brings meets the other files' names as well.
    const std::vector<LocalName> brought = NamesOfFile(code, true).shared;
    ASSERT_EQ(brought.size(), 1u);
    EXPECT_EQ(brought[0].name + ":" + std::to_string(brought[0].line), "Lines:7");
    EXPECT_EQ(PrivateNamesOf(code, true),
              (std::vector<std::string>{"LOCAL_MACRO:2", "Installed:8", "IdMap:9", "Handler:10", "kColumns:12",
                                        "kName:13", "kRows:14", "kLess:15", "ItemText:16", "Clamp:20", "Row:23",
                                        "Column:26", "kFirst:27", "kSecond:28", "kThird:29", "Mode:31",
                                        "Suite_Case_Test:34", "ToColour:36", "kCopy:37", "kTitle:38",
                                        "text::kInNamed:49", "text::FormatValue:51", "Fixture_Works_Test:54"}));
    // A header's constants, functions and types are what it gives the files
    // that include it; what it hides counts as private.
    const FileNames header = NamesOfFile("#pragma once\n"
                                         "#define SHARED_MACRO 1\n"
                                         "const int kShared = 1;\n"
                                         "static int Hidden() { return 0; }\n"
                                         "class CForward;\n"
                                         "namespace shapes {\n"
                                         "inline PolygonVertex V(double x, double y);\n"
                                         "using Texts = std::vector<std::string>;\n"
                                         "class CTestSheet : public CSheet {\n"
                                         "};\n"
                                         "}\n"
                                         "using namespace shapes;\n",
                                         false);
    std::vector<std::string> shared;
    for (const LocalName& n : header.shared)
        shared.push_back(n.name);
    EXPECT_EQ(shared, (std::vector<std::string>{"kShared", "shapes::V", "shapes::Texts", "shapes::CTestSheet"}));
    EXPECT_EQ(header.opened, (std::vector<std::string>{"shapes"}));
    EXPECT_EQ(header.privates.size(), 2u);
}

// The files a target compiles, as CMakeLists.txt and tests/CMakeLists.txt
// gather them, and the folder whose headers and the ones below they include.
struct Target {
    std::string name;
    std::string folder;
    bool tests = false;
    std::vector<SourceFile> files;
};

bool IsSource(const SourceFile& file) { return file.path.extension() == ".cpp" || file.path.extension() == ".c"; }

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<Target> Targets()
{
    std::map<std::string, Target> targets;
    // A library is its folder; app/ is one of its three folders, without the
    // program's own file, which is compiled alone.
    for (const std::string& folder : ProgramFolders()) {
        for (SourceFile& file : SourcesUnder(folder)) {
            const std::string path = RelativePath(file);
            const bool inFolder = file.path.parent_path().filename() == folder;
            if (!IsSource(file) || path == "app/PelmarApp.cpp" || (folder != "app" && !inFolder))
                continue;
            Target& target = targets["pelmar_" + folder];
            target.name = "pelmar_" + folder;
            target.folder = folder;
            target.files.push_back(std::move(file));
        }
    }
    // A test folder has up to three, told apart by the ends of the file names:
    // its helpers ("_support"), its window tests ("_gui_test") and its headless
    // tests. tests/ itself holds only the mains, one target each.
    for (SourceFile& file : SourcesUnder("tests")) {
        const std::string path = RelativePath(file);
        const std::size_t slash = path.find('/', 6);
        if (!IsSource(file) || slash == std::string::npos || path.find('/', slash + 1) != std::string::npos)
            continue;
        const std::string folder = path.substr(6, slash - 6);
        const std::string name = EndsWith(path, "_support.cpp")  ? "pelmar_test_support_" + folder
                                 : EndsWith(path, "_gui_test.cpp") ? "test_" + folder + "_gui"
                                 : EndsWith(path, "_test.cpp")     ? "test_" + folder + "_base"
                                                                   : std::string();
        if (name.empty())
            continue;
        Target& target = targets[name];
        target.name = name;
        target.folder = folder;
        target.tests = true;
        target.files.push_back(std::move(file));
    }
    std::vector<Target> all;
    for (auto& [name, target] : targets) {
        std::sort(target.files.begin(), target.files.end(),
                  [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        all.push_back(std::move(target));
    }
    return all;
}

// A header with its names, read once.
struct Header {
    std::string path;  // "model/Stream.h", "tests/objects/ShapeTestSupport.h"
    std::string folder;  // its folder of the chain ("model", "objects")
    bool tests = false;
    FileNames names;
};

// Whether the files of a target may include a header: one of their folder or
// of a folder below it (the tests' helpers only in tests). A folder outside the
// chain (the architecture tests) may include any.
bool MayInclude(const Target& target, const Header& header)
{
    const auto& chain = ProgramFolders();
    const auto rank = [&](const std::string& folder) { return std::find(chain.begin(), chain.end(), folder) - chain.begin(); };
    if (header.tests && !target.tests)
        return false;
    const auto own = rank(target.folder);
    return header.folder == target.folder || own == static_cast<long>(chain.size()) || rank(header.folder) <= own;
}

// The name as the files of a batch look it up: a namespace that a using-directive
// opens ("using namespace text;") stands open to every file after it, and the
// names in it meet those outside.
std::string AsLookedUp(const std::string& name, const std::set<std::string>& opened)
{
    const std::size_t last = name.rfind("::");
    if (last == std::string::npos)
        return name;
    const std::string_view scope(name.data(), last);
    // One ends with the other, after a "::" or whole.
    const auto within = [](std::string_view outer, std::string_view inner) {
        return outer.size() >= inner.size() && outer.substr(outer.size() - inner.size()) == inner &&
               (outer.size() == inner.size() || outer.substr(0, outer.size() - inner.size()).ends_with("::"));
    };
    for (const std::string& o : opened) {
        if (within(scope, o) || within(o, scope))
            return name.substr(last + 2);
    }
    return name;
}

// The names met so far in one batch's possible company: where each stands.
using Met = std::map<std::string, std::string>;

// Adds names to those met: each name met before in another file is a fault
// naming both places.
void Meet(Met& met, const std::string& path, const std::vector<LocalName>& names, const std::set<std::string>& opened,
          const std::string& where, std::vector<std::string>* faults)
{
    for (const LocalName& n : names) {
        const std::string place = path + ":" + std::to_string(n.line);
        const std::string key = AsLookedUp(n.name, opened);
        const auto [first, added] = met.emplace(key, place);
        if (!added && faults && first->second.rfind(path + ":", 0) != 0)
            faults->push_back(key + " is private to " + place + " and also stands in " + first->second + " (" + where +
                              ")");
    }
}

TEST(FileLocalNames, NoTwoFilesOfATargetShareAPrivateName)
{
    std::vector<Header> headers;
    std::vector<std::string> tops = ProgramFolders();
    tops.push_back("tests");
    for (const std::string& top : tops) {
        for (const SourceFile& file : SourcesUnder(top)) {
            if (file.path.extension() != ".h")
                continue;
            Header header{RelativePath(file), top, top == "tests", NamesOfFile(file.text, false)};
            if (header.tests)
                header.folder = header.path.substr(6, header.path.find('/', 6) - 6);
            headers.push_back(std::move(header));
        }
    }
    // What a header hides (its macros too) meets whatever another header gives.
    std::vector<std::string> faults;
    Met inHeaders;
    for (const Header& header : headers)
        Meet(inHeaders, header.path, header.names.shared, {}, "headers", nullptr);
    for (const Header& header : headers)
        Meet(inHeaders, header.path, header.names.privates, {}, "headers", &faults);
    std::size_t files = 0;
    for (const Target& target : Targets()) {
        std::vector<std::pair<std::string, FileNames>> sources;
        std::set<std::string> opened;
        for (const SourceFile& file : target.files) {
            sources.emplace_back(RelativePath(file), NamesOfFile(file.text, true));
            opened.insert(sources.back().second.opened.begin(), sources.back().second.opened.end());
        }
        files += sources.size();
        // What a header hides or gives meets every file of a batch once one of
        // them includes it; what a using-declaration brings, every file after it.
        std::vector<const Header*> visible;
        for (const Header& header : headers) {
            if (MayInclude(target, header)) {
                visible.push_back(&header);
                opened.insert(header.names.opened.begin(), header.names.opened.end());
            }
        }
        Met met;
        for (const Header* header : visible) {
            Meet(met, header->path, header->names.privates, opened, target.name, nullptr);
            Meet(met, header->path, header->names.shared, opened, target.name, nullptr);
        }
        for (const auto& [path, names] : sources)
            Meet(met, path, names.shared, opened, target.name, nullptr);
        for (const auto& [path, names] : sources)
            Meet(met, path, names.privates, opened, target.name, &faults);
    }
    EXPECT_GT(files, 300u) << "the sources were not found under " << PELMAR_SOURCE_DIR;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
