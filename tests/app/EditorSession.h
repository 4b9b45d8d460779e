#pragma once
// The editor started as the program starts it (headless: every message goes
// to standard error with its default answer), for tests that use its main
// window, menus and commands. Each test starts its own and stops it again.
#include <gtest/gtest.h>

#include <wx/docview.h>

#include <memory>

#include "app/Editor.h"

class CDesignDocument;
class CMainFrame;

class EditorSessionTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }

    void Start(const wxString& design = wxString());
    void Stop();
    static void Idle();

    CMainFrame& Frame() { return *m_editor->GetMainFrame(); }
    wxDocManager& Manager() { return *m_editor->GetDocManager(); }
    CDesignDocument* Current();

    // Opens a copy of the example design `name` written to copyPath: nothing a
    // test does may reach the example itself.
    void OpenExampleCopy(const wxString& name, const wxString& copyPath);

    // A command as a menu item or a key sends it, from the main window.
    void Command(int id);

    // What a menu shows for the command in the window that has the focus:
    // the update rules are asked as when the menu opens.
    struct ItemState {
        bool found = false;
        bool enabled = false;
        bool checked = false;
    };
    ItemState State(int id);

    std::unique_ptr<CEditor> m_editor;
};
