#pragma once
// Start-up measured where a person waits: run with --time-first-paint, the
// editor writes on standard output how long after the process started its
// sheet view was first painted ("first_paint_ms=..."), then closes itself.
// bench/startup runs it that way on a generated design.
class CStartupTiming {
public:
    // This run reports its first sheet paint and ends after it.
    static void Arm();
    static bool IsArmed();
    // The sheet view painted some of its sheet: the first call of an armed
    // run reports the time and asks the main window to close.
    static void SheetPainted();
    // An armed run that opened no design paints no sheet: it reports -1 and
    // closes.
    static void NothingToPaint();
    // Milliseconds since the kernel started the process (it counts the start
    // in clock ticks, 10 ms); negative when unknown.
    static double MillisecondsSinceProcessStart();

private:
    static void ReportAndClose(double milliseconds);
};
