#include "objects/AutoSave.h"

#include "model/TavrinRegistry.h"

#include <wx/timer.h>

#include <climits>
#include <utility>

namespace {

// The process's autosave: its period and the timer the main window installed.
struct AutoSaveState {
    int minutes = kDefaultAutoSaveMinutes;
    CAutoSaveTimer* timer = nullptr;
};

AutoSaveState& State()
{
    static AutoSaveState state;
    return state;
}

}  // namespace

CAutoSaveWxTimer::CAutoSaveWxTimer(wxEvtHandler* owner) : m_timer(new wxTimer(owner, kAutoSaveTimerId)) {}

CAutoSaveWxTimer::~CAutoSaveWxTimer() { delete m_timer; }

void CAutoSaveWxTimer::Start(int milliseconds) { m_timer->Start(milliseconds); }

void CAutoSaveWxTimer::Stop() { m_timer->Stop(); }

CAutoSaveTimer* SetAutoSaveTimer(CAutoSaveTimer* timer)
{
    return std::exchange(State().timer, timer);
}

int GetAutoSaveMinutes() { return State().minutes; }

bool IsAutoSaveOn() { return State().minutes != 0; }

void SetAutoSaveMinutes(int minutes)
{
    State().minutes = minutes < 0 ? 0 : minutes;
    RegWriteInt(wxS("AutoSave"), State().minutes);
}

void EnableAutoSave(bool on)
{
    if (!on)
        SetAutoSaveMinutes(0);
    else if (State().minutes == 0)
        SetAutoSaveMinutes(1);
}

void StartAutoSaveTimer()
{
    CAutoSaveTimer* timer = State().timer;
    if (!IsAutoSaveOn() || !timer)
        return;
    // Periods beyond what a timer holds are cut to the longest one.
    const long long ms = static_cast<long long>(State().minutes) * 60000;
    timer->Start(static_cast<int>(ms > INT_MAX ? INT_MAX : ms));
}

void StopAutoSaveTimer()
{
    if (CAutoSaveTimer* timer = State().timer)
        timer->Stop();
}

void OnAutoSaveTick(const std::function<void()>& saveAll)
{
    StopAutoSaveTimer();
    if (saveAll)
        saveAll();
    StartAutoSaveTimer();
}

void ApplyAutoSaveSettings(int minutes, bool on)
{
    SetAutoSaveMinutes(minutes);
    EnableAutoSave(on);
    StopAutoSaveTimer();
    StartAutoSaveTimer();
}
