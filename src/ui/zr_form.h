// The main window, class "TZr_Form". It is created first of all windows and
// lives until the program ends: the side bar of bars and lists, the tabs of
// opened lists, the item list view, the search panel and the info bar, with
// its menu bar, tool bar, tray icon and the program-drawn frame.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "components/wq_form_events.h"
#include "components/wq_message_box.h"
#include "core/config/main_form_geometry.h"
#include "core/config/main_form_settings.h"
#include "core/add_form/add_form_pages.h"
#include "core/search/list_search.h"
#include "core/views/list_navigator.h"
#include "core/views/main_form_layout.h"
#include "core/views/side_bar_model.h"
#include "core/views/tabs_model.h"
#include "platform/bar_icon.h"
#include "platform/desktop_monitoring.h"
#include "platform/message_sink.h"
#include "platform/tray_icon.h"
#include "ui/add_form/main_form_link.h"
#include "ui/app_context.h"
#include "ui/background_task.h"
#include "ui/balloon_hint.h"
#include "ui/buttons_bar.h"
#include "ui/form_frame.h"
#include "ui/held_messages.h"
#include "ui/info_bar_panel.h"
#include "ui/item_launcher.h"
#include "ui/item_list_view.h"
#include "ui/list_worker.h"
#include "ui/main_commands.h"
#include "ui/main_tool_bar.h"
#include "ui/menu_bar.h"
#include "ui/menu_painter.h"
#include "ui/menu_pictures.h"
#include "ui/search_panel.h"
#include "ui/settings/settings_main_link.h"
#include "ui/splitter.h"
#include "ui/tabs_header.h"
#include "ui/news_download.h"
#include "ui/window.h"
#include "ui/window_info.h"

namespace wq {
struct RestoreResult;
}  // namespace wq

namespace wq::ui {

class TAddForm;
class TRunListForm;

// What a running search shares with the window: the stop request, and the
// number of hits once the search has run to its end.
struct SearchProgress {
    std::atomic<bool> stop = false;
    int hits = -1;
};
class TSettingForm;
class TInfoForm;
class TFWDOWNFORM;

class TZr_Form final : public Window, public MainFormLink, public SettingsMainLink {
  public:
    static constexpr wchar_t kClassName[] = L"TZr_Form";

    // `setThread` starts the desktop monitor (Monitoring.dll's SetThread).
    TZr_Form(AppContext& app, SetThreadFunction setThread);
    ~TZr_Form() override;

    // Created hidden; Show makes it visible when the message loop starts.
    bool Create();
    void Show(int showCommand);
    void ApplyPlacement(const MainFormPlacement& placement);

    // What the companion modules reach through the program's exports.
    void Form_HideOrShow();
    void ZrMainShow();
    void SetTrayMenu();
    void ItemToFileList(const std::wstring& listName, const std::wstring& itemName,
                        const std::wstring& target);
    // A file the desktop monitor saw created, by its name in a watched desktop.
    void DesktopCreatLnk(const std::wstring& fileName);
    // The news window's offer of a new version.
    void OpenNewPack(const std::wstring& address);
    // The add and edit dialog, created after this window.
    void SetAddForm(TAddForm* addForm) { addForm_ = addForm; }
    // The settings dialog, created after this window.
    void SetSettingForm(TSettingForm* settingForm) { settingForm_ = settingForm; }
    // The run-list pop-up, created after this window, and the launches it shows.
    void SetRunListForm(TRunListForm* runListForm) { runListForm_ = runListForm; }
    const ItemLauncher& Launcher() const { return launcher_; }
    // The window's own keys (Ctrl+F) for a message of the window or its controls.
    bool TranslateKeys(MSG& message);

    // What the add and edit dialog reaches of this window.
    HWND MainWindow() const override { return Handle(); }
    const SideBarModel& SideBar() const override { return sideBar_; }
    void ChangeSideBar(const std::function<void(SideBarModel& model)>& change) override;
    void LoadBars() override;
    const TPList& CurrentList() const override { return navigator_.CurrentList(); }
    void CurrentListDeleted() override;
    void RetargetCurrentList(const TPList& from, const TPList& to) override;
    void AppendItems(const std::vector<ItemRow>& items) override;
    std::vector<ItemRow> ItemRows() const override;
    void RemoveItems(const std::vector<std::wstring>& names) override;
    const ItemRow& EditedItem() const override { return EditedItem_; }
    void UpdateEditedItem(const ItemRow& item) override;
    void DeleteHeader(std::wstring_view list) override;
    void MarkListMenusStale() override { navigator_.MarkMenusStale(); }
    void PopupAddSysItemPop(HWND owner, POINT screen) override;
    bool ASKMSG(const std::wstring& text, HWND control) override;
    void ShowHint(HWND control, const std::wstring& text, UINT milliseconds) override;

