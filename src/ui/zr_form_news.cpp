// The maker's news: downloaded once, some time after start, and shown in the
// news window, which may offer a new version or a buoy module.
#include <algorithm>
#include <climits>

#include "core/config/config_keys.h"
#include "platform/news_file.h"
#include "platform/process.h"
#include "ui/fw_down_form.h"
#include "ui/zr_form.h"
#include "ui/zr_form_parts.h"

namespace wq::ui {

void TZr_Form::StartNewsTimer() {
    int seconds = std::clamp(Read(app_.ConfigIni, config::NewsDelay), 0, INT_MAX / 1000);
    SetTimer(Handle(), kDownXmlTimer, static_cast<UINT>(seconds) * 1000, nullptr);
}

void TZr_Form::Timer_DownXMLTimer() {
    KillTimer(Handle(), kDownXmlTimer);
    if (newsDownload_) return;
    newsDownload_ = std::make_unique<NewsDownload>(
        app_.Errors, [this](bool downloaded) { NewsDownloaded(downloaded); });
    newsDownload_->Start(Read(app_.ConfigIni, config::WebServer),
                         app_.ProgramFolder + L"TextFile\\ZRINFO.xml");
}

void TZr_Form::NewsDownloaded(bool downloaded) {
    std::wstring file = app_.ProgramFolder + L"TextFile\\ZRINFO.xml";
    if (downloaded && FileExists(file)) ShowNews(file);
}

// A file the window cannot show is dropped without a word: it came from the
// server, and the user could do nothing about it.
void TZr_Form::ShowNews(const std::wstring& file) {
    NewsEntry entry;
    if (ReadNewsFile(file, entry) != NewsFault::None) return;
    newsWindow_ = std::make_unique<TWindowInfo>(
        app_.Errors,
        TWindowInfo::Actions{[this](const std::wstring& textLink) { OpenNewPack(textLink); },
                             [this](const std::wstring& address, const std::wstring& digest) {
                                 StartBuoyDownload(address, digest);
                             }});
    newsWindow_->Show(std::move(entry));
}

void TZr_Form::StartBuoyDownload(const std::wstring& address, const std::wstring& digest) {
    std::erase_if(buoyDownloads_, [](const auto& form) { return !form->Handle(); });
    auto form = std::make_unique<TFWDOWNFORM>(app_);
    if (!form->Create()) return;
    form->SetDownload(address, digest);
    form->Show();
    buoyDownloads_.push_back(std::move(form));
}

}  // namespace wq::ui
