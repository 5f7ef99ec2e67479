/*
 * Keeps the side bar's sections, selection, focus and scroll in content pixels, and answers
 * geometry questions by summing section heights from the top each time, with no cached positions.
 * A section is one header row plus, when open, one row per entry. Every method that changes
 * entries, openness or row heights therefore ends by clamping the scroll to the new content
 * height. Selection and focus are BarPlace values that the editing methods shift or clear so they
 * keep pointing at the same row.
 */
#include "core/views/buttons_bar_layout.h"

#include <algorithm>
#include <stdexcept>

namespace wq {

ButtonsBarLayout::ButtonsBarLayout(int headerHeight, int entryHeight)
    : headerHeight_(headerHeight), entryHeight_(entryHeight) {}

void ButtonsBarLayout::SetRowHeights(int headerHeight, int entryHeight) {
    headerHeight_ = headerHeight;
    entryHeight_ = entryHeight;
    // Rows may have shrunk, so the old scroll position could now lie past the end.
    ClampScroll();
}

// Row heights and view height are kept; only content, selection, focus and scroll reset.
void ButtonsBarLayout::Clear() {
    sections_.clear();
    selectedSection_ = -1;
    selectedEntry_ = {};
    focus_ = {};
    scrollTop_ = 0;
}

int ButtonsBarLayout::AddSection(std::wstring caption) {
    sections_.push_back({std::move(caption), {}, false});
    // Returns the new index; earlier indexes are unchanged because sections are only appended.
    return static_cast<int>(sections_.size()) - 1;
}

int ButtonsBarLayout::AddEntry(int section, ButtonsBarEntry entry) {
    auto& entries = SectionAt(section).Entries;
    entries.push_back(std::move(entry));
    return static_cast<int>(entries.size()) - 1;
}

void ButtonsBarLayout::ClearEntries(int section) {
    SectionAt(section).Entries.clear();
    // A selected entry in the cleared section is dropped, and focus falls back to the section's
    // header.
    if (selectedEntry_.Section == section) selectedEntry_ = {};
    if (focus_.Section == section) focus_ = {section, -1};
    ClampScroll();
}

void ButtonsBarLayout::DeleteEntry(int section, int entry) {
    CheckEntry({section, entry});
    auto& entries = sections_[section].Entries;
    entries.erase(entries.begin() + entry);
    int remaining = static_cast<int>(entries.size());

    // A selection on a later entry shifts down by one to follow it.
    if (selectedEntry_.Section == section) {
        if (selectedEntry_.Entry == entry)
            selectedEntry_ = {};
        else if (selectedEntry_.Entry > entry)
            --selectedEntry_.Entry;
    }
    // The focus stays in place, on the entry that moved up into the gap.
    if (focus_.Section == section && focus_.Entry >= entry) {
        // Focus on the removed last entry moves to the one before, or to the header (-1) when none
        // remain. For example, focus 2 of 3 with entry 2 deleted leaves 2 remaining, so focus
        // becomes 1.
        if (focus_.Entry > entry || focus_.Entry >= remaining) --focus_.Entry;
    }
    ClampScroll();
}

void ButtonsBarLayout::SetExpanded(int section, bool expanded) {
    SectionAt(section).Expanded = expanded;
    // Closing hides the entries, so focus on one of them moves to the header.
    if (!expanded && focus_.Section == section) focus_.Entry = -1;
    ClampScroll();
}

void ButtonsBarLayout::ToggleSection(int section) {
    SetExpanded(section, !SectionAt(section).Expanded);
    selectedSection_ = section;
    focus_ = {section, -1};
}

void ButtonsBarLayout::SelectSection(int section) {
    SetExpanded(section, true);
    selectedSection_ = section;
    focus_ = {section, -1};
    // SectionTop is taken after opening and ScrollTo clamps it, so a section near the end may stay
    // lower in the view.
    ScrollTo(SectionTop(section));
}

void ButtonsBarLayout::SelectEntry(BarPlace entry) {
    CheckEntry(entry);
    selectedEntry_ = entry;
    selectedSection_ = entry.Section;
    focus_ = entry;
}

BarPlace ButtonsBarLayout::Neighbour(BarPlace from, int step) const {
    if (sections_.empty()) return {};
    // From no row, movement begins at the first header.
    if (from.IsNone()) return {0, -1};
    const auto count = [this](int section) {
        const ButtonsBarSection& s = sections_[section];
        return s.Expanded ? static_cast<int>(s.Entries.size()) : 0;
    };
    const int last = static_cast<int>(sections_.size()) - 1;
    if (step > 0) {
        // Down from a header (-1) reaches entry 0 when the section is open. Past the last entry it
        // goes to the next header, and at the bar's last row it stays put.
        if (from.Entry + 1 < count(from.Section)) return {from.Section, from.Entry + 1};
        return from.Section < last ? BarPlace{from.Section + 1, -1} : from;
    }
    if (from.Entry >= 0) return {from.Section, from.Entry - 1};
    if (from.Section == 0) return from;
    // Up from a header lands on the previous section's last entry, or on its header when that
    // section is closed or empty (count 0 gives -1).
    return {from.Section - 1, count(from.Section - 1) - 1};
}

BarPlace ButtonsBarLayout::LastPlace() const {
    if (sections_.empty()) return {};
    int last = static_cast<int>(sections_.size()) - 1;
    const ButtonsBarSection& section = sections_[last];
    return {last, section.Expanded ? static_cast<int>(section.Entries.size()) - 1 : -1};
}

int ButtonsBarLayout::ContentHeight() const {
    int height = 0;
    for (const ButtonsBarSection& section : sections_) height += SectionHeight(section);
    return height;
}

// With header 20 and entry 16, and section 0 open with 3 entries (height 68), y 50 gives below 30
// and so entry 1, while y 10 gives its header. A y at or past ContentHeight gives no row.
BarPlace ButtonsBarLayout::PlaceAt(int contentY) const {
    if (contentY < 0) return {};
    int top = 0;
    for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
        int height = SectionHeight(sections_[i]);
        if (contentY < top + height) {
            int below = contentY - top - headerHeight_;
            return {i, below < 0 ? -1 : below / entryHeight_};
        }
        top += height;
    }
    return {};
}

