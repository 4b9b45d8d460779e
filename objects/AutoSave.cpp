/*
 * Holds one process-wide autosave period in minutes, zero meaning off, and arms the installed
 * timer from it; until a window installs one, calls reach a timer that does nothing. Each period
 * set is clamped at zero and written with RegWriteInt under "AutoSave". A tick stops the timer,
 * runs the save callback, then rearms it.
 */
#include "objects/AutoSave.h"

#include "model/TavrinRegistry.h"
#include "platform/InstalledService.h"

#include <wx/timer.h>

#include <climits>

namespace {

// The process's autosave period; the timer is the installed service.
struct AutoSaveState {
    int minutes = kDefaultAutoSaveMinutes;
};

AutoSaveState& State()
{
    static AutoSaveState state;
    return state;
}

// While no window has installed its timer, arming and stopping do nothing.
class CNoAutoSaveTimer : public CAutoSaveTimer {
public:
    void Start(int) override {}
    void Stop() override {}
};

using Installed = CInstalledService<CAutoSaveTimer, CNoAutoSaveTimer>;

}  // namespace

CAutoSaveWxTimer::CAutoSaveWxTimer(wxEvtHandler* owner) : m_timer(new wxTimer(owner, kAutoSaveTimerId)) {}

CAutoSaveWxTimer::~CAutoSaveWxTimer() { delete m_timer; }

void CAutoSaveWxTimer::Start(int milliseconds) { m_timer->Start(milliseconds); }

void CAutoSaveWxTimer::Stop() { m_timer->Stop(); }

CAutoSaveTimer* SetAutoSaveTimer(CAutoSaveTimer* timer) { return Installed::Install(timer); }

int GetAutoSaveMinutes() { return State().minutes; }

bool IsAutoSaveOn() { return State().minutes != 0; }

void SetAutoSaveMinutes(int minutes)
{
    State().minutes = minutes < 0 ? 0 : minutes;
    RegWriteInt(wxS("AutoSave"), State().minutes);
}

void EnableAutoSave(bool on)
{
    // Turning on keeps a nonzero period and only lifts zero to one minute.
    if (!on)
        SetAutoSaveMinutes(0);
    else if (State().minutes == 0)
        SetAutoSaveMinutes(1);
}

void StartAutoSaveTimer()
{
    if (!IsAutoSaveOn())
        return;
    // Periods beyond what a timer holds are cut to the longest one.
    const long long ms = static_cast<long long>(State().minutes) * 60000;
    // E.g. 40000 minutes is 2,400,000,000 ms, cut to INT_MAX, about 24.8 days.
    Installed::Get().Start(static_cast<int>(ms > INT_MAX ? INT_MAX : ms));
}

void StopAutoSaveTimer() { Installed::Get().Stop(); }

void OnAutoSaveTick(const std::function<void()>& saveAll)
{
    StopAutoSaveTimer();
    if (saveAll)
        saveAll();
    StartAutoSaveTimer();
}

void ApplyAutoSaveSettings(int minutes, bool on)
{
    // Minutes are set before the switch, so on=false wins over any period; the restart arms the
    // new one.
    SetAutoSaveMinutes(minutes);
    EnableAutoSave(on);
    StopAutoSaveTimer();
    StartAutoSaveTimer();
}
