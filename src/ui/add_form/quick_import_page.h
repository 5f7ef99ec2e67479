// Page 8, Q_AddItem: fills lists of the bar "系统" from the favorites, the
// program menu, the system folders and the accessories, each import into a
// list of its own made on first use; the desktop button hands over to the
// main window's list menu. An import collects what its file search finds
// and writes the list file once, when the search has ended.
#pragma once

#include <string>
#include <string_view>

#include "core/add_form/quick_import.h"
#include "ui/add_form/add_form_page.h"

namespace wq::ui {

// Shortcuts read through the shell, favorites as INI files.
ImportProbes SystemImportProbes();

class QuickImportPage final : public AddFormPage {
  public:
    explicit QuickImportPage(AddFormContext& context);

  protected:
    void OnInitDialog() override;
    bool OnCommand(UINT id, UINT code, HWND control) override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    static LRESULT CALLBACK DeskButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR id, DWORD_PTR page);

    void Button_FavoritesClick();
    void Button_ProgramClick();
    void Button_SysFolderClick();
    void Button_DeskMouseDown(POINT screen);
    void Button_SysExeClick();
    void FindFileFileMatch(const std::wstring& folder, const std::wstring& name);
    void FindFileSearchFinish();

    // What the import's list is in the store before the import.
    void PlanImport(SystemImport import);
    // A search of `folder` and its sub-folders for the import of `mode`.
    void StartImport(ImportMode mode, const std::wstring& folder, std::wstring_view pattern);
    void Search(const std::wstring& folder, std::wstring_view pattern);
    // EnsureSystemList with what the import found, each file written once;
    // a new list goes into the side bar.
    void EndImport(const ImportBatch& batch);
    ImportBatch ImportSystemFolders() const;
    void TellDone();
    // The Q_Toole row: the five buttons share the page's width.
    void PlaceButtons(int width);

    QuickImport import_;
    SystemListPlan plan_;
};

}  // namespace wq::ui
