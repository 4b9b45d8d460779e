#pragma once
// The editor's profile: what the windows remember between runs (the recent
// files, the bar layout, the main window's placement), kept apart from the
// program's settings key under "Software\Pelmar\Pelmar". Entries are named
// "<section>\<entry>" after the sections "Recent File List", "Settings" and
// "MainFrame". Numbers are stored locale-free.
#include <wx/string.h>

#include <optional>

class CAppProfile {
public:
    static constexpr const char* kProfileKey = "Software\\Pelmar\\Pelmar";

    // Opens the profile when it is not open yet; false when it cannot be. Until
    // it is open every read gives its default and every write is ignored.
    static bool Open();
    static void Close();
    static bool IsOpen();
    // The profile's file when it exists but could not be read whole (every change is
    // then refused, so that it is not written over); empty otherwise.
    static wxString UnreadableFile();
    // The first write of the profile's file that failed since the last call
    // (which file and why); empty when every write went through.
    static wxString TakeWriteFailure();

    static wxString GetString(const wxString& section, const wxString& entry, const wxString& defaultValue = {});
    static int GetInt(const wxString& section, const wxString& entry, int defaultValue);
    static void WriteString(const wxString& section, const wxString& entry, const wxString& text);
    static void WriteInt(const wxString& section, const wxString& entry, int value);
    static void Delete(const wxString& section, const wxString& entry);
};

// A main window's placement as the profile keeps it ("MainFrame"/"WP"): the
// normal (not maximised) rectangle in screen pixels and the maximised state,
// written as the text "x,y,width,height,maximised".
struct CWindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    // The smallest window a placement is fitted to (smaller screens: the screen).
    static constexpr int kMinWidth = 400;
    static constexpr int kMinHeight = 300;

    wxString ToText() const;
    // Nothing for a text of another form or a rectangle without area.
    static std::optional<CWindowPlacement> FromText(const wxString& text);
    // The placement moved and sized to lie on the screen (its usable
    // rectangle): no larger than it, no smaller than kMinWidth by kMinHeight,
    // and wholly on it. A placement on it already is left as it is.
    CWindowPlacement FittedTo(int screenX, int screenY, int screenWidth, int screenHeight) const;
    bool operator==(const CWindowPlacement&) const = default;
};
