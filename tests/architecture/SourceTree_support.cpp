/*
 * Splits C and C++ text into code, literals and comments with a small character state machine,
 * finds the source files under PELMAR_SOURCE_DIR, and cuts a file into its namespace-level
 * statements. Strip does the work for CodeOnly, WithoutComments and CommentsOnly, and every mode
 * keeps the line breaks, so lines counted by newlines still match the file. NamespaceStatements
 * first blanks out the preprocessor's lines. It then walks the characters over a stack of brace
 * scopes. Opens tells namespaces and linkage blocks from other blocks, and EndsWithItsBody tells a
 * body's closing brace from an initializer's.
 */
#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace sourcetree {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // The whole file is streamed in at once; binary mode keeps '\r' bytes as they are, and a file
    // that cannot be opened reads as an empty text.
    text << in.rdbuf();
    return text.str();
}

namespace {

// Code drops comments and the contents of literals but keeps their quotes; CodeAndLiterals drops
// only comments; Comments keeps only the comments' text.
enum class Keep { Code, CodeAndLiterals, Comments };

std::string Strip(const std::string& text, Keep keep)
{
    const bool keepLiterals = keep == Keep::CodeAndLiterals;
    const bool keepCode = keep != Keep::Comments;
    std::string out;
    out.reserve(text.size());
    enum { CODE, LINE, BLOCK, STRING, CHAR } state = CODE;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
        case CODE:
            if (c == '/' && next == '/') {
                state = LINE;
                ++i;
            } else if (c == '/' && next == '*') {
                state = BLOCK;
                ++i;
            } else if (c == '"') {
                state = STRING;
                if (keepCode)
                    out += c;
            } else if (c == '\'') {
                state = CHAR;
                if (keepCode)
                    out += c;
            } else if (keepCode || c == '\n') {
                out += c;
            }
            break;
        case LINE:
            if (c == '\n') {
                state = CODE;
                // The newline that ends a line comment is written in every mode.
                out += c;
            } else if (!keepCode) {
                out += c;
            }
            break;
        case BLOCK:
            if (c == '*' && next == '/') {
                state = CODE;
                ++i;
                // In Comments mode the closing marker becomes one space, keeping a comment's last
                // word apart from what follows on the line.
                if (!keepCode)
                    out += ' ';
            } else if (c == '\n' || !keepCode) {
                out += c;
            }
            break;
        case STRING:
        case CHAR:
            // In CodeAndLiterals every character but a newline is copied here, the closing quote
            // included.
            if (keepLiterals && c != '\n')
                out += c;
            // A backslash takes the next character with it, so "a\"b" stays one literal and an
            // escaped quote never ends it.
            if (c == '\\') {
                if (keepLiterals && next != '\0')
                    out += next;
                ++i;
            } else if ((state == STRING && c == '"') || (state == CHAR && c == '\'')) {
                state = CODE;
                // In Code mode the closing quote is written here; in CodeAndLiterals it was copied
                // above.
                if (keepCode && !keepLiterals)
                    out += c;
            } else if (c == '\n') {
                // A raw newline inside a literal is kept in every mode, and the state stays in the
                // literal until its closing quote.
                out += c;
            }
            break;
        }
    }
    return out;
}

}  // namespace

std::string CodeOnly(const std::string& text) { return Strip(text, Keep::Code); }

std::string WithoutComments(const std::string& text) { return Strip(text, Keep::CodeAndLiterals); }

std::string CommentsOnly(const std::string& text) { return Strip(text, Keep::Comments); }

std::vector<SourceFile> SourcesUnder(const std::string& top)
{
    std::vector<SourceFile> files;
    const fs::path root = fs::path(PELMAR_SOURCE_DIR) / top;
    if (!fs::exists(root))
        return files;
    // Files come in the iterator's order, which the standard leaves unspecified. The folder field
    // holds top as passed ("tests/app").
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".c"))
            files.push_back({entry.path(), top, ReadAll(entry.path())});
    }
    return files;
}

const std::vector<std::string>& ProgramFolders()
{
    // Built once, on the first call, and returned by reference.
    static const std::vector<std::string> folders = {"res", "platform", "model", "objects", "symbols", "netlist", "app"};
    return folders;
}

std::string RelativePath(const SourceFile& file)
{
    // From the tree's root: the folders above it may carry any name, a
    // source folder's too (a checkout in ~/netlist).
    return file.path.lexically_relative(fs::path(PELMAR_SOURCE_DIR)).generic_string();
}

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values;
    // in the default C locale they pass through unchanged.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool HasWord(const std::string& code, const std::string& name)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Every occurrence is tried, not only the first. In "counter count", "count" at 0 fails ('e'
    // follows), then at 8 a space stands before it and the text ends after it, so the result is
    // true.
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !isWordChar(code[at - 1])) && (end == code.size() || !isWordChar(code[end])))
            return true;
    }
    return false;
}

// Each fault is followed by a newline; no faults give an empty text.
std::string Lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    return all;
}