std::optional<BarRow> ButtonsBarLayout::RowOf(BarPlace place) const {
    if (place.IsNone() || place.Section >= static_cast<int>(sections_.size())) return std::nullopt;
    int top = SectionTop(place.Section);
    if (place.IsHeader()) return BarRow{place, top, headerHeight_};
    const ButtonsBarSection& section = sections_[place.Section];
    if (!section.Expanded || place.Entry >= static_cast<int>(section.Entries.size()))
        return std::nullopt;
    return BarRow{place, top + headerHeight_ + place.Entry * entryHeight_, entryHeight_};
}

std::vector<BarRow> ButtonsBarLayout::RowsBetween(int top, int bottom) const {
    std::vector<BarRow> rows;
    int sectionTop = 0;
    for (int i = 0; i < static_cast<int>(sections_.size()) && sectionTop < bottom; ++i) {
        const ButtonsBarSection& section = sections_[i];
        int entriesTop = sectionTop + headerHeight_;
        // The header is included when its bottom lies below top; the loop condition already skips
        // sections starting at or after bottom.
        if (entriesTop > top) rows.push_back({{i, -1}, sectionTop, headerHeight_});
        if (section.Expanded && !section.Entries.empty() && bottom > entriesTop) {
            int count = static_cast<int>(section.Entries.size());
            // With entriesTop 20, entry 16, top 30 and bottom 60, first is 10/16 = 0 and last is
            // 39/16 = 2, and row 2 spans 52–68. When top is above the entries, max keeps first at
            // 0.
            int first = std::max(0, (top - entriesTop) / entryHeight_);
            int last = std::min(count - 1, (bottom - 1 - entriesTop) / entryHeight_);
            for (int e = first; e <= last; ++e)
                rows.push_back({{i, e}, entriesTop + e * entryHeight_, entryHeight_});
        }
        sectionTop += SectionHeight(section);
    }
    return rows;
}

void ButtonsBarLayout::SetViewHeight(int height) {
    viewHeight_ = std::max(0, height);
    ClampScroll();
}

void ButtonsBarLayout::ScrollTo(int top) {
    // Content 300 and view 200 allow scrolls from 0 to 100; content shorter than the view pins the
    // scroll at 0.
    int limit = std::max(0, ContentHeight() - viewHeight_);
    scrollTop_ = std::clamp(top, 0, limit);
}

void ButtonsBarLayout::ScrollIntoView(BarPlace place) {
    std::optional<BarRow> row = RowOf(place);
    if (!row) return;
    // Scrolls the least amount: a row above goes to the top edge, a row below to the bottom edge.
    if (row->Top < scrollTop_)
        ScrollTo(row->Top);
    else if (row->Top + row->Height > scrollTop_ + viewHeight_)
        ScrollTo(row->Top + row->Height - viewHeight_);
}

// Callers rely on this throw for the out_of_range contract the header promises.
ButtonsBarSection& ButtonsBarLayout::SectionAt(int section) {
    if (section < 0 || section >= static_cast<int>(sections_.size()))
        throw std::out_of_range("no such side bar section");
    return sections_[section];
}

void ButtonsBarLayout::CheckEntry(BarPlace place) {
    const auto& entries = SectionAt(place.Section).Entries;
    if (place.Entry < 0 || place.Entry >= static_cast<int>(entries.size()))
        throw std::out_of_range("no such side bar entry");
}

// A closed section is just its header.
int ButtonsBarLayout::SectionHeight(const ButtonsBarSection& section) const {
    int entries = section.Expanded ? static_cast<int>(section.Entries.size()) : 0;
    return headerHeight_ + entries * entryHeight_;
}

int ButtonsBarLayout::SectionTop(int section) const {
    int top = 0;
    for (int i = 0; i < section; ++i) top += SectionHeight(sections_[i]);
    return top;
}

}  // namespace wq
