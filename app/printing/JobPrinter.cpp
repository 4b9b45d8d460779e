#include "app/printing/JobPrinter.h"

#include <algorithm>

#if defined(__WXGTK__)
#include <dlfcn.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#endif

namespace {

bool IsRealPrinterNamed(const CJobPrinter::Listed& printer, const wxString& name)
{
    return !printer.isVirtual && printer.name == name;
}

// Whether printers listed later can no longer change the choice: the last
// job's printer is listed, or there is none to wait for and the default is.
bool ChoiceIsFinal(const std::vector<CJobPrinter::Listed>& listed, const wxString& lastUsed)
{
    auto has = [&](auto test) { return std::any_of(listed.begin(), listed.end(), test); };
    if (!lastUsed.empty() && has([&](const auto& p) { return IsRealPrinterNamed(p, lastUsed); }))
        return true;
    const bool waitForLast = !lastUsed.empty() && !has([&](const auto& p) { return p.name == lastUsed; });
    return !waitForLast && has([](const auto& p) { return p.isDefault && !p.isVirtual; });
}

#if defined(__WXGTK__)
// GTK is loaded with the toolkit, but its headers are not part of the build:
// the calls needed are looked up in the running program.
struct GtkPrinterCalls {
    using PrinterFunc = int (*)(void* printer, void* data);
    using DestroyNotify = void (*)(void* data);
    using SourceFunc = int (*)(void* data);

    void (*enumerate)(PrinterFunc, void*, DestroyNotify, int wait) = nullptr;
    const char* (*name)(void*) = nullptr;
    int (*isDefault)(void*) = nullptr;
    int (*isVirtual)(void*) = nullptr;
    int (*iterate)(void* context, int mayBlock) = nullptr;
    unsigned (*timeoutAdd)(unsigned milliseconds, SourceFunc, void*) = nullptr;
    int (*sourceRemove)(unsigned) = nullptr;

    bool Load()
    {
        auto find = [](auto& fn, const char* symbol) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(RTLD_DEFAULT, symbol));
            return fn != nullptr;
        };
        return find(enumerate, "gtk_enumerate_printers") && find(name, "gtk_printer_get_name") &&
               find(isDefault, "gtk_printer_is_default") && find(isVirtual, "gtk_printer_is_virtual") &&
               find(iterate, "g_main_context_iteration") && find(timeoutAdd, "g_timeout_add") &&
               find(sourceRemove, "g_source_remove");
    }
};

// The printers listed so far are enough: later ones cannot change the answer.
using EnoughListed = std::function<bool(const std::vector<CJobPrinter::Listed>&)>;

// One search: the toolkit keeps calling it as long as a server may still
// list printers, which can be after the search has stopped waiting, so the
// toolkit holds a share of it.
struct Search {
    GtkPrinterCalls gtk;
    EnoughListed enough;
    std::vector<CJobPrinter::Listed> listed;
    bool finished = false;   // every server has answered, or enough are listed
    bool abandoned = false;  // no one waits any more
};
using SearchShare = std::shared_ptr<Search>;

int OnPrinterListed(void* printer, void* data)
{
    Search& search = **static_cast<SearchShare*>(data);
    if (search.abandoned)
        return 1;
    const char* name = search.gtk.name(printer);
    search.listed.push_back({wxString::FromUTF8(name ? name : ""), search.gtk.isDefault(printer) != 0,
                             search.gtk.isVirtual(printer) != 0});
    return search.enough(search.listed) ? 1 : 0;
}

void OnListingDone(void* data)
{
    auto* share = static_cast<SearchShare*>(data);
    (*share)->finished = true;
    delete share;
}

// The printers the toolkit lists until every server has answered, enough
// are listed or the time is up; nothing when the toolkit's calls are not
// found in the program.
std::optional<std::vector<CJobPrinter::Listed>> ListedPrinters(EnoughListed enough, int waitMilliseconds)
{
    auto search = std::make_shared<Search>();
    if (!search->gtk.Load())
        return std::nullopt;
    search->enough = std::move(enough);
    search->gtk.enumerate(OnPrinterListed, new SearchShare(search), OnListingDone, 0);
    // The toolkit's servers answer through the main loop, which runs here
    // until they are done or the time is up.
    bool timedOut = false;
    const unsigned timer = search->gtk.timeoutAdd(
        static_cast<unsigned>(std::max(0, waitMilliseconds)),
        [](void* flag) {
            *static_cast<bool*>(flag) = true;
            return 0;
        },
        &timedOut);
    while (!search->finished && !timedOut)
        search->gtk.iterate(nullptr, 1);
    if (!timedOut)
        search->gtk.sourceRemove(timer);
    search->abandoned = true;
    return search->listed;
}
#endif

}  // namespace

wxString CJobPrinter::Choose(const std::vector<Listed>& listed, const wxString& lastUsed)
{
    const Listed* chosen = nullptr;
    for (const Listed& printer : listed) {
        if (printer.isVirtual)
            continue;
        if (!lastUsed.empty() && printer.name == lastUsed)
            return printer.name;
        if (!chosen || (printer.isDefault && !chosen->isDefault))
            chosen = &printer;
    }
    return chosen ? chosen->name : wxString();
}

std::optional<wxString> CJobPrinter::Find(const wxString& lastUsed, int waitMilliseconds)
{
#if defined(__WXGTK__)
    const std::optional<std::vector<Listed>> listed = ListedPrinters(
        [lastUsed](const std::vector<Listed>& sofar) { return ChoiceIsFinal(sofar, lastUsed); }, waitMilliseconds);
    if (!listed)
        return lastUsed;
    const wxString chosen = Choose(*listed, lastUsed);
    if (chosen.empty())
        return std::nullopt;
    return chosen;
#else
    (void)waitMilliseconds;
    return lastUsed;
#endif
}

bool CJobPrinter::AnyListed(int waitMilliseconds)
{
#if defined(__WXGTK__)
    const std::optional<std::vector<Listed>> listed =
        ListedPrinters([](const std::vector<Listed>& sofar) { return !sofar.empty(); }, waitMilliseconds);
    return !listed || !listed->empty();
#else
    (void)waitMilliseconds;
    return true;
#endif
}
