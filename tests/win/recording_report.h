// An error report for tests: it keeps what it was asked to show.
#pragma once

#include <string>
#include <vector>

#include "platform/error_report.h"

namespace wq {

class RecordingReport final : public ErrorReport {
  public:
    void Show(const std::wstring& text) override { shown.push_back(text); }
    std::vector<std::wstring> shown;
};

}  // namespace wq