    // What the settings dialog changes in this window (zr_form_settings.cpp).
    void SetSideBarAutoWidth(bool autoWidth) override;
    void SetCaptionSuffix(const std::wstring& suffix) override;
    void BrowserPathChanged() override;
    void WatchDesktops() override;
    int ASKMSGByte(const std::wstring& text, HWND control) override;

  private:
    struct Menus;
    struct Controls;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnNotify(const NMHDR& header, LPARAM lParam);
    LRESULT OnFileListNotify(const NMHDR& header, LPARAM lParam);
    void OnCommand(UINT id);
    void OnInitMenuPopup(HMENU popup);
    void OnPaint();
    void OnSize();
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void OnLookChanged();
    void OnGetMinMaxInfo(MINMAXINFO& info) const;
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    void OnCaptionMouse(UINT message, POINT client);
    void OnTrayIcon(UINT mouseMessage);
    void OnHotKey(LPARAM keys);
    bool OnSysCommand(WPARAM command, LPARAM lParam);
    void OnActivate(bool active);
    void OnSetFocus();

    // Start-up and shutdown.
    void FormCreate();
    void CreateControls();
    void StartZrClear();
    void RegisterHotKeys();
    void UnregisterHotKeys();
    void FormShow();
    void ApplyFirstShowSettings();
    void StartBuoy();
    void FormDestroy();
    void FormCloseQuery();
    void ExitClick();
    void EndApplication();

    // The frame, the layout and the view options.
    void Relayout();
    // Sizes change only with the DPI and the look; measured then, not at
    // every layout.
    LayoutMetrics MeasureMetrics() const;
    // The parts' fonts and the rows' heights at the DPI, from the current look.
    void ApplyTextAndRows(Dpi dpi);
    void CaptionButtonClick(CaptionButton button);
    void RollUpOrDown();
    void SplitterMoved(int left);
    void SearchPanelRolled();
    void SetViewPart(UINT id);
    void SetListViewStyle(int style, bool store);
    void SetArrangement(bool top, bool store);
    CommandState CurrentCommandState() const;
    void ApplyCommandStates(HMENU menu);
    void CheckViewOptions(HMENU menu);
    void ShowPopup(HMENU popup, POINT screen);
    void HelpDoc1Click();

    // Bars, lists and tabs.
    void FillButtonsBar(bool selectFirst);
    void BuildListMenus();
    void ButtonBarClick(int section);
    void BtnBarItemEvent(const ButtonsBarItem& item);
    void HeaderControlSectionClick(int index);
    void Close_DClick();
    void Close_AllClick();
    void Perform(const ListActions& actions);
    void WorkerStarted();
    void WorkerRows(uint64_t generation, const std::vector<ListRow>& rows);
    void WorkerEnded(uint64_t generation);
    // A fresh icon rule for the item list view.
    void RenewItemIcons();

    // The item list view.
    void ExecuteItem(ItemRow item);
    void FileListClick();
    void FileListDblClick();
    void M_RUNITEMClick();
    void FileListSelectItem(int row);
    void PathEditButtonClick();
    void FileListMouseMove(POINT client, bool ctrlDown);
    void FileListKeyDown(UINT key);
    void FileListDragDrop(size_t dragged, size_t target);
    void FileListDropFiles(HDROP drop);
    void AddDroppedItem(const TIniInfo& item);
    // Paths handed over by the Explorer entry; false for a block it refuses.
    bool OnCopyData(const COPYDATASTRUCT& data);
    void FilesHanded(const std::vector<std::wstring>& paths);
    void SaveListOrder(const TPList& list);

    // Showing and hiding.
    void ShowMainWindow();

    // The search bar (zr_form_search.cpp).
    void Button_FindClick();
    void Button_StopFindClick();
    void StartSearch(uint64_t generation, const std::wstring& query);
    void SearchEnded(uint64_t generation);
    void FocusSearchBox();
    void SearchBoxToHits();

    // Item operations.
    void DelMenu1Click();
    void DelAllMenu1Click();
    void ReNameMenu1Click();
    void File_Menu_Event(size_t entry);
    void AddDskEvent(size_t entry);
    void ImportDesktop(const TPList& list);
    void MoveSelectedItems(const TPList& target);
    void ShiftAll1Click();
    void Left1Click();
    void Right1Click();
    void OpenBatchAdd(BatchItemKind kind);
    void Add_AppLnkClick();
    void Add_WebLnkClick();
    void Add_DirLnkClick();
    void ShowAddItemPage(SingleItemKind kind);
    void QAddItemClick();

    // The add and edit dialog's pages, opened modally.
    void OpenAddForm(AddPage page);
    // Rows that wait on the batch-add page, opened non-modally with them.
    void OfferToBatchAdd(BatchItemKind kind, const std::vector<ItemRow>& rows);

