// Names private to a file differ from every other file's of the same target. A
// whole build compiles each target in batches of files (a unity build, see
// CMakeLists.txt): the files of a batch become one translation unit, so two
// files' anonymous namespaces are one namespace there, and a file's macros reach
// the files after it. Which files share a batch depends on every file of the
// target; were two of them allowed one private name, adding, removing or renaming
// any third file could put them together, and two files nobody touched would then
// fail with a redefinition (or, as functions with other parameters, quietly
// become overloads of each other). So the rule holds for the whole target. A
// macro meets every later word of its batch, a local's or a member's too, so a
// source file leaves none defined, and a header's is named only where the
// header is included.
#include <gtest/gtest.h>

#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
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
// start it stands and whether it is private to its file.
struct NameAt {
    std::string name;
    int line = 0;
    bool isPrivate = false;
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

// The parts of a statement between its commas outside brackets: its
// declarators. A '<' right after a word opens template arguments; one after a
// space compares ("1 < 2"), and one still open when its enclosing bracket
// closes compared as well.
std::vector<std::string> TopLevelPieces(const std::string& text)
{
    std::vector<std::string> pieces(1);
    std::string open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char before = i > 0 ? text[i - 1] : ' ';
        const char after = i + 1 < text.size() ? text[i + 1] : ' ';
        if (c == '(' || c == '[' || c == '{') {
            open += c;
        } else if (c == '<' && (after == '<' || after == '=')) {
            pieces.back() += text.substr(i++, 2);  // a shift or "<=": no bracket
            continue;
        } else if (c == '<' && IsWordChar(before)) {
            open += c;
        } else if (c == '>' && before != '-' && !open.empty() && open.back() == '<') {
            open.pop_back();
        } else if (c == ')' || c == ']' || c == '}') {
            const char opening = c == ')' ? '(' : c == ']' ? '[' : '{';
            while (!open.empty() && open.back() == '<')
                open.pop_back();
            if (!open.empty() && open.back() == opening)
                open.pop_back();
        } else if (c == ',' && open.empty()) {
            pieces.emplace_back();
            continue;
        }
        pieces.back() += c;
    }
    return pieces;
}

// Where a declarator's initializer starts ('=' or '{' outside template
// arguments), or its end.
std::size_t InitializerStart(const std::string& text)
{
    int angles = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<')
            ++angles;
        else if (text[i] == '>' && angles > 0)
            --angles;
        else if (angles == 0 && (text[i] == '=' || text[i] == '{'))
            return i;
    }
    return text.size();
}

// One declarator of a function or variable: its name, what stands before its
// initializer with the statement's type in front (what says whether it is a
// constant), and whether it declares a function.
struct Declarator {
    std::string name;
    std::string declarator;
    bool function = false;
};

// Every declarator of a statement ("constexpr int kA = 1, kB = 2"); of a
// function's definition only its name. The later ones share the first one's
// type up to its first '*' or '&' ("const char* a, * const b").
std::vector<Declarator> Declarators(const std::string& text, bool body)
{
    std::vector<Declarator> found;
    bool function = false;
    const std::string name = DeclaredName(text, function);
    if (name.empty())
        return found;
    found.push_back({name, text.substr(0, InitializerStart(text)), function});
    if (body)
        return found;
    const std::vector<std::string> pieces = TopLevelPieces(text);
    const std::string& first = found[0].declarator;
    std::size_t typeEnd = first.rfind(name);
    for (std::size_t i = 0, angles = 0; i < typeEnd; ++i) {
        if (first[i] == '<')
            ++angles;
        else if (first[i] == '>' && angles > 0)
            --angles;
        else if (angles == 0 && (first[i] == '*' || first[i] == '&'))
            typeEnd = i;
    }
    const std::string type = first.substr(0, typeEnd);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        const std::string piece = Folded(pieces[i]);
        std::size_t at = 0;
        for (;;) {
            while (at < piece.size() && (piece[at] == '*' || piece[at] == '&' || piece[at] == ' '))
                ++at;
            const std::string word = WordAt(piece, at);
            if (word == "const" || word == "volatile")
                at += word.size();
            else if (piece.compare(at, 2, "[[") == 0)
                at = AfterClosing(piece, at);
            else
                break;
        }
        const std::string later = WordAt(piece, at);
        if (later.empty() || std::isdigit(static_cast<unsigned char>(later[0])))
            continue;
        const std::size_t next = piece.find_first_not_of(' ', at + later.size());
        found.push_back({later, type + " " + piece.substr(0, at + later.size()),
                         next != std::string::npos && piece[next] == '('});
    }
    return found;
}

