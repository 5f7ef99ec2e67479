/*
 * Parses news XML bytes with XmlLite into a NewsEntry. ReadNewsFile reads the file and passes its
 * bytes to ReadNewsXml, which opens a reader over a memory stream, hands every node through
 * NodeFeed to a NewsBuilder, and lets the builder's Finish give the final result. A reader error,
 * a refused node, a document without exactly one closed root, or input over kMaxNewsFileBytes
 * gives NewsFault::NotXml.
 */
#include "platform/news_file.h"

#include <windows.h>
#include <shlwapi.h>
#include <wrl/client.h>
#include <xmllite.h>

#include "platform/file_access.h"
#include "platform/module_function.h"

namespace wq {
namespace {

using Microsoft::WRL::ComPtr;

// Nesting deeper than this makes Read fail, which ReadNewsXml turns into NotXml.
constexpr UINT kMaxElementDepth = 64;

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// XmlLite has no import library here; it is a system module, loaded from
// the system folder only.
CreateXmlReaderFunction XmlReaderFactory() {
    // Loaded on the first call and kept; if loading fails, the null module makes
    // FindModuleFunction return null each time.
    static HMODULE module = LoadLibraryExW(L"xmllite.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return FindModuleFunction<CreateXmlReaderFunction>(module, "CreateXmlReader");
}

bool OpenReader(std::string_view bytes, ComPtr<IXmlReader>& reader, ComPtr<IStream>& stream) {
    CreateXmlReaderFunction create = XmlReaderFactory();
    // Oversized input is refused before any stream is created.
    if (!create || bytes.size() > kMaxNewsFileBytes) return false;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                    static_cast<UINT>(bytes.size())));
    // Each step runs only when the one before it succeeded; DTD processing is prohibited and depth
    // capped before the input is attached.
    return stream.Get() &&
           SUCCEEDED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(reader.GetAddressOf()),
                            nullptr)) &&
           SUCCEEDED(
               reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit)) &&
           SUCCEEDED(reader->SetProperty(XmlReaderProperty_MaxElementDepth, kMaxElementDepth)) &&
           SUCCEEDED(reader->SetInput(stream.Get()));
}

// Hands the reader's nodes to the builder, counting open elements: some
// readers end an unclosed document without an error.
class NodeFeed {
  public:
    explicit NodeFeed(NewsBuilder& builder) : builder_(builder) {}

    bool Hand(IXmlReader& reader, XmlNodeType type) {
        switch (type) {
            case XmlNodeType_Element:
                Start();
                // An empty element such as <a/> produces no EndElement node, so it is closed here
                // at once.
                if (reader.IsEmptyElement()) End();
                return true;
            case XmlNodeType_EndElement:
                End();
                return true;
            case XmlNodeType_Text:
            case XmlNodeType_CDATA: {
                const WCHAR* value = nullptr;
                UINT length = 0;
                if (FAILED(reader.GetValue(&value, &length))) return false;
                builder_.Text(std::wstring_view(value, length));
                return true;
            }
            case XmlNodeType_DocumentType:
                return false;  // prohibited already; refused here whatever the reader allows
            default:
                return true;
        }
    }
    // One root, closed.
    bool WholeDocument() const { return roots_ == 1 && open_ == 0; }

  private:
    void Start() {
        // A second top-level element raises roots_ to 2, which WholeDocument refuses.
        if (open_++ == 0) ++roots_;
        builder_.StartElement();
    }
    void End() {
        --open_;
        builder_.EndElement();
    }

    NewsBuilder& builder_;
    int open_ = 0;
    int roots_ = 0;
};

}  // namespace

NewsFault ReadNewsXml(std::string_view bytes, NewsEntry& entry) {
    ComPtr<IXmlReader> reader;
    ComPtr<IStream> stream;
    if (!OpenReader(bytes, reader, stream)) return NewsFault::NotXml;
    NewsBuilder builder;
    NodeFeed feed(builder);
    XmlNodeType type;
    HRESULT result;
    // Read gives S_OK for each node and S_FALSE at the end of input; any other result is a parse
    // error and ends the loop.
    while ((result = reader->Read(&type)) == S_OK)
        if (!feed.Hand(*reader.Get(), type)) return NewsFault::NotXml;
    // A document ending with S_FALSE while an element is still open leaves open_ above 0 and is
    // refused here.
    if (result != S_FALSE || !feed.WholeDocument()) return NewsFault::NotXml;
    return builder.Finish(entry);
}

NewsFault ReadNewsFile(const std::wstring& path, NewsEntry& entry) {
    std::string bytes;
    // Any read failure, not only a missing file, becomes NotXml.
    if (ReadWholeFile(path, bytes) != FileFailure::None) return NewsFault::NotXml;
    return ReadNewsXml(bytes, entry);
}

}  // namespace wq
