/*
 * Checks TWqMessageBox in two layers. First come the pure mappings from its four choices to
 * MessageBox flags and from box return codes to TMessageExecResult. Then real boxes are shown, and
 * a DialogAnswerer callback inspects and answers each one while Execute waits. These live tests
 * check which buttons are shown and default, the caption, the result that is both stored and
 * passed to AfterExecute, that a Help request reaches OnHelpButtonClick through the box's hidden
 * owner, and that an exception from that handler leaves Execute.
 */
#include "components/wq_message_box.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "dialog_answerer.h"

namespace wq {
namespace {

using test::DialogAnswerer;
using test::PressButton;

// The default button is found from the style-type bits of the button itself.
bool IsDefaultButton(HWND dialog, int id) {
    return (GetWindowLongPtrW(GetDlgItem(dialog, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// What the box sends its owner for the Help button. Sent straight to the
// owner: Wine's box has no working Help button, and it hands F1 to its owner
// twice (once itself, once more through DefWindowProc).
void AskForHelp(HWND dialog) {
    // The box's owner is where a Help request goes; hItemHandle names the box as the window
    // asking.
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = dialog;
    SendMessageW(GetWindow(dialog, GW_OWNER), WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// MB_OK, MB_APPLMODAL and MB_DEFBUTTON1 are all zero, so the first case expects 0 and each other
// case is just the OR of its non-default choices.
TEST(WqMessageBox, FlagsAreTheSumOfTheFourChoices) {
    struct Case {
        TMessageBoxType type;
        TMessageModalityLevel modality;
        TMessageBoxIcon icon;
        TMessageDefButton defButton;
        UINT flags;
    } cases[] = {
        {mbtOk, mmlApplication, mbiNone, mdbButton1, MB_OK | MB_APPLMODAL},
        {mbtYesNo, mmlApplication, mbiQuestion, mdbButton2,
         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},
        {mbtOkCancel, mmlSystem, mbiInformation, mdbButton1,
         MB_OKCANCEL | MB_SYSTEMMODAL | MB_ICONINFORMATION},
        {mbtAbortRetryIgnore, mmlTask, mbiWarning, mdbButton3,
         MB_ABORTRETRYIGNORE | MB_TASKMODAL | MB_ICONWARNING | MB_DEFBUTTON3},
        {mbtYesNoCancel, mmlSystem, mbiError, mdbButton4,
         MB_YESNOCANCEL | MB_SYSTEMMODAL | MB_ICONERROR | MB_DEFBUTTON4},
        {mbtRetryCancel, mmlTask, mbiNone, mdbButton2,
         MB_RETRYCANCEL | MB_TASKMODAL | MB_DEFBUTTON2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxFlags(c.type, c.modality, c.icon, c.defButton), c.flags)
            << "type " << c.type << ", icon " << c.icon;
    }
}

// The mapping goes by the code's value, not by the button's position: IDYES gives merYes wherever
// that button stood. IDHELP maps to merNone, just as 0 does.
TEST(WqMessageBox, ResultsFollowTheBoxCodesNotTheirPositions) {
    struct Case {
        int code;
        TMessageExecResult result;
    } cases[] = {
        {0, merNone},
        {IDOK, merOk},
        {IDCANCEL, merCancel},
        {IDABORT, merAbort},
        {IDRETRY, merRetry},
        {IDIGNORE, merIgnore},
        {IDYES, merYes},
        {IDNO, merNo},
        {IDCLOSE, merClose},
        {IDHELP, merNone},
        {IDTRYAGAIN, merTryAgain},
        {IDCONTINUE, merContinue},
    };
    for (const Case& c : cases) EXPECT_EQ(ExecResultOf(c.code), c.result) << "code " << c.code;
}

TEST(WqMessageBox, YesNoQuestionWithSecondDefaultAnsweredYes) {
    TWqMessageBox box;
    EXPECT_EQ(box.ExecResult(), merNone);
    EXPECT_EQ(box.About, L"关于...");
    box.MessageBoxType = mbtYesNo;
    box.MessageBoxIcon = mbiQuestion;
    box.MessageDefButton = mdbButton2;
    box.MessageText = L"删除这个项目吗?";
    box.MessageCaption = L"信息";
    std::vector<TMessageExecResult> reported;
    // Recording into a vector checks that AfterExecute runs exactly once, with this box as sender.
    box.AfterExecute = [&](TWqMessageBox& sender, TMessageExecResult result) {
        EXPECT_EQ(&sender, &box);
        reported.push_back(result);
    };

    // Each flag starts at the opposite of its expected value, so the checks fail if the callback
    // never ran.
    bool noIsDefault = false, yesIsDefault = true;
    bool yesShown = false, noShown = false, okShown = false;
    std::wstring caption, text;
    DialogAnswerer answerer([&](HWND dialog) {
        noIsDefault = IsDefaultButton(dialog, IDNO);
        yesIsDefault = IsDefaultButton(dialog, IDYES);
        yesShown = IsWindowVisible(GetDlgItem(dialog, IDYES));
        noShown = IsWindowVisible(GetDlgItem(dialog, IDNO));
        okShown = IsWindowVisible(GetDlgItem(dialog, IDOK));
        wchar_t buffer[64] = {};
        GetWindowTextW(dialog, buffer, 64);
        caption = buffer;
        // Yes is pressed even though No is the default, so the result shows the button that was
        // pressed.
        PressButton(dialog, IDYES);
    });
    box.Execute();
    // A null result from Join fails the test before the values gathered in the callback are
    // trusted.
    ASSERT_NE(answerer.Join(), nullptr);

    // Wine's box marks its default button by style only; DM_GETDEFID says IDOK.
    EXPECT_TRUE(noIsDefault);
    EXPECT_FALSE(yesIsDefault);
    EXPECT_TRUE(yesShown);
    EXPECT_TRUE(noShown);
    EXPECT_FALSE(okShown);
    EXPECT_EQ(caption, L"信息");
    EXPECT_EQ(box.ExecResult(), merYes);
    EXPECT_EQ(reported, std::vector<TMessageExecResult>{merYes});
}

TEST(WqMessageBox, HelpReachesOnHelpButtonClickThroughAHiddenOwner) {
    TWqMessageBox box;
    box.ShowHelpButton = true;
    box.MessageText = L"帮助?";
    int helpClicks = 0;
    box.OnHelpButtonClick = [&](TWqMessageBox& sender) {
        EXPECT_EQ(&sender, &box);
        ++helpClicks;
    };

    HWND owner = nullptr;
    bool ownerVisible = true, helpShown = false;
    DialogAnswerer answerer([&](HWND dialog) {
        // The owner must be read inside the callback, because it is already destroyed by the time
        // Execute returns.
        owner = GetWindow(dialog, GW_OWNER);
        ownerVisible = IsWindowVisible(owner);
        helpShown = IsWindowVisible(GetDlgItem(dialog, IDHELP));
        AskForHelp(dialog);
        PressButton(dialog, IDOK);
    });
    box.Execute();
    ASSERT_NE(answerer.Join(), nullptr);

    EXPECT_TRUE(helpShown);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(ownerVisible);
    EXPECT_FALSE(IsWindow(owner)) << "the utility window outlives the box";
    // Exactly one call, because the test delivers WM_HELP to the owner only once.
    EXPECT_EQ(helpClicks, 1);
    EXPECT_EQ(box.ExecResult(), merOk);
}

TEST(WqMessageBox, ErrorOfTheHelpHandlerReachesTheCallerOfExecute) {
    TWqMessageBox box;
    box.ShowHelpButton = true;
    // The exception is thrown while the box is still open; Execute must let it through to its
    // caller rather than swallow it.
    box.OnHelpButtonClick = [](TWqMessageBox&) { throw std::runtime_error("no help file"); };
    bool reported = false;
    box.AfterExecute = [&](TWqMessageBox&, TMessageExecResult) { reported = true; };
    DialogAnswerer answerer([](HWND dialog) {
        AskForHelp(dialog);
        PressButton(dialog, IDOK);
    });
    EXPECT_THROW(box.Execute(), std::runtime_error);
    // When Execute throws, AfterExecute is never called.
    EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace wq
