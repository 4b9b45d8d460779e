#include "architecture/SourceTree_support.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace sourcetree {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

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
                out += c;
            } else if (!keepCode) {
                out += c;
            }
            break;
        case BLOCK:
            if (c == '*' && next == '/') {
                state = CODE;
                ++i;
                if (!keepCode)
                    out += ' ';
            } else if (c == '\n' || !keepCode) {
                out += c;
            }
            break;
        case STRING:
        case CHAR:
            if (keepLiterals && c != '\n')
                out += c;
            if (c == '\\') {
                if (keepLiterals && next != '\0')
                    out += next;
                ++i;
            } else if ((state == STRING && c == '"') || (state == CHAR && c == '\'')) {
                state = CODE;
                if (keepCode && !keepLiterals)
                    out += c;
            } else if (c == '\n') {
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
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h" || ext == ".c"))
            files.push_back({entry.path(), top, ReadAll(entry.path())});
    }
    return files;
}

const std::vector<std::string>& ProgramFolders()
{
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
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool HasWord(const std::string& code, const std::string& name)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || !isWordChar(code[at - 1])) && (end == code.size() || !isWordChar(code[end])))
            return true;
    }
    return false;
}

std::string Lines(const std::vector<std::string>& faults)
{
    std::string all;
    for (const auto& f : faults)
        all += f + "\n";
    return all;
}

}  // namespace sourcetree