// The specifiers before a declaration's type, found in any order among its
// attributes and template heads ("inline static", "constexpr static",
// "[[nodiscard]] static"): the words, the text after them, and those of them
// that make it a constant, for the type's front.
struct Specified {
    std::set<std::string> words;
    std::string rest;
    std::string constant;  // "constexpr ", "const ", or empty
};

Specified SplitSpecifiers(std::string text)
{
    static const std::set<std::string> specifiers = {"static",    "inline",   "extern",  "thread_local",
                                                     "constinit", "consteval", "virtual", "explicit",
                                                     "mutable",   "constexpr", "const",   "volatile"};
    Specified specified;
    for (;;) {
        text = WithoutHeads(text);
        const std::string word = WordAt(text, 0);
        const std::size_t open = text.find_first_not_of(' ', word.size());
        if ((word == "alignas" || word == "__attribute__") && open != std::string::npos && text[open] == '(') {
            text = Folded(text.substr(AfterClosing(text, open)));
            continue;
        }
        if (specifiers.count(word) == 0)
            break;
        specified.words.insert(word);
        if (word == "constexpr" || word == "const")
            specified.constant += word + " ";
        text = Folded(text.substr(word.size()));
    }
    specified.rest = text;
    return specified;
}

// The line of a statement's raw text on which a name stands first after a
// position, counted from the statement's start; the position moves past it.
int LineOf(const std::string& raw, const std::string& name, std::size_t& from)
{
    const std::size_t start = raw.find_first_not_of(" \t\n");
    for (std::size_t at = raw.find(name, from); at != std::string::npos; at = raw.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !IsWordChar(raw[at - 1])) && (end == raw.size() || !IsWordChar(raw[end]))) {
            from = end;
            return at < start ? 0 : static_cast<int>(std::count(raw.begin() + start, raw.begin() + at, '\n'));
        }
    }
    return 0;
}

