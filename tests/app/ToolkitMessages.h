#pragma once
// What the toolkit (GTK, GDK and its pictures, GdkPixbuf) complains about on
// standard error while an object of this class lives: its critical messages
// and warnings, as "Gtk-CRITICAL: text". They still reach standard error.
// One object at a time.
#include <string>
#include <vector>

class ToolkitMessages {
public:
    ToolkitMessages();
    ~ToolkitMessages();
    ToolkitMessages(const ToolkitMessages&) = delete;
    ToolkitMessages& operator=(const ToolkitMessages&) = delete;

    // The messages since the last call, and forgets them.
    std::vector<std::string> Take();

private:
    std::vector<std::string> m_messages;
};
