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

}  // namespace sourcetree
