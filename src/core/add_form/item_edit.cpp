/*
 * SaveItemEdit turns the edit page's fields into one write over the item being edited. It returns
 * nothing when no field was touched and a refusal for a name the store cannot hold. Otherwise
 * UpdateCurrentListItem writes the item, and each of its three results becomes either the saved
 * row or a message.
 */
#include "core/add_form/item_edit.h"

#include "core/store/store_names.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

std::wstring Quoted(std::wstring_view text) {
    return L"\"" + std::wstring(text) + L"\"";
}

}  // namespace

ItemEditSave SaveItemEdit(const ItemEditModel& model, const ItemRow& fields, const TPList& list) {
    // Both members stay empty, so the page neither writes nor shows a message.
    if (!model.Modified()) return {};
    if (std::optional<std::wstring> refused = CheckItemName(fields.Name)) return {refused, {}};
    ItemRow item = fields;
    item.Name = TrimBlanks(fields.Name);
    // The item is found by the name Fill stored, not the typed one, so a rename still reaches it.
    const std::wstring& oldName = model.Row().Name;
    switch (UpdateCurrentListItem(list, oldName, item.Name, item.Target, item.Arguments,
                                  item.IconFile)) {
        case ItemUpdate::Updated:
            return {{}, item};
        case ItemUpdate::ItemMissing:
            return {L"列表 " + Quoted(list.Name) + L" 中已没有 " + Quoted(oldName) +
                        L", 它可能已在别处被删除或改名. 未保存任何更改.",
                    {}};
        case ItemUpdate::NameTaken:
            return {L"列表 " + Quoted(list.Name) + L" 中已有名为 " + Quoted(item.Name) +
                        L" 的Lunquo, 请使用其他名称.",
                    {}};
    }
    // Reached only for a result outside the three cases; both members are empty.
    return {};
}

}  // namespace wq