namespace {

// The same test as HasWord's: letters, digits and '_'.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The code without the preprocessor's lines (continued ones too); the line
// breaks stay, so that line numbers hold.
std::string WithoutPreprocessorLines(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    // Carries over to the next line while the previous directive line ended in a backslash.
    bool directive = false;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t end = text.find('\n', lineStart);
        if (end == std::string::npos)
            end = text.size();
        std::size_t first = lineStart;
        while (first < end && (text[first] == ' ' || text[first] == '\t'))
            ++first;
        if (!directive)
            directive = first < end && text[first] == '#';
        const bool skip = directive;
        // A directive goes on over the next line while its line ends in a backslash.
        std::size_t last = end;
        // Trailing spaces, tabs and '\r' are passed over, so a backslash before a Windows line end
        // still continues the directive.
        while (last > lineStart && (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\r'))
            --last;
        directive = directive && last > lineStart && text[last - 1] == '\\';
        if (!skip)
            code.append(text, lineStart, end - lineStart);
        // A newline is written for every line, skipped or not; a text without a final newline gets
        // one.
        code += '\n';
        lineStart = end + 1;
    }
    return code;
}

// Whether a statement that meets the end of its first braced part is done: a
// function's or a type's body. An initializer's braces ("= {...}", "g_next{0}")
// end no statement.
bool EndsWithItsBody(const std::string& statement)
{
    // An assignment's '=' outside parentheses (not "==", "<=", "operator=" and the like).
    int depth = 0;
    // Only parentheses count for depth, so a default argument's '=' in "f(int a = 0) {" does not
    // make the statement an initializer.
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        else if (c == '=' && depth == 0) {
            const char before = i > 0 ? statement[i - 1] : ' ';
            const char after = i + 1 < statement.size() ? statement[i + 1] : ' ';
            const bool operatorName = i >= 8 && statement.compare(i - 8, 8, "operator") == 0;
            // The '=' of "==", of compound assignments and of "operator=" is passed over; "int a[]
            // = {1, 2}" gives false here.
            if (after != '=' && std::string("=!<>+-*/%&|^").find(before) == std::string::npos && !operatorName)
                return false;
        }
    }
    // A ')' left over means a parameter list: "void f() {" is a function's body.
    if (statement.find(')') != std::string::npos)
        return true;  // a function's
    // A type's: class, struct, enum or union first (after a template's head).
    std::size_t first = statement.find_first_not_of(" \t\n");
    if (first != std::string::npos && statement.compare(first, 8, "template") == 0) {
        // The last '>' ends the template's head: in "template <class T> class Box {" the word read
        // is "class".
        const std::size_t close = statement.rfind('>');
        first = close == std::string::npos ? first : statement.find_first_not_of(" \t\n", close + 1);
    }
    std::size_t end = first;
    while (end < statement.size() && IsWordCharacter(statement[end]))
        ++end;
    // A statement of blanks gives an empty word and so false.
    const std::string word = first == std::string::npos ? std::string() : statement.substr(first, end - first);
    return word == "class" || word == "struct" || word == "enum" || word == "union";
}

enum class Opening { Block, AnonymousNamespace, NamedNamespace, Linkage };

// What the statement before a '{' opens: a namespace ("namespace", "namespace
// name", "namespace a::b"), a linkage block (extern "", the literal emptied by
// CodeOnly), or any other block. A named namespace's name goes to name.
Opening Opens(const std::string& statement, std::string& name)
{
    // A statement of blanks, such as a bare '{' at namespace level, opens a plain block.
    std::size_t end = statement.find_last_not_of(" \t\n");
    if (end == std::string::npos)
        return Opening::Block;
    // Word characters and ':' are taken together, so "a::b" comes whole as one name.
    const auto wordBefore = [&](std::size_t stop) {
        std::size_t start = stop;
        while (start > 0 && (IsWordCharacter(statement[start - 1]) || statement[start - 1] == ':'))
            --start;
        return statement.substr(start, stop - start);
    };
    const auto spaceBefore = [&](std::size_t stop) {
        while (stop > 0 && std::isspace(static_cast<unsigned char>(statement[stop - 1])))
            --stop;
        return stop;
    };
    // CodeOnly leaves extern "C" as extern ""; two quotes at the end mean a linkage block only
    // when "extern" stands right before them.
    if (end >= 1 && statement.compare(end - 1, 2, "\"\"") == 0)
        return wordBefore(spaceBefore(end - 1)) == "extern" ? Opening::Linkage : Opening::Block;
    const std::string last = wordBefore(end + 1);
    // "namespace {": the last word is the keyword itself.
    if (last == "namespace")
        return Opening::AnonymousNamespace;
    // Otherwise the statement is named only when "namespace" stands just before the last word:
    // "inline namespace v1" gives v1, and "struct S" gives a plain block.
    if (last.empty() || wordBefore(spaceBefore(end + 1 - last.size())) != "namespace")
        return Opening::Block;
    name = last;
    return Opening::NamedNamespace;
}

}  // namespace

