// A message box configured by properties; the flags come from four choices.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace wq {

enum TMessageBoxType {
    mbtOk,
    mbtYesNo,
    mbtOkCancel,
    mbtAbortRetryIgnore,
    mbtYesNoCancel,
    mbtRetryCancel
};
enum TMessageModalityLevel { mmlApplication, mmlSystem, mmlTask };
enum TMessageBoxIcon { mbiNone, mbiInformation, mbiQuestion, mbiWarning, mbiError };
enum TMessageDefButton { mdbButton1, mdbButton2, mdbButton3, mdbButton4 };
enum TMessageExecResult {
    merNone,
    merOk,
    merCancel,
    merAbort,
    merRetry,
    merIgnore,
    merYes,
    merNo,
    merClose,
    merTryAgain,
    merContinue
};

// The MB_ flags the four choices add up to.
UINT MessageBoxFlags(TMessageBoxType type, TMessageModalityLevel modality, TMessageBoxIcon icon,
                     TMessageDefButton defButton);

// The result of a message box by its ID code; merNone for a failed call.
TMessageExecResult ExecResultOf(int code);

class TWqMessageBox {
  public:
    using ExecuteEvent = std::function<void(TWqMessageBox& sender, TMessageExecResult result)>;
    using NotifyEvent = std::function<void(TWqMessageBox& sender)>;

    TMessageBoxType MessageBoxType = mbtOk;
    TMessageModalityLevel MessageModalityLevel = mmlApplication;
    TMessageBoxIcon MessageBoxIcon = mbiNone;
    TMessageDefButton MessageDefButton = mdbButton1;
    std::wstring MessageText;
    std::wstring MessageCaption;
    bool ShowHelpButton = false;
    ExecuteEvent AfterExecute;
    NotifyEvent OnHelpButtonClick;
    std::wstring About = L"关于...";

    TMessageExecResult ExecResult() const { return execResult_; }

    // Shows the box and returns when it is closed. An error thrown by
    // OnHelpButtonClick ends the box's help handling and is rethrown here.
    void Execute();

  private:
    TMessageExecResult execResult_ = merNone;
};

}  // namespace wq
