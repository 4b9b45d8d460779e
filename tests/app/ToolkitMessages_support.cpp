/*
 * Gathers the toolkit's critical messages and warnings into the vector of the live collector while
 * passing every message on to GLib's default writer. The constructor installs the writer once per
 * process and points the shared pointer at its own vector. The destructor detaches it, and Take
 * empties it.
 */
#include "ToolkitMessages.h"

#include <glib.h>

#include <cstring>

namespace {

// The collector in place; the toolkit writes its messages through GLib's one
// writer of the process, installed at the first collector and kept.
std::vector<std::string>* g_collected = nullptr;

GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    if (g_collected && (level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) {
        std::string domain;
        std::string message;
        for (gsize i = 0; i < count; ++i) {
            const auto* value = static_cast<const char*>(fields[i].value);
            // Only fields given as nul-terminated text (length not positive) are read; fields with
            // an explicit byte length are skipped.
            if (!value || fields[i].length > 0)
                continue;
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                domain = value;
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message = value;
        }
        if (domain == "Gtk" || domain == "Gdk" || domain == "GdkPixbuf")
            g_collected->push_back(domain + ((level & G_LOG_LEVEL_CRITICAL) ? "-CRITICAL: " : "-WARNING: ") + message);
    }
    // Every message still goes to the default writer, whether or not it was collected.
    return g_log_writer_default(level, fields, count, data);
}

}  // namespace

ToolkitMessages::ToolkitMessages()
{
    // GLib accepts a writer only once per process, so the first collector installs it and later
    // ones reuse it.
    static const bool installed = [] {
        g_log_set_writer_func(Write, nullptr, nullptr);
        return true;
    }();
    (void)installed;
    g_collected = &m_messages;
}

ToolkitMessages::~ToolkitMessages()
{
    // Detaches only if the pointer is still its own, so a newer collector stays attached.
    if (g_collected == &m_messages)
        g_collected = nullptr;
}

std::vector<std::string> ToolkitMessages::Take()
{
    std::vector<std::string> taken;
    // Swapping leaves the member empty, so the next Take returns only later messages.
    taken.swap(m_messages);
    return taken;
}
