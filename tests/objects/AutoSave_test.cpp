// The autosave period, its switch and the timer logic, with a timer that
// records what it is asked to do.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include <string>
#include <vector>

#include "design_support.h"
#include "model/TavrinRegistry.h"
#include "objects/AutoSave.h"

namespace {

// Fails the test when armed twice without a stop in between: the settings
// page applied twice must leave one timer, not two.
class RecordingTimer : public CAutoSaveTimer {
public:
    void Start(int milliseconds) override
    {
        EXPECT_FALSE(running) << "armed twice";
        running = true;
        period = milliseconds;
        calls.push_back("start " + std::to_string(milliseconds));
    }
    void Stop() override
    {
        running = false;
        calls.push_back("stop");
    }
    bool running = false;
    int period = 0;
    std::vector<std::string> calls;
};

class AutoSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("PELMAR_CONFIG_DIR", (folder.Path() + "/config").utf8_str(), 1);
        CRegistry::CloseProgramKey();
        ASSERT_TRUE(CRegistry::OpenProgramKey());
        m_previousTimer = SetAutoSaveTimer(&timer);
        m_previousMinutes = GetAutoSaveMinutes();
    }
    void TearDown() override
    {
        SetAutoSaveTimer(m_previousTimer);
        SetAutoSaveMinutes(m_previousMinutes);
        CRegistry::CloseProgramKey();
        unsetenv("PELMAR_CONFIG_DIR");
    }

    TempFolder folder;
    RecordingTimer timer;

private:
    CAutoSaveTimer* m_previousTimer = nullptr;
    int m_previousMinutes = 0;
};

}  // namespace

TEST(AutoSaveStart, EveryRunStartsWithTenMinutes)
{
    EXPECT_EQ(GetAutoSaveMinutes(), 10);
    EXPECT_TRUE(IsAutoSaveOn());
}

TEST_F(AutoSaveTest, SettingsPage)
{
    const struct {
        int minutes;
        bool on;
        int period;  // minutes after applying
    } cases[] = {
        {15, false, 0},  // off wins over the minutes
        {0, true, 1},    // on with no period gives one minute
        {25, true, 25},
        {-3, true, 1},   // a negative period counts as none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << (c.on ? " on" : " off"));
        timer.calls.clear();
        ApplyAutoSaveSettings(c.minutes, c.on);
        EXPECT_EQ(GetAutoSaveMinutes(), c.period);
        EXPECT_EQ(IsAutoSaveOn(), c.period != 0);
        EXPECT_EQ(RegReadInt(wxS("AutoSave"), -1), c.period);
        EXPECT_EQ(timer.running, c.period != 0);
        if (c.period != 0) {
            EXPECT_EQ(timer.period, c.period * 60000);
        }
        ASSERT_FALSE(timer.calls.empty());
        EXPECT_EQ(timer.calls.front(), "stop");
        // Applied twice: still one timer (the recording timer fails otherwise).
        ApplyAutoSaveSettings(c.minutes, c.on);
        EXPECT_EQ(timer.running, c.period != 0);
    }
}

TEST_F(AutoSaveTest, TickStopsSavesAndRearms)
{
    ApplyAutoSaveSettings(3, true);
    timer.calls.clear();
    bool runningWhileSaving = true;
    OnAutoSaveTick([&] {
        runningWhileSaving = timer.running;
        timer.calls.push_back("save");
    });
    EXPECT_FALSE(runningWhileSaving);
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"stop", "save", "start 180000"}));

    // Off: the tick saves but does not re-arm.
    ApplyAutoSaveSettings(3, false);
    timer.calls.clear();
    OnAutoSaveTick([&] { timer.calls.push_back("save"); });
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"stop", "save"}));

    // A very long period is cut to what a timer holds.
    ApplyAutoSaveSettings(100000, true);
    EXPECT_EQ(timer.period, 2147483647);
}

TEST_F(AutoSaveTest, EnableKeepsAPeriodThatIsSet)
{
    SetAutoSaveMinutes(7);
    EnableAutoSave(true);
    EXPECT_EQ(GetAutoSaveMinutes(), 7);
    EnableAutoSave(false);
    EXPECT_EQ(GetAutoSaveMinutes(), 0);
    EnableAutoSave(true);
    EXPECT_EQ(GetAutoSaveMinutes(), 1);
    // Without a timer installed nothing is armed and nothing fails.
    SetAutoSaveTimer(nullptr);
    StartAutoSaveTimer();
    StopAutoSaveTimer();
    SetAutoSaveTimer(&timer);
    EXPECT_FALSE(timer.running);
}
