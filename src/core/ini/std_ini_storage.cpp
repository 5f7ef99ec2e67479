// Storage of the portable build, on the standard library alone: atomic replace
// by rename; writers are serialised within the process only.
#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/ini/ini_storage.h"
#include "core/text/unicode.h"

namespace wq {
namespace {

namespace fs = std::filesystem;

// File names are UTF-8 bytes here; the standard library would convert wide
// names through the "C" locale, which knows no character beyond ASCII.
fs::path FileSystemPath(const std::wstring& path) {
    return fs::path(WideToUtf8(path));
}

// Holds the storage's single mutex from construction to destruction. Writers to every path
// therefore share one lock, whatever path Lock is given.
class ProcessLock final : public StorageLock {
  public:
    explicit ProcessLock(std::mutex& mutex) : guard_(mutex) {}

  private:
    std::lock_guard<std::mutex> guard_;
};

class StdIniStorage final : public IniStorage {
  public:
    FileStamp Stamp(const std::wstring& path) override {
        FileStamp stamp;
        // Replace, MoveOver and Remove raise this counter, so stamps taken before and after such a
        // change differ even when the size and time match. Paths that map to the same slot share
        // one counter.
        stamp.generation = generations_[GenerationSlot(path, kSlots)].load();
        const fs::path file = FileSystemPath(path);
        std::error_code error;
        auto status = fs::status(file, error);
        // A missing path, or one that is not a regular file, gives a stamp with exists false that
        // still carries the generation.
        if (error || !fs::is_regular_file(status)) return stamp;
        stamp.size = fs::file_size(file, error);
        stamp.modified = fs::last_write_time(file, error).time_since_epoch().count();
        stamp.exists = !error;
        return stamp;
    }

    // If the stamp changes while the file is being read, the file changed during the read and the
    // read is tried again. After three such changes the result is Failed.
    ReadResult Read(const std::wstring& path, std::string& bytes, FileStamp& stamp) override {
        for (int attempt = 0; attempt < 3; ++attempt) {
            FileStamp before = Stamp(path);
            if (!before.exists) {
                stamp = before;
                // Missing is returned only when nothing is at the path; a folder or other non-file
                // there gives Failed.
                return fs::exists(FileSystemPath(path)) ? ReadResult::Failed : ReadResult::Missing;
            }
            std::ifstream in(FileSystemPath(path), std::ios::binary);
            // An open failure returns Failed at once, without a retry, and leaves `stamp`
            // untouched.
            if (!in) return ReadResult::Failed;
            bytes.assign(std::istreambuf_iterator<char>(in), {});
            stamp = Stamp(path);
            if (stamp == before) return ReadResult::Ok;
        }
        return ReadResult::Failed;
    }

    std::unique_ptr<StorageLock> Lock(const std::wstring&) override {
        return std::make_unique<ProcessLock>(mutex_);
    }

    // The bytes are written to the target's name plus ".~wq.tmp" and renamed over the target, so
    // readers never see a half-written file. The inner scope closes the stream before the rename.
    bool Replace(const std::wstring& path, std::string_view bytes, FileStamp& stamp) override {
        fs::path target = FileSystemPath(path);
        fs::path temp = target;
        temp += L".~wq.tmp";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
            out.flush();
            if (!out) return false;
        }
        std::error_code error;
        fs::rename(temp, target, error);
        if (error) {
            // The temporary file is removed, so a failed rename leaves the target as it was.
            fs::remove(temp, error);
            return false;
        }
        ++generations_[GenerationSlot(path, kSlots)];
        // The caller's stamp is refreshed to describe the new file, so its cached text stays
        // valid.
        stamp = Stamp(path);
        return true;
    }

    bool MoveOver(const std::wstring& from, const std::wstring& to) override {
        std::error_code error;
        fs::rename(FileSystemPath(from), FileSystemPath(to), error);
        if (error) return false;
        // Both counters are raised, since the file at each of the two paths has changed.
        ++generations_[GenerationSlot(from, kSlots)];
        ++generations_[GenerationSlot(to, kSlots)];
        return true;
    }

    bool Remove(const std::wstring& path) override {
        std::error_code error;
        // fs::remove returns false when nothing was there, so removing a missing file also reports
        // false.
        if (!fs::remove(FileSystemPath(path), error)) return false;
        ++generations_[GenerationSlot(path, kSlots)];
        return true;
    }

    const AnsiCodec& Ansi() const override { return codec_; }

  private:
    static constexpr size_t kSlots = 256;
    // All counters start at zero.
    std::array<std::atomic<uint64_t>, kSlots> generations_{};
    std::mutex mutex_;
    Latin1Codec codec_;
};

}  // namespace

// The storage is one function-local static, built on the first call; C++ makes that construction
// thread-safe.
IniStorage& SystemIniStorage() {
    static StdIniStorage storage;
    return storage;
}

}  // namespace wq
