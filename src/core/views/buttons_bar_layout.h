// What the side bar control shows and where: sections of entries, which
// sections are open, the selected entry, the keyboard focus and the scroll
// position, all in pixels of the content. The control draws from it and asks
// it what lies under the mouse; nothing here knows about windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wq {

struct ButtonsBarEntry {
    std::wstring Caption;
    std::wstring Hint;
    int ImageIndex = -1;  // -1: no icon
    bool operator==(const ButtonsBarEntry&) const = default;
};

struct ButtonsBarSection {
    std::wstring Caption;
    std::vector<ButtonsBarEntry> Entries;
    bool Expanded = false;
};

// One row of the bar: a section's header (Entry -1) or one of its entries.
// Section -1 is no row at all.
struct BarPlace {
    int Section = -1;
    int Entry = -1;
    bool IsNone() const { return Section < 0; }
    bool IsHeader() const { return Section >= 0 && Entry < 0; }
    bool IsEntry() const { return Section >= 0 && Entry >= 0; }
    bool operator==(const BarPlace&) const = default;
};

struct BarRow {
    BarPlace Place;
    int Top = 0;  // in content pixels
    int Height = 0;
    bool operator==(const BarRow&) const = default;
};

class ButtonsBarLayout {
  public:
    ButtonsBarLayout(int headerHeight, int entryHeight);

    // Row heights change with the screen's DPI; the scroll position is kept.
    void SetRowHeights(int headerHeight, int entryHeight);
    int HeaderHeight() const { return headerHeight_; }
    int EntryHeight() const { return entryHeight_; }

    // Indexes out of range throw std::out_of_range. New sections start closed.
    void Clear();
    int AddSection(std::wstring caption);
    int AddEntry(int section, ButtonsBarEntry entry);
    void ClearEntries(int section);
    void DeleteEntry(int section, int entry);
    const std::vector<ButtonsBarSection>& Sections() const { return sections_; }

    // Closing a section takes the focus from its entries to its header.
    void SetExpanded(int section, bool expanded);
    // A header click: opens or closes the section, selects and focuses it.
    void ToggleSection(int section);
    // Opens the section, focuses its header and scrolls it to the top.
    void SelectSection(int section);
    int SelectedSection() const { return selectedSection_; }
    // The entry the user opened last; it stays selected while its section is closed.
    void SelectEntry(BarPlace entry);
    BarPlace SelectedEntry() const { return selectedEntry_; }

    void SetFocus(BarPlace place) { focus_ = place; }
    BarPlace Focus() const { return focus_; }
    // The shown row `step` rows (+1 or -1) away; the first row from no row;
    // `from` itself at either end.
    BarPlace Neighbour(BarPlace from, int step) const;
    BarPlace LastPlace() const;

    int ContentHeight() const;
    BarPlace PlaceAt(int contentY) const;
    // No value for no row or an entry of a closed section.
    std::optional<BarRow> RowOf(BarPlace place) const;
    // The rows that meet content pixels [top, bottom), top to bottom.
    std::vector<BarRow> RowsBetween(int top, int bottom) const;

    void SetViewHeight(int height);
    int ViewHeight() const { return viewHeight_; }
    int ScrollTop() const { return scrollTop_; }
    // Clamped so that the view never shows space below the content, if it can.
    void ScrollTo(int top);
    void ScrollIntoView(BarPlace place);

  private:
    ButtonsBarSection& SectionAt(int section);
    void CheckEntry(BarPlace place);
    int SectionHeight(const ButtonsBarSection& section) const;
    int SectionTop(int section) const;
    void ClampScroll() { ScrollTo(scrollTop_); }

    int headerHeight_;
    int entryHeight_;
    int viewHeight_ = 0;
    int scrollTop_ = 0;
    std::vector<ButtonsBarSection> sections_;
    int selectedSection_ = -1;
    BarPlace selectedEntry_;
    BarPlace focus_;
};

}  // namespace wq
