// The selection as Explorer hands it to a context-menu extension: a data
// object that renders its paths as a file drop (CF_HDROP) and nothing else.
#pragma once

#include <windows.h>

#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

namespace wq {

// Stands in for the selection passed to a context-menu extension: GetData with CF_HDROP in global
// memory is the only way to read it, since EnumFormatEtc and the other members report not
// implemented or advise unsupported.
class FileDropDataObject final : public IDataObject {
  public:
    explicit FileDropDataObject(std::vector<std::wstring> paths) : paths_(std::move(paths)) {}

    // Only IUnknown and IDataObject are answered, both with the same pointer; the AddRef here
    // changes nothing, because the counts are fixed.
    HRESULT __stdcall QueryInterface(REFIID iid, void** object) override {
        if (iid != IID_IUnknown && iid != IID_IDataObject) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    // Lives on the test's stack.
    ULONG __stdcall AddRef() override { return 2; }
    // With fixed counts, Release never deletes, so the object must outlive every pointer handed
    // out from it.
    ULONG __stdcall Release() override { return 1; }

    // Each path gets its own terminator and one more ends the list, so "C:\a" and "D:\b" give
    // "C:\a\0D:\b\0\0", 11 wide chars, and bytes = sizeof(DROPFILES) + 22.
    HRESULT __stdcall GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
        std::wstring list;
        for (const std::wstring& path : paths_) list += path + L'\0';
        list += L'\0';
        size_t bytes = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
        if (!memory) return E_OUTOFMEMORY;
        auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
        // GMEM_ZEROINIT leaves pt and fNC zero; pFiles points just past the header, where the
        // names are copied.
        drop->pFiles = sizeof(DROPFILES);
        drop->fWide = TRUE;
        std::memcpy(drop + 1, list.data(), list.size() * sizeof(wchar_t));
        GlobalUnlock(memory);
        // A null pUnkForRelease hands the memory to the caller, whose ReleaseStgMedium frees it.
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = memory;
        medium->pUnkForRelease = nullptr;
        return S_OK;
    }
    HRESULT __stdcall QueryGetData(FORMATETC* format) override {
        // tymed is a bit mask, so a request that also accepts other media still matches if HGLOBAL
        // is among them; a null format is refused.
        return format && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL)
                   ? S_OK
                   : DV_E_FORMATETC;
    }
    HRESULT __stdcall GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT __stdcall GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT __stdcall SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT __stdcall EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT __stdcall DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT __stdcall DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT __stdcall EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

  private:
    std::vector<std::wstring> paths_;
};

}  // namespace wq
