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

// The faults one a line, for a failure message.
std::string Lines(const std::vector<std::string>& faults);

}  // namespace sourcetree