// What a namespace-level statement declares: the names, each private to the
// file (in an anonymous namespace, declared static, a source file's
// namespace-level constant, a test macro's class) or reaching every file that
// includes it.
std::vector<NameAt> Declares(const NamespaceStatement& statement, bool sourceFile)
{
    std::vector<NameAt> names;
    const std::string text = WithoutHeads(Folded(statement.text));
    const std::string first = WordAt(text, 0);
    // A test macro defines its class at namespace level.
    static const std::set<std::string> testMacros = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST"};
    if (testMacros.count(first) != 0) {
        const std::size_t open = text.find('(');
        const std::string type = open == std::string::npos ? std::string() : TestClass(text, open);
        if (!type.empty())
            names.push_back({type, 0, true});
        return names;
    }
    const Specified specified = SplitSpecifiers(text);
    const bool isPrivate = statement.anonymous || specified.words.count("static") != 0;
    const std::string& rest = specified.rest;
    const std::string word = WordAt(rest, 0);
    if (word == "using") {
        // An alias; "using namespace x;" and "using x::y;" bring names, declare none.
        const std::size_t equals = rest.find('=');
        const std::string name = Folded(rest.substr(5, equals == std::string::npos ? 0 : equals - 5));
        if (equals != std::string::npos && !name.empty() && std::all_of(name.begin(), name.end(), IsWordChar))
            names.push_back({name, 0, isPrivate});
        return names;
    }
    if (word == "typedef") {
        const std::size_t pointer = rest.find("(*");
        std::size_t start = 0;
        const std::string name = pointer != std::string::npos ? WordAt(Folded(rest.substr(pointer + 2)), 0)
                                                                : WordBefore(rest, rest.size(), start);
        if (!name.empty())
            names.push_back({name, 0, isPrivate});
        return names;
    }
    static const std::set<std::string> noName = {"namespace", "static_assert", "friend", "return"};
    if (noName.count(word) != 0 || specified.words.count("extern") != 0)
        return names;
    if (word == "class" || word == "struct" || word == "union" || word == "enum") {
        if (rest.find('{') == std::string::npos)
            return names;  // only declared here: a type defined elsewhere
        std::string after = Folded(rest.substr(word.size()));
        const bool scoped = word == "enum" && (WordAt(after, 0) == "class" || WordAt(after, 0) == "struct");
        if (scoped)
            after = Folded(after.substr(WordAt(after, 0).size()));
        after = WithoutHeads(after);
        const std::string name = WordAt(after, 0);
        if (!name.empty())
            names.push_back({name, 0, isPrivate});
        if (word == "enum" && !scoped) {
            // The list starts on the line its statement reaches the '{'.
            const std::string& raw = statement.text;
            const std::size_t from = raw.find_first_not_of(" \t\n");
            const int listLine = static_cast<int>(std::count(raw.begin() + from, raw.end(), '\n'));
            for (NameAt e : Enumerators(statement.braced)) {
                e.line += listLine;
                e.isPrivate = isPrivate;
                names.push_back(e);
            }
        }
        return names;
    }
    // Outside an anonymous namespace a source file's constant is its own too
    // (internal linkage), unless declared extern or inline. What it defines
    // inline (a template, a constexpr function) links as one, but in a batch
    // meets another file's definition as a second one.
    const bool inlined = specified.words.count("inline") != 0 || specified.words.count("consteval") != 0 ||
                         Folded(statement.text).rfind("template", 0) == 0;
    std::size_t from = 0;
    for (const Declarator& d : Declarators(specified.constant + rest, statement.body)) {
        const int line = LineOf(statement.text, d.name, from);
        const bool definedInline = (inlined || (d.function && specified.words.count("constexpr") != 0)) &&
                                   (!d.function || statement.body);
        const bool own = sourceFile && (definedInline || (!inlined && !d.function && DeclaresConstant(d.declarator)));
        names.push_back({d.name, line, isPrivate || own});
    }
    return names;
}

// What a file's preprocessor lines do to macros: the macros it leaves defined
// to the files after it, and those it undefines without defining them (taking
// them from the files after it). A header's include guard ("#ifndef X",
// "#define X" first and "#endif" last) is neither.
struct Macros {
    std::vector<LocalName> left;
    std::vector<LocalName> undefined;
};

Macros MacrosOf(const std::string& code, bool sourceFile)
{
    struct Directive {
        std::string word;
        std::string name;
        int line;
    };
    std::vector<Directive> directives;
    int line = 0;
    bool continued = false;  // the line goes on a directive that ended in a backslash
    std::size_t lineStart = 0;
    while (lineStart < code.size()) {
        ++line;
        std::size_t end = code.find('\n', lineStart);
        if (end == std::string::npos)
            end = code.size();
        const std::string text = Folded(code.substr(lineStart, end - lineStart));
        lineStart = end + 1;
        const bool directive = !continued && !text.empty() && text[0] == '#';
        continued = (continued || directive) && !text.empty() && text.back() == '\\';
        if (!directive)
            continue;
        const std::string rest = Folded(text.substr(1));
        const std::string word = WordAt(rest, 0);
        directives.push_back({word, WordAt(Folded(rest.substr(word.size())), 0), line});
    }
    std::string guard;
    if (!sourceFile && directives.size() >= 3 && directives[0].word == "ifndef" && directives[1].word == "define" &&
        directives[0].name == directives[1].name && directives.back().word == "endif")
        guard = directives[0].name;
    std::map<std::string, int> defined;
    Macros macros;
    for (const Directive& d : directives) {
        if (d.name.empty() || d.name == guard)
            continue;
        if (d.word == "define")
            defined.emplace(d.name, d.line);
        else if (d.word == "undef" && defined.erase(d.name) == 0)
            macros.undefined.push_back({d.name, d.line});
    }
    for (const auto& [name, at] : defined)
        macros.left.push_back({name, at});
    return macros;
}

