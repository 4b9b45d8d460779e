#pragma once
// Reading the project's own source tree for the checks that look at the code
// itself: the files of a folder, and their code without comments and texts.
#include <filesystem>
#include <string>
#include <vector>

namespace sourcetree {

std::string ReadAll(const std::filesystem::path& path);

// The code without comments and without the contents of string and character
// literals, so that words in explanations and texts never count.
std::string CodeOnly(const std::string& text);

// The code without comments; string and character literals are kept.
std::string WithoutComments(const std::string& text);

// The comments alone, each where it stands: everything else is dropped but
// the line breaks, so that line numbers hold.
std::string CommentsOnly(const std::string& text);

struct SourceFile {
    std::filesystem::path path;
    std::string folder;  // top-level folder of the tree
    std::string text;
};

// The C and C++ files under a folder of the source tree ("model", "tests/app").
std::vector<SourceFile> SourcesUnder(const std::string& top);

// The program's folders, lowest layer first.
const std::vector<std::string>& ProgramFolders();
// A file's path from its top-level folder on ("model/Stream.h").
std::string RelativePath(const SourceFile& file);
// Whether code holds a name as a whole word (what the pattern \bname\b finds),
// for a name of letters, digits and underscores.
bool HasWord(const std::string& code, const std::string& name);
// A text in lower case (ASCII letters only).
std::string Lower(std::string text);
// The faults one a line, for a failure message.
std::string Lines(const std::vector<std::string>& faults);

// A statement at namespace level, outside every function and class body: a
// declaration or definition of a variable, function, type or alias.
struct NamespaceStatement {
    std::string text;    // up to its ';' or its body's end; of a braced part only the braces
    std::string braced;  // what an enum's braces hold: its list
    int line = 0;        // where it starts
    std::string scope;       // the named namespaces it stands in ("pelmar::detail"), or empty
    bool anonymous = false;  // inside an anonymous namespace
    bool body = false;       // ended by the body of a function or class, not by ';'
};
// The namespace-level statements of code (comments and texts out, CodeOnly),
// lines of the preprocessor left out.
std::vector<NamespaceStatement> NamespaceStatements(const std::string& code);

// Whether a declarator (a statement before its initializer) declares a
// constant: constexpr, or a const of the variable itself. A const inside a
// template argument ("std::vector<const X*> v") or before the last '*' ("const
// char* p") is what the variable holds or points at: the variable changes.
bool DeclaresConstant(const std::string& declarator);

}  // namespace sourcetree
