#pragma once
// Autosave: open designs are written at a fixed period to a copy beside them
// ("<path>.backup", written by each design's AutoSave). This file owns the
// period, its switch and the timer logic; the timer itself is behind a seam so
// the logic runs without a main frame (the frame installs a window timer).
#include <functional>

class wxEvtHandler;
class wxTimer;

// Timer id of the autosave timer on the main frame.
inline constexpr int kAutoSaveTimerId = 2;
// The period every run starts with, in minutes.
inline constexpr int kDefaultAutoSaveMinutes = 10;

// The timer the autosave arms. Start on a running timer re-arms it (one timer).
class CAutoSaveTimer {
public:
    virtual ~CAutoSaveTimer() = default;
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};

// A wxTimer with id kAutoSaveTimerId whose ticks go to owner (the main frame,
// which calls OnAutoSaveTick).
class CAutoSaveWxTimer : public CAutoSaveTimer {
public:
    explicit CAutoSaveWxTimer(wxEvtHandler* owner);
    ~CAutoSaveWxTimer() override;
    void Start(int milliseconds) override;
    void Stop() override;

private:
    wxTimer* m_timer;
};

// Installs the timer (not owned; null: none, arming does nothing), the one
// CInstalledService holds. Returns the previous one.
CAutoSaveTimer* SetAutoSaveTimer(CAutoSaveTimer* timer);

// The period in minutes; 0 means off. Starts at 10 in every run.
int GetAutoSaveMinutes();
bool IsAutoSaveOn();
// Stores the period (negative counts as 0) and writes the setting "AutoSave".
void SetAutoSaveMinutes(int minutes);
// Off: period 0. On while the period is 0: period 1. Otherwise nothing.
void EnableAutoSave(bool on);
// Arms the timer with the period when autosave is on; nothing when it is off.
void StartAutoSaveTimer();
void StopAutoSaveTimer();

// A timer tick: stop the timer, save every design (saveAll), start it again,
// so the time spent saving does not count against the next period.
void OnAutoSaveTick(const std::function<void()>& saveAll);
// What the autosave settings page does when applied.
void ApplyAutoSaveSettings(int minutes, bool on);