// The headers a file includes by quotes, as written ("model/Stream.h").
std::set<std::string> QuotedIncludes(const std::string& text)
{
    std::set<std::string> includes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string folded = Folded(line);
        if (folded.rfind('#', 0) != 0 || WordAt(Folded(folded.substr(1)), 0) != "include")
            continue;
        const std::size_t open = folded.find('"');
        const std::size_t close = open == std::string::npos ? open : folded.find('"', open + 1);
        if (close != std::string::npos)
            includes.insert(folded.substr(open + 1, close - open - 1));
    }
    return includes;
}

// What a file keeps to itself; what it shares with the other files of a batch:
// a header's names outside anonymous namespaces, a source file's names that
// link to other files (another file's private name meets them in a batch), the
// names using-declarations bring ("using pelmar::T;"); and the namespaces its
// using-directives open. Names carry their named namespaces
// ("text::kStep"); each is kept once, at its first place. The macros it
// leaves defined are among its private names too; its code and the headers it
// includes are kept for where its words meet a header's macro.
struct FileNames {
    std::vector<LocalName> privates;
    std::vector<LocalName> shared;
    std::vector<std::string> opened;
    Macros macros;
    std::string code;
    std::set<std::string> includes;
};

FileNames NamesOfFile(const std::string& text, bool sourceFile)
{
    FileNames file;
    file.code = CodeOnly(text);
    file.includes = QuotedIncludes(text);
    file.macros = MacrosOf(file.code, sourceFile);
    file.privates = file.macros.left;
    std::set<std::string> seen;
    for (const LocalName& n : file.privates)
        seen.insert(n.name);
    for (const NamespaceStatement& statement : NamespaceStatements(file.code)) {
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
        for (const NameAt& n : Declares(statement, sourceFile)) {
            const std::string qualified = statement.scope.empty() ? n.name : statement.scope + "::" + n.name;
            if (seen.insert(qualified).second)
                (n.isPrivate ? file.privates : file.shared).push_back({qualified, statement.line + n.line});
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
    // What a using-declaration brings and what links to other files meet the
    // other files' names as well.
    std::vector<std::string> shared;
    for (const LocalName& n : NamesOfFile(code, true).shared)
        shared.push_back(n.name + ":" + std::to_string(n.line));
    EXPECT_EQ(shared, (std::vector<std::string>{"Lines:7", "g_changeable:39", "Exported:45"}));
    EXPECT_EQ(PrivateNamesOf(code, true),
              (std::vector<std::string>{"LOCAL_MACRO:2", "Installed:8", "IdMap:9", "Handler:10", "kColumns:12",
                                        "kName:13", "kRows:14", "kLess:15", "ItemText:16", "Clamp:21", "Row:23",
                                        "Column:26", "kFirst:27", "kSecond:28", "kThird:29", "Mode:31",
                                        "Suite_Case_Test:34", "ToColour:36", "kCopy:37", "kTitle:38", "kInline:41",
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
    shared.clear();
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
    // A library is its folder; app/ is one of all its folders, without the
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

// A header read with its names; a test helper's folder is the one below tests/.
Header ReadHeader(const std::string& path, const std::string& text)
{
    const bool tests = path.rfind("tests/", 0) == 0;
    const std::string folder = tests ? path.substr(6, path.find('/', 6) - 6) : path.substr(0, path.find('/'));
    return {path, folder, tests, NamesOfFile(text, false)};
}

// Every header of the tree.
std::vector<Header> Headers()
{
    std::vector<Header> headers;
    std::vector<std::string> tops = ProgramFolders();
    tops.push_back("tests");
    for (const std::string& top : tops) {
        for (const SourceFile& file : SourcesUnder(top)) {
            if (file.path.extension() == ".h")
                headers.push_back(ReadHeader(RelativePath(file), file.text));
        }
    }
    return headers;
}

// The line on which code holds a name as a whole word first, or 0.
int LineOfWord(const std::string& code, const std::string& name)
{
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !IsWordChar(code[at - 1])) && (end == code.size() || !IsWordChar(code[end])))
            return 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
    }
    return 0;
}

// Whether a file at path includes a header by one of the ways the build finds
// it: from the tree's root, from tests/, or beside the file.
bool Includes(const std::string& path, const FileNames& file, const std::string& header)
{
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    return std::any_of(file.includes.begin(), file.includes.end(), [&](const std::string& written) {
        return written == header || "tests/" + written == header || folder + written == header;
    });
}

// A header's macro reaches every later file of a batch once one file includes
// the header. A file that names it without including the header meets the
// macro in a batch and not alone: a fault naming both places.
void MeetMacros(const Header& header, const std::string& path, const FileNames& file, std::vector<std::string>& faults)
{
    if (header.names.macros.left.empty() || path == header.path || Includes(path, file, header.path))
        return;
    for (const LocalName& m : header.names.macros.left) {
        const int line = LineOfWord(file.code, m.name);
        if (line > 0)
            faults.push_back(m.name + " is a macro of " + header.path + ":" + std::to_string(m.line) + ", and " + path +
                             ":" + std::to_string(line) + " names it without including " + header.path);
    }
}

// A file that undefines a macro it did not define (the toolkit's) takes it
// from every later file of its batch, which may need it.
void UndefinedMacros(const std::string& path, const FileNames& file, std::vector<std::string>& faults)
{
    for (const LocalName& m : file.macros.undefined)
        faults.push_back(m.name + " is undefined at " + path + ":" + std::to_string(m.line) +
                         " without being defined there (a batch takes it from the files after it)");
}

// Every two places whose names can meet in a batch of one of the targets, each
// fault naming both; and every macro that outlives or undoes its source file.
std::vector<std::string> BatchFaults(const std::vector<Header>& headers, const std::vector<Target>& targets)
{
    // What a header hides (its macros too) meets whatever another header gives.
    std::vector<std::string> faults;
    Met inHeaders;
    for (const Header& header : headers)
        Meet(inHeaders, header.path, header.names.shared, {}, "headers", nullptr);
    for (const Header& header : headers)
        Meet(inHeaders, header.path, header.names.privates, {}, "headers", &faults);
    std::vector<const Header*> withMacros;
    for (const Header& header : headers) {
        if (!header.names.macros.left.empty())
            withMacros.push_back(&header);
    }
    for (const Header& header : headers) {
        for (const Header* other : withMacros)
            MeetMacros(*other, header.path, header.names, faults);
        UndefinedMacros(header.path, header.names, faults);
    }
    for (const Target& target : targets) {
        std::vector<std::pair<std::string, FileNames>> sources;
        std::set<std::string> opened;
        for (const SourceFile& file : target.files) {
            sources.emplace_back(RelativePath(file), NamesOfFile(file.text, true));
            opened.insert(sources.back().second.opened.begin(), sources.back().second.opened.end());
        }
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
        // A source file's macro can meet any later word of its batch, a local's,
        // a member's or a header's: none outlives the file.
        for (const auto& [path, names] : sources) {
            for (const LocalName& m : names.macros.left)
                faults.push_back(m.name + " is defined at " + path + ":" + std::to_string(m.line) +
                                 " and left defined where the file ends (a batch carries it into the files after it)");
            UndefinedMacros(path, names, faults);
            for (const Header* header : visible)
                MeetMacros(*header, path, names, faults);
        }
    }
    return faults;
}

// The faults of a few files of model/, given by path and text, found as in the
// tree.
std::vector<std::string> FaultsOf(const std::vector<std::pair<std::string, std::string>>& files)
{
    Target target{"pelmar_model", "model", false, {}};
    std::vector<Header> headers;
    for (const auto& [path, text] : files) {
        if (EndsWith(path, ".h"))
            headers.push_back(ReadHeader(path, text));
        else
            target.files.push_back({std::filesystem::path(PELMAR_SOURCE_DIR) / path, "model", text});
    }
    return BatchFaults(headers, {target});
}

// Each row's two files compile alone but not in one batch: the guard names both.
TEST(FileLocalNames, FindsEveryKindOfNameThatMeetsInABatch)
{
    struct Row {
        std::string a;  // the text of a source file
        std::string b;  // the text of another source file, or of a header
        bool header = false;
    };
    const std::vector<Row> rows = {
        // A private function, an overload, a static constant.
        {"namespace {\nint Twice(int v) { return 2 * v; }\n}\n", "static int Twice(double v) { return 2 * v; }\n"},
        {"static const int kLimit = 3;\n", "namespace {\nconstexpr int kLimit = 4;\n}\n"},
        // Every declarator of a statement, whatever its initialiser holds.
        {"namespace {\nconstexpr int kA = 1, kB = 2;\n}\n", "namespace {\nconstexpr int kB = 3;\n}\n"},
        {"namespace {\nint a = 1, kB = 2;\n}\n", "static int kB;\n"},
        {"namespace {\nconst std::map<int, int> kA = {{1, 2}, {3, 4}}, kB{{5, 6}};\n}\n", "static int kB;\n"},
        {"namespace {\nconst std::pair<int, int> kA(Make(1, 2), 3), kB = Make<int, 2>(4, 5);\n}\n",
         "static int kB;\n"},
        {"namespace {\nconstexpr bool kA = 1 < 2, kB = 3 > 2;\n}\n", "static int kB;\n"},
        {"namespace {\nconst auto kA = [](int a, int b) { return a < b; }, kB = kA;\n}\n", "static int kB;\n"},
        {"const char* const kA = \"a, b\", * const kB = \"c\";\n", "static int kB;\n"},
        {"const std::map<int, X*> kA, kB;\n", "static int kB;\n"},
        {"constexpr int kA[] = {1, 2}, kB[2] = {3, 4};\n", "static int kB;\n"},
        // A function another file links to meets a private one of the same name.
        {"int Helper() { return 1; }\n", "namespace {\nint Helper(int v) { return v; }\n}\n"},
        // What a source file defines inline links as one definition.
        {"inline int Twice(int v) { return 2 * v; }\n", "namespace {\nint Twice(int v);\n}\n"},
        {"constexpr int Twice(int v) { return 2 * v; }\n", "static int Twice(double v) { return 2 * v; }\n"},
        {"template <class T>\nT Twice(T v) { return 2 * v; }\n", "static int Twice;\n"},
        {"inline int kLimit = 3;\n", "static int kLimit;\n"},
        // Specifiers in any order.
        {"inline static int Twice(int v) { return 2 * v; }\n", "static int Twice(double v) { return 2 * v; }\n"},
        {"[[nodiscard]] static inline int Twice(int v) { return 2 * v; }\n", "namespace {\nint Twice(int v);\n}\n"},
        {"constexpr static int kLimit = 3;\n", "static int kLimit;\n"},
        {"const static int kLimit = 3;\n", "static int kLimit;\n"},
        {"template <class T>\ninline static T Twice(T v) { return 2 * v; }\n", "static int Twice;\n"},
        // What a header gives meets a source file's later declarator.
        {"namespace {\nconstexpr int kA = 1, Twice = 2;\n}\n", "#pragma once\nint Twice(int v);\n", true},
        // A macro: under #ifndef in a source file, meeting a private function.
        {"#ifndef Twice\n#define Twice(v) (2 * (v))\n#endif\n", "static int Twice(int v) { return 2 * v; }\n"},
        {"#define Twice(v) (2 * (v))\n", "static int Twice(int v) { return 2 * v; }\n"},
    };
    for (const Row& row : rows) {
        const std::string b = row.header ? "model/B.h" : "model/B.cpp";
        const std::vector<std::string> faults = FaultsOf({{"model/A.cpp", row.a}, {b, row.b}});
        EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [&](const std::string& fault) {
            return fault.find("model/A.cpp:") != std::string::npos && fault.find(b + ":") != std::string::npos;
        })) << row.a << "---\n" << row.b << "---\n" << Lines(faults);
    }
}

// A macro a source file leaves defined reaches every later file of its batch,
// where any word may meet it: a fault naming the file, the macro and its line.
// A header's macro reaches them too once one file includes the header: only
// the files that include it may name it.
TEST(FileLocalNames, FindsAMacroThatOutlivesItsFile)
{
    struct Row {
        std::string a;  // the text of a source file
        std::string b;  // the text of another file
        std::string path;  // its path
        std::vector<std::string> faults;  // the start of each fault expected
    };
    const std::vector<Row> rows = {
        {"#define kLimit 3\n", "void F()\n{\n    const int kLimit = 4;\n}\n", "model/B.cpp",
         {"kLimit is defined at model/A.cpp:1 "}},
        {"#include \"x.h\"\n#define count() 0\n", "struct CB {\n    int count() const;\n};\n", "model/B.h",
         {"count is defined at model/A.cpp:2 "}},
        {"#ifndef SCALE\n#define SCALE 2\n#endif\n", "int Scaled(int SCALE) { return SCALE; }\n", "model/B.cpp",
         {"SCALE is defined at model/A.cpp:2 "}},
        {"#define P(m) \\\n    m\n#undef Q\n", "", "model/B.cpp",
         {"P is defined at model/A.cpp:1 ", "Q is undefined at model/A.cpp:3 "}},
        // A header's macro: a file that does not include the header names it.
        {"void F()\n{\n    const int kLimit = 4;\n}\n", "#pragma once\n#define kLimit 3\n", "model/B.h",
         {"kLimit is a macro of model/B.h:2, and model/A.cpp:3 names it"}},
        {"#include \"model/B.h\"\n", "#pragma once\n#undef Status\n", "model/B.h",
         {"Status is undefined at model/B.h:2 "}},
    };
    for (const Row& row : rows) {
        const std::vector<std::string> faults = FaultsOf({{"model/A.cpp", row.a}, {row.path, row.b}});
        for (const std::string& expected : row.faults) {
            EXPECT_TRUE(std::any_of(faults.begin(), faults.end(),
                                    [&](const std::string& fault) { return fault.rfind(expected, 0) == 0; }))
                << expected << " in\n" << row.a << "---\n" << row.b << "---\n" << Lines(faults);
        }
    }
}

// What cannot meet passes: a macro undefined where its file ends, a header's
// include guard and its macro named by a file that includes it, names an
// initialiser only uses.
TEST(FileLocalNames, PassesNamesThatCannotMeet)
{
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases = {
        {{"model/A.cpp", "#define P(m) m\nint F() { return P(1); }\n#undef P\n"},
         {"model/B.cpp", "static int P(int v) { return v; }\n"}},
        {{"model/A.h", "#ifndef MODEL_A_H\n#define MODEL_A_H\n#define kLimit 3\nint F();\n#endif\n"},
         {"model/B.cpp", "#include \"model/A.h\"\nint G() { return kLimit; }\n"}},
        {{"model/A.cpp", "namespace {\nconstexpr int kA = Max(kB, 2), kC = Min<int, 2>(kB);\n}\n"},
         {"model/B.cpp", "static int kB;\n"}},
        {{"model/A.cpp", "namespace {\nint Twice(int v) { return 2 * v; }\n}\n"},
         {"model/B.cpp", "class CB {\n    inline static int Twice(int v);\n};\nint CB::Twice(int v) { return v; }\n"}},
    };
    for (const auto& files : cases)
        EXPECT_EQ(Lines(FaultsOf(files)), "") << files[0].second << "---\n" << files[1].second;
}

TEST(FileLocalNames, NoTwoFilesOfATargetShareAPrivateName)
{
    const std::vector<Target> targets = Targets();
    std::size_t files = 0;
    for (const Target& target : targets)
        files += target.files.size();
    EXPECT_GT(files, 300u) << "the sources were not found under " << PELMAR_SOURCE_DIR;
    const std::vector<std::string> faults = BatchFaults(Headers(), targets);
    EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
