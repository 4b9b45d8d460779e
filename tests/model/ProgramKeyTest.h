#pragma once
// A test fixture whose tests run on a settings file of their own as the program
// key: opened empty before each test, closed and deleted after it, so that no
// test reads or writes the user's settings or another test's.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "model/TavrinRegistry.h"

class ProgramKeyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CRegistry::CloseProgramKey();
        m_settingsPath = wxFileName::CreateTempFileName(wxS("pelmar-settings"));
        ASSERT_FALSE(m_settingsPath.empty());
        ASSERT_TRUE(CRegistry::ProgramKey().OpenFile(m_settingsPath));
    }
    void TearDown() override
    {
        CRegistry::CloseProgramKey();
        wxRemoveFile(m_settingsPath);
    }

private:
    wxString m_settingsPath;
};