std::vector<NamespaceStatement> NamespaceStatements(const std::string& text)
{
    // Braces in directives ("#define X {") thus open no scope, and the line count still matches
    // the original text.
    const std::string code = WithoutPreprocessorLines(text);
    enum Kind { NAMED, ANONYMOUS, OTHER };
    struct Scope {
        Kind kind;
        std::string name;  // a named namespace's
    };
    // One entry per open brace: NAMED or ANONYMOUS for namespaces, NAMED with an empty name for a
    // linkage block, and OTHER for every other block.
    std::vector<Scope> scopes;
    std::vector<NamespaceStatement> found;
    NamespaceStatement current;
    // Set to the scope count just after the enum's '{' is pushed, so characters are collected
    // while at least that many scopes are open.
    std::size_t bracedDepth = 0;  // the depth inside the statement's first braced part, 0 outside it
    int line = 1;
    // Only inside namespaces and linkage blocks; any open OTHER scope means a body or an
    // initializer.
    const auto atNamespaceLevel = [&] {
        return std::all_of(scopes.begin(), scopes.end(), [](const Scope& s) { return s.kind != OTHER; });
    };
    // A statement of blanks, such as the ';' after a type's body, is dropped. Inside namespace
    // pelmar { namespace { namespace detail {, "int x;" gets scope "pelmar::detail" and anonymous
    // true; empty linkage names are skipped.
    const auto finish = [&](bool body) {
        if (current.text.find_first_not_of(" \t\n") != std::string::npos) {
            for (const Scope& s : scopes) {
                current.anonymous = current.anonymous || s.kind == ANONYMOUS;
                if (!s.name.empty())
                    current.scope += (current.scope.empty() ? "" : "::") + s.name;
            }
            current.body = body;
            found.push_back(std::move(current));
        }
        current = NamespaceStatement();
        bracedDepth = 0;
    };
    for (const char c : code) {
        if (c == '\n')
            ++line;
        // Keeps everything inside the enum's braces but the '}' that closes them: "enum E { kA =
        // 1, kB };" gives braced " kA = 1, kB ".
        if (bracedDepth != 0 && scopes.size() >= bracedDepth && !(c == '}' && scopes.size() == bracedDepth))
            current.braced += c;
        if (c == '{') {
            // Taken before the push: only a brace at namespace level may open a namespace or add
            // to the statement.
            const bool outer = atNamespaceLevel();
            std::string name;
            const Opening opening = outer ? Opens(current.text, name) : Opening::Block;
            // A namespace's or linkage block's head is not a statement; it is dropped and reading
            // starts afresh inside.
            if (opening != Opening::Block) {
                scopes.push_back({opening == Opening::AnonymousNamespace ? ANONYMOUS : NAMED, name});
                current = NamespaceStatement();
                continue;
            }
            scopes.push_back({OTHER, {}});
            // Of the braces only an enum's list is kept.
            if (outer && bracedDepth == 0 && current.text.find("enum") != std::string::npos)
                bracedDepth = scopes.size();
            // Only the brace goes into text, since what lies inside is skipped: "int a[] = {1,
            // 2};" ends as "int a[] = {}".
            if (outer)
                current.text += '{';
            continue;
        }
        if (c == '}') {
            // A '}' that closes a namespace finds a blank statement, which EndsWithItsBody
            // rejects, so nothing is added; an unmatched '}' pops nothing.
            const bool block = !scopes.empty() && scopes.back().kind == OTHER;
            if (!scopes.empty())
                scopes.pop_back();
            if (atNamespaceLevel()) {
                // An initializer's braces stay whole, so that what follows them
                // (", kNext = 2") is read at its own depth.
                if (EndsWithItsBody(current.text))
                    finish(true);
                else if (block)
                    current.text += '}';
            }
            continue;
        }
        // Characters inside bodies and initializers are skipped.
        if (!atNamespaceLevel())
            continue;
        // The ';' itself is not kept in the statement's text.
        if (c == ';') {
            finish(false);
            continue;
        }
        // The line is taken at the first non-blank character, so blank lines before a statement do
        // not count.
        if (current.text.find_first_not_of(" \t\n") == std::string::npos && c != ' ' && c != '\t' && c != '\n')
            current.line = line;
        current.text += c;
    }
    return found;
}

bool DeclaresConstant(const std::string& declarator)
{
    std::string outer;
    int depth = 0;
    // Angle brackets are dropped with their contents: "std::vector<const X*> v" becomes
    // "std::vector v".
    for (const char c : declarator) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            outer += c;
    }
    static const std::regex constexprWord(R"(\bconstexpr\b)");
    if (std::regex_search(outer, constexprWord))
        return true;
    // Only what follows the last '*' is searched: "const char* const p" gives true, "const char*
    // p" gives false, and "const int n", without a star, gives true.
    const std::size_t star = outer.find_last_of('*');
    static const std::regex constWord(R"(\bconst\b)");
    return std::regex_search(star == std::string::npos ? outer : outer.substr(star + 1), constWord);
}

}  // namespace sourcetree
