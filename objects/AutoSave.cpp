#include "objects/AutoSave.h"

#include "model/TavrinRegistry.h"

#include <wx/timer.h>

#include <climits>

namespace {

int g_minutes = kDefaultAutoSaveMinutes;
CAutoSaveTimer* g_timer = nullptr;

}  // namespace

CAutoSaveWxTimer::CAutoSaveWxTimer(wxEvtHandler* owner) : m_timer(new wxTimer(owner, kAutoSaveTimerId)) {}

CAutoSaveWxTimer::~CAutoSaveWxTimer() { delete m_timer; }

void CAutoSaveWxTimer::Start(int milliseconds) { m_timer->Start(milliseconds); }

void CAutoSaveWxTimer::Stop() { m_timer->Stop(); }

CAutoSaveTimer* SetAutoSaveTimer(CAutoSaveTimer* timer)
{
    CAutoSaveTimer* previous = g_timer;
    g_timer = timer;
    return previous;
}

int GetAutoSaveMinutes() { return g_minutes; }

bool IsAutoSaveOn() { return g_minutes != 0; }

void SetAutoSaveMinutes(int minutes)
{
    g_minutes = minutes < 0 ? 0 : minutes;
    RegWriteInt(wxS("AutoSave"), g_minutes);
}

void EnableAutoSave(bool on)
{
    if (!on)
        SetAutoSaveMinutes(0);
    else if (g_minutes == 0)
        SetAutoSaveMinutes(1);
}

void StartAutoSaveTimer()
{
    if (!IsAutoSaveOn() || !g_timer)
        return;
    // Periods beyond what a timer holds are cut to the longest one.
    const long long ms = static_cast<long long>(g_minutes) * 60000;
    g_timer->Start(static_cast<int>(ms > INT_MAX ? INT_MAX : ms));
}

void StopAutoSaveTimer()
{
    if (g_timer)
        g_timer->Stop();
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
