/*
 * Keeps one process-wide settings file, opened under kProfileKey, and names each entry
 * "section\entry". Reads fall back to the caller's default when an entry is missing or holds
 * another type, and ints are stored as 32-bit dwords. CWindowPlacement turns a placement into and
 * out of its "x,y,width,height,maximised" text and fits it to a screen rectangle.
 */
#include "model/AppProfile.h"

#include <algorithm>

#include "platform/SettingsFile.h"

#include <wx/arrstr.h>


namespace {

pelmar::SettingsFile& Profile()
{
    // Created on first use and shared by every CAppProfile call.
    static pelmar::SettingsFile file;
    return file;
}

// For example, "MainFrame" and "WP" give "MainFrame\WP".
wxString Name(const wxString& section, const wxString& entry) { return section + "\\" + entry; }

}  // namespace

// Short-circuits: an open profile is not reopened and answers true.
bool CAppProfile::Open() { return Profile().IsOpen() || Profile().OpenKey(kProfileKey); }

void CAppProfile::Close() { Profile().Close(); }

bool CAppProfile::IsOpen() { return Profile().IsOpen(); }

wxString CAppProfile::UnreadableFile() { return Profile().IsUnreadable() ? Profile().FilePath() : wxString(); }

wxString CAppProfile::TakeWriteFailure() { return Profile().TakeWriteFailure(); }

wxString CAppProfile::GetString(const wxString& section, const wxString& entry, const wxString& defaultValue)
{
    const auto value = Profile().Get(Name(section, entry));
    // A dword stored under a string entry yields the default, not a converted value.
    return value && value->type == pelmar::SettingValue::Type::String ? value->text : defaultValue;
}

int CAppProfile::GetInt(const wxString& section, const wxString& entry, int defaultValue)
{
    const auto value = Profile().Get(Name(section, entry));
    // The conversion undoes WriteInt's cast, so -1 written as 0xFFFFFFFF reads back as -1.
    return value && value->type == pelmar::SettingValue::Type::Dword ? static_cast<int>(value->dword)
                                                                     : defaultValue;
}

void CAppProfile::WriteString(const wxString& section, const wxString& entry, const wxString& text)
{
    Profile().SetString(Name(section, entry), text);
}

void CAppProfile::WriteInt(const wxString& section, const wxString& entry, int value)
{
    Profile().SetDword(Name(section, entry), static_cast<std::uint32_t>(value));
}

void CAppProfile::Delete(const wxString& section, const wxString& entry) { Profile().Delete(Name(section, entry)); }

CWindowPlacement CWindowPlacement::FittedTo(int screenX, int screenY, int screenWidth, int screenHeight) const
{
    CWindowPlacement fitted = *this;
    // A screen size of at least 1, together with the minimum taken against the screen, keeps each
    // clamp's low bound at or below its high one.
    const int screenW = std::max(1, screenWidth);
    const int screenH = std::max(1, screenHeight);
    fitted.width = std::clamp(width, std::min(kMinWidth, screenW), screenW);
    fitted.height = std::clamp(height, std::min(kMinHeight, screenH), screenH);
    // In 64 bits: a stored corner may lie anywhere the int range reaches.
    const auto place = [](int at, int size, int screenAt, int screenSize) {
        // Worked in 64 bits so that a far-off corner plus the screen size cannot overflow. On a
        // 1920-wide screen at 0, x = 1800 with width 800 clamps to 1920 - 800 = 1120.
        const long long last = static_cast<long long>(screenAt) + screenSize - size;
        return static_cast<int>(std::clamp<long long>(at, screenAt, last));
    };
    fitted.x = place(x, fitted.width, screenX, screenW);
    fitted.y = place(y, fitted.height, screenY, screenH);
    return fitted;
}

wxString CWindowPlacement::ToText() const
{
    return wxString::Format("%d,%d,%d,%d,%d", x, y, width, height, maximized ? 1 : 0);
}

std::optional<CWindowPlacement> CWindowPlacement::FromText(const wxString& text)
{
    // The escape character '\0' turns escaping off, so every comma splits.
    const wxArrayString parts = wxSplit(text, ',', '\0');
    if (parts.size() != 5)
        return std::nullopt;
    long values[5];
    for (size_t i = 0; i < 5; ++i) {
        // Each field is trimmed and must parse as a whole long within ±100000, so the int
        // conversions below keep the value.
        if (!parts[i].Strip(wxString::both).ToCLong(&values[i]) || values[i] < -100000 || values[i] > 100000)
            return std::nullopt;
    }
    // Any nonzero fifth field counts as maximised.
    CWindowPlacement placement{int(values[0]), int(values[1]), int(values[2]), int(values[3]), values[4] != 0};
    if (placement.width <= 0 || placement.height <= 0)
        return std::nullopt;
    return placement;
}
