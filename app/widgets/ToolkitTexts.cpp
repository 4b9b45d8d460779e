/*
 * Builds a gettext catalog in memory, once. It maps the English wordings of wx's own windows to
 * texts from the program's string table. A translations loader serves it for Russian, so the
 * lookups wx makes for those wordings return the program's texts.
 */
#include "app/widgets/ToolkitTexts.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/translation.h>

#include "platform/StringTable.h"

namespace {

// wx's wordings and the string table's texts for them.
struct ToolkitText {
    const char* english;
    unsigned text;
};
constexpr ToolkitText kToolkitTexts[] = {
    {"Print", 4160},
    {"First page", 4161},
    {"Previous page", 4162},
    {"Next page", 4163},
    {"Last page", 4164},
    {"Zoom Out", 4165},
    {"Zoom In", 4166},
    {"&Close", 4167},
    {"Page %d of %d", 4168},
    {"Page %d", 4169},
    {"%s Error", 4170},
    {"%s Warning", 4171},
    {"%s Information", 4172},
};

// Writes the word least significant byte first, which is the order the header's magic word then
// declares to the reader.
void PutWord(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The translations in the binary catalog form wx reads (gettext's): a header,
// the table of English texts in byte order, the table of their translations,
// then the texts themselves. The first entry, for the empty text, names the
// encoding.
std::string MakeCatalog()
{
    std::vector<std::pair<std::string, std::string>> entries{{"", "Content-Type: text/plain; charset=UTF-8\n"}};
    for (const ToolkitText& text : kToolkitTexts)
        entries.emplace_back(text.english, pelmar::ResourceText(text.text).utf8_string());
    // Pairs sort by the English text, so the empty header entry comes first and the originals
    // table is in the byte order that readers search by bisection.
    std::sort(entries.begin(), entries.end());
    const auto count = static_cast<std::uint32_t>(entries.size());
    // Offsets are in bytes: the seven-word header takes 28, and each table entry is two words.
    // With the 13 texts plus the header entry, count is 14, the translations table starts at 140
    // and the texts at 252.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t at = translations + 8 * count;
    std::string tables;
    std::string texts;
    std::string translated;
    for (const auto& entry : entries) {
        // Each entry holds the length without the terminating null and the text's offset; the null
        // is still written after each text.
        PutWord(tables, static_cast<std::uint32_t>(entry.first.size()));
        PutWord(tables, at + static_cast<std::uint32_t>(texts.size()));
        texts += entry.first;
        texts.push_back('\0');
    }
    for (const auto& entry : entries) {
        PutWord(translated, static_cast<std::uint32_t>(entry.second.size()));
        PutWord(translated, at + static_cast<std::uint32_t>(texts.size()));
        texts += entry.second;
        texts.push_back('\0');
    }
    std::string catalog;
    // Magic word, revision 0, entry count, the two table offsets, then a hash table of size 0
    // placed where the texts begin.
    for (std::uint32_t word : {0x950412DEu, 0u, count, originals, translations, 0u, at})
        PutWord(catalog, word);
    return catalog + tables + translated + texts;
}

// Serves that one catalog, in Russian, for whatever domain wx asks.
class CStringTableTranslations : public wxTranslationsLoader {
public:
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override
    {
        if (!language.StartsWith(wxS("ru")))
            return nullptr;
        // Built on the first request and kept for the program's life, because the catalog only
        // refers to these bytes and does not own them.
        static const std::string catalog = MakeCatalog();
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(catalog.data(), catalog.size()),
                                            domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.Add(wxS("ru"));
        return languages;
    }
};

}  // namespace

void InstallToolkitTexts()
{
    auto* translations = new wxTranslations;
    translations->SetLoader(new CStringTableTranslations);
    translations->SetLanguage(wxS("ru"));
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
}
