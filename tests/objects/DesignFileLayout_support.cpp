/*
 * Scans a well-formed design file's text tag by tag, keeping a stack of open elements, to record
 * each sheet's span, its NAME element and its drawing-object children, and every closing tag with
 * whether its element held children. ReadTag skips comments and declarations and finds a tag's end
 * outside quoted values. The constructor fixes the sheet depth from the root's name. KeptWithin
 * then answers from those offsets alone, and malformed text throws runtime_error.
 */
#include "objects/DesignFileLayout.h"

#include <stdexcept>

namespace {

// One tag of the text: its name, where it lies, and its kind.
struct LayoutTag {
    std::string name;
    std::size_t begin = 0;
    std::size_t end = 0;  // after its ">"
    bool closing = false;
    bool empty = false;
};

// Reads the tag starting at text[at] == '<'; false for comments and
// declarations (skipped through their end).
bool ReadTag(const std::string& text, std::size_t& at, LayoutTag& tag)
{
    // Comments and declarations are not elements; an unterminated one runs to the end of the text.
    if (text.compare(at, 4, "<!--") == 0) {
        const std::size_t close = text.find("-->", at);
        at = close == std::string::npos ? text.size() : close + 3;
        return false;
    }
    if (text.compare(at, 2, "<?") == 0) {
        const std::size_t close = text.find("?>", at);
        at = close == std::string::npos ? text.size() : close + 2;
        return false;
    }
    tag = LayoutTag();
    tag.begin = at;
    std::size_t i = at + 1;
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const std::size_t nameBegin = i;
    // The name stops at '>', '/' or whitespace, so "<a/>" yields the name "a".
    while (i < text.size() && text[i] != '>' && text[i] != '/' && text[i] != ' ' && text[i] != '\t' &&
           text[i] != '\r' && text[i] != '\n')
        ++i;
    tag.name = text.substr(nameBegin, i - nameBegin);
    char quote = 0;
    // Quotes are tracked so that a '>' inside a value such as x="a>b" does not end the tag.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    if (i >= text.size())
        throw std::runtime_error("unfinished tag in a layout's text");
    // Empty when '/' stands just before '>', as in "<WIRE a='1'/>"; a closing tag is never empty.
    tag.empty = !tag.closing && text[i - 1] == '/';
    tag.end = i + 1;
    at = tag.end;
    return true;
}

}  // namespace

bool DesignFileLayout::IsSheetRecord(const std::string& name)
{
    for (const char* record : {"NAME", "DETAILS", "GRID", "FONT", "STYLE", "FILL", "META", "IMAGE", "SYMBOLDEF",
                               "OPTIONS"})
        if (name == record)
            return true;
    return false;
}

DesignFileLayout::DesignFileLayout(const std::string& text, bool (*isObject)(const std::string& name))
{
    struct Open {
        LayoutTag tag;
        bool hasChildren = false;
    };
    std::vector<Open> open;
    std::size_t& sheetDepth = m_sheetDepth;
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        LayoutTag tag;
        if (!ReadTag(text, at, tag))
            continue;
        if (tag.closing) {
            // A stray or mismatched closing tag means the text is not well-formed, so the layout
            // refuses it.
            if (open.empty() || open.back().tag.name != tag.name)
                throw std::runtime_error("a layout needs a well-formed text");
            m_closing.push_back({tag.begin, tag.name, open.back().hasChildren});
            const LayoutTag start = open.back().tag;
            open.pop_back();
            const Element element{tag.name, start.begin, tag.end};
            // After the pop, open.size()+1 is the closed element's depth: with the root
            // "TavroSheets" still open, closing "</Tavro>" gives 1+1 == 2, a sheet, whose span now
            // runs to its closing tag.
            if (open.size() + 1 == sheetDepth) {
                m_sheets.back().element = element;
            } else if (open.size() == sheetDepth && !m_sheets.empty() && open.size() >= 1) {
                if (tag.name == "NAME")
                    m_sheets.back().name = element;
                else if (!IsSheetRecord(tag.name) && isObject(tag.name))
                    m_sheets.back().objects.push_back(element);
            }
            // Only the root's closing tag empties the stack.
            if (open.empty())
                m_end = tag.end;
            continue;
        }
        // A start tag marks its parent as holding elements, which decides whether misspelling the
        // parent's closing tag counts as damage.
        if (!open.empty())
            open.back().hasChildren = true;
        const std::size_t depth = open.size() + 1;
        // Any other root name leaves sheetDepth at 0, so no sheets are recorded.
        if (depth == 1 && tag.name == "Tavro")
            sheetDepth = 1;
        else if (depth == 1 && tag.name == "TavroSheets")
            sheetDepth = 2;
        if (depth == sheetDepth) {
            Sheet sheet;
            sheet.element = {tag.name, tag.begin, tag.end};
            sheet.startTagEnd = tag.end;
            m_sheets.push_back(sheet);
        } else if (sheetDepth != 0 && depth == sheetDepth + 1 && tag.empty && !IsSheetRecord(tag.name) &&
                   isObject(tag.name)) {
            m_sheets.back().objects.push_back({tag.name, tag.begin, tag.end});
        }
        if (!tag.empty)
            open.push_back({tag, false});
    }
}

std::vector<std::vector<std::size_t>> DesignFileLayout::KeptWithin(std::size_t length) const
{
    std::vector<std::vector<std::size_t>> kept;
    for (const Sheet& sheet : m_sheets) {
        // Sheets are in file order, so once one's start tag lies past the cut, every later one
        // does too.
        if (sheet.startTagEnd > length)
            break;
        std::vector<std::size_t> objects;
        for (std::size_t i = 0; i < sheet.objects.size(); ++i)
            if (sheet.objects[i].end <= length)
                objects.push_back(i);
        kept.push_back(std::move(objects));
    }
    return kept;
}
