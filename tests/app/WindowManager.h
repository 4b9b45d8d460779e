#pragma once
// A window manager on the test's display while an object of this lives, as a
// person's desktop has one: windows are framed and placed by it, and a
// window opened where the program asked can end up elsewhere. The tests'
// display has none otherwise.
class WindowManager {
public:
    // Starts openbox and waits until it manages the screen (one already
    // there is left alone); nothing when it is not installed or does not
    // start (IsRunning then says so).
    WindowManager();
    // Stops the one it started: the windows lose their frames and stay.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool IsRunning() const { return m_managed; }

private:
    long m_pid = 0;
    bool m_managed = false;
};
