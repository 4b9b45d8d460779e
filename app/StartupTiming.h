#pragma once
// Start-up measured where a person waits: run with --time-first-paint, the
// editor writes on standard output how long after the process started its
// sheet view was first painted ("first_paint_ms=..."), then closes itself.
// bench/startup runs it that way on a generated design. The application
// object holds one for such a run; the design template tells it of paints.
#include <functional>

class CStartupTiming {
public:
    // close: ends the program (once the report is written).
    explicit CStartupTiming(std::function<void()> close);

    // The sheet view painted some of its sheet: the first call reports the
    // time and asks the program to close.
    void SheetPainted();
    // A run that opened no design paints no sheet: it reports -1 and closes.
    void NothingToPaint();
    // Milliseconds since the kernel started the process (it counts the start
    // in clock ticks, 10 ms); negative when unknown.
    static double MillisecondsSinceProcessStart();

private:
    void ReportAndClose(double milliseconds);

    std::function<void()> m_close;
    bool m_reported = false;
};