    // The shell around the window (zr_form_shell.cpp): timers, the maker's
    // pages, the about box, desktop shortcuts.
    void OnTimer(UINT_PTR timer);
    int TrayPictureOf(UINT command) const;
    void StartUpTimerTick();
    void ShowFirstRunHint();
    void Timer_HideTits();
    // Without a server set, a message owned by `owner` (the main window when null) says so.
    void OpenMakerPage(std::wstring_view path, HWND owner = nullptr);
    void About1Click();
    void CheckUpdate1Click();
    void AddDesktopShortcut(const std::wstring& shortcut);
    void N2Click();
    void SendItemToDesktop(const ItemRow& item);

    // The item tools (zr_form_item_tools.cpp).
    void Reup1Click();
    void RlDown1Click();
    void ReWebBor1Click();
    void N3Click();
    bool SendItemToSendTo(const ItemRow& item);
    void OpenLnkDir1Click();
    void GetFileIocns1Click();
    int ExtractItemIcons(const ItemRow& item, const std::wstring& folder);
    void VewExeInfo1Click();
    void ShowFileInfo(const std::wstring& path);
    void SaveFileInfo(const std::wstring& report);
    void ShowMsgBox(const std::wstring& caption, const std::wstring& text, TMessageBoxIcon icon);
    // The one selected row of a one-row tool; with any other number, the
    // warning `refusal`, and none.
    std::optional<size_t> OneToolRow(const wchar_t* refusal);
    // The one selected row of the shown list, for the tools that change its item.
    struct ListToolRow {
        TPList list;
        size_t row;
        ItemRow item;
    };
    std::optional<ListToolRow> OneListRow();
    // The row shows `after` when it still shows `before`; the view only.
    void ChangeRow(size_t row, const ItemRow& before, const ItemRow& after);
    std::optional<std::wstring> ChooseIconFolder();
    // 设置: the settings dialog, modally.
    void setting1Click();

    // The store into one archive and back (zr_form_backup.cpp).
    void BackUpIni1Click();
    void LoadIni1Click();
    void StoreRestored(const RestoreResult& result, const std::wstring& archive);
    // Runs `work` off the window's thread, the window taking no input and
    // holding what would start other work until `finish` has run.
    void RunStoreTask(std::function<void()> work, std::function<void()> finish);

    // The maker's news, once per run (zr_form_news.cpp).
    void StartNewsTimer();
    void Timer_DownXMLTimer();
    void NewsDownloaded(bool downloaded);
    void ShowNews(const std::wstring& file);
    void StartBuoyDownload(const std::wstring& address, const std::wstring& digest);

    AppContext& app_;
    SetThreadFunction setThread_;
    bool FirstShowDone = false;
    bool MainWindowShown = true;
    bool hideOrShowSaysHide_ = true;
    // Set when Shift pops up AddSysItemPop over a selection: a list chosen
    // there takes the selected rows.
    bool MoveMenuMode = false;
    // The row "编辑..." hands to the item editing page, and where it is.
    ItemRow EditedItem_;
    std::optional<size_t> editedRow_;

    SideBarModel sideBar_;
    std::vector<TPList> listMenuEntries_;  // the lists of the two list menus, by position
    TabsModel tabs_;
    ListNavigator navigator_;
    ItemLauncher launcher_;
    BarIcon barIcon_;

    std::unique_ptr<Menus> menus_;
    std::unique_ptr<Controls> controls_;
    std::unique_ptr<FormFrame> frame_;
    std::unique_ptr<TrayIcon> trayIcon_;
    std::unique_ptr<ListWorker> worker_;
    std::unique_ptr<BalloonHint> hint_;
    std::unique_ptr<BackgroundTask> storeTask_;  // the last backup or restore
    HeldMessages heldMessages_;                  // while it runs and reports
    MenuPictures trayPictures_{[this](UINT command) { return TrayPictureOf(command); }};
    MenuPainter menuPainter_{&trayPictures_};
    TAddForm* addForm_ = nullptr;
    TSettingForm* settingForm_ = nullptr;
    TRunListForm* runListForm_ = nullptr;
    bool asking_ = false;  // ASKMSG's question is open
    // Set while the program puts shortcuts on the desktop itself.
    bool DesktopNotifyPaused = false;
    std::vector<std::unique_ptr<TInfoForm>> notifications_;
    std::unique_ptr<NewsDownload> newsDownload_;
    std::unique_ptr<TWindowInfo> newsWindow_;
    // Buoy downloads started from the news; a closed one goes at the next start.
    std::vector<std::unique_ptr<TFWDOWNFORM>> buoyDownloads_;
    TWqFormEvents formEvents_;

    struct SearchRun {
        uint64_t generation;
        std::shared_ptr<SearchProgress> progress;
        bool stopped = false;  // by Button_StopFind: the query stays in its box
    };
    std::optional<SearchRun> searchRun_;
    std::shared_ptr<ListSearch> listSearch_;  // its cache serves the next search, until a list opens
    HACCEL accelerators_ = nullptr;

    LayoutInput layout_;
    MainFormLayout placed_;
    std::optional<int> rolledDownHeight_;  // set while rolled up
    HWND lastFocus_ = nullptr;             // given back when the window is active again
};

}  // namespace wq::ui
