/*
 * Tests message boxes taken from the string table without a display. A MessageCapture records each
 * text and its flags and answers with the button it was given. This lets the tests check argument
 * formatting, the fallback for an unknown id and the answer returned to the caller. Captures nest,
 * with the inner one taking over until it ends. The last test has no capture and checks which
 * button the headless path answers with.
 */
#include "platform/ResourceMessage.h"

#include <gtest/gtest.h>

namespace pelmar {
namespace {

TEST(ResourceMessageTest, FormatsTheTableTextWithTheArguments)
{
    MessageCapture capture(IDOK);
    // The path argument is placed into the table text for id 1021.
    EXPECT_EQ(ShowResourceMessage(1021, MB_ICONEXCLAMATION, wxString("/home/u/lib/std")), IDOK);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, wxString::FromUTF8("Библиотека /home/u/lib/std недоступна"));
    EXPECT_EQ(capture.Messages()[0].flags, MB_ICONEXCLAMATION);
}

TEST(ResourceMessageTest, WithoutArgumentsThePercentSignsStay)
{
    MessageCapture capture(IDCANCEL);
    EXPECT_EQ(ShowResourceMessage(61699, MB_YESNOCANCEL), IDCANCEL);
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, wxString::FromUTF8("Сохранить изменения в %1?"));
}

TEST(ResourceMessageTest, AMissingIdShowsTheResourceErrorWithTheExclamationIcon)
{
    MessageCapture capture(IDYES);
    // The caller still gets the answer of the box that was shown.
    EXPECT_EQ(ShowResourceMessage(4242, MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(ShowResourceMessage(4243, MB_OK, 5), IDYES);
    ASSERT_EQ(capture.Messages().size(), 2u);
    // An unknown id shows the resource error with MB_ICONEXCLAMATION alone, dropping the buttons
    // and icon the caller asked for.
    for (const auto& m : capture.Messages()) {
        EXPECT_EQ(m.text, wxString::FromUTF8("Ошибка в ресурсах программы Pelmar"));
        EXPECT_EQ(m.flags, MB_ICONEXCLAMATION);
    }
}

TEST(ResourceMessageTest, CapturesNestAndRestore)
{
    MessageCapture outer(IDNO);
    {
        MessageCapture inner(IDYES);
        EXPECT_EQ(ShowResourceMessage(1116, MB_YESNO), IDYES);
        EXPECT_EQ(inner.Messages().size(), 1u);
    }
    // Once the inner capture ends, the outer one answers again and has seen only this second
    // message.
    EXPECT_EQ(ShowResourceMessage(1116, MB_YESNO), IDNO);
    EXPECT_EQ(outer.Messages().size(), 1u);
}

TEST(ResourceMessageTest, HeadlessRunsAnswerWithTheButtonThatChangesNothing)
{
    struct Case {
        long flags;
        int answer;
    };
    // Yes/No answers No and any box with Cancel answers Cancel. An OK-only box can only answer OK.
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_YESNO | MB_ICONQUESTION, IDNO},
        {MB_YESNOCANCEL, IDCANCEL},
        {MB_OKCANCEL, IDCANCEL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShowMessageText("headless", c.flags), c.answer) << c.flags;
}

}  // namespace
}  // namespace pelmar
