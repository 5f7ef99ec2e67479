// Writers in other processes: killed at random moments, or running side by side.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/ini/my_ini.h"
#include "core/text/unicode.h"
#include "helpers/ini_writer_value.h"
#include "ini_test_folder.h"
#include "ini_writer_process.h"

namespace wq {
namespace {

// How far the writer got: every key before `next` holds `round`, every key from
// `next` on holds round - 1.
struct Progress {
    int round = 0;
    int next = 0;
    long long Writes(int keys) const { return static_cast<long long>(round - 1) * keys + next; }
};

class IniCrash : public IniTestFolder {
  protected:
    // The file must be whole: exactly the header and one line per key, in order,
    // each value one the writer wrote for that key, and the values one prefix of
    // the keys ahead of the rest by one round.
    static Progress CheckWhole(const std::wstring& path, const wchar_t* prefix, int keys,
                               int padding) {
        Progress progress;
        const std::string bytes = Get(path);
        if (!bytes.starts_with("\xFF\xFE")) {
            ADD_FAILURE() << "no UTF-16 mark; " << bytes.size() << " bytes";
            return progress;
        }
        TMyIni ini(path);
        std::vector<std::wstring> names;
        std::wstring rebuilt = L"[S]\r\n";
        std::vector<int> rounds;
        for (int i = 0; i < keys; ++i) {
            const std::wstring name = prefix + std::to_wstring(i);
            const std::wstring value = ini.ReadString(L"S", name, L"<absent>");
            names.push_back(name);
            rebuilt += name + L"=" + value + L"\r\n";
            const int round = _wtoi(value.c_str());
            EXPECT_EQ(value, WriterValue(round, i, padding)) << WideToUtf8(name);
            rounds.push_back(round);
        }
        EXPECT_EQ(ini.ReadSection(L"S"), names);
        EXPECT_EQ(Utf16LeToWide(bytes.substr(2)), rebuilt) << "stray text in the file";

        progress.round = rounds[0];
        while (progress.next < keys && rounds[progress.next] == progress.round) ++progress.next;
        for (int i = progress.next; i < keys; ++i)
            EXPECT_EQ(rounds[i], progress.round - 1) << "key " << i << " is neither old nor new";
        return progress;
    }

    int LeftoverTemporaries() const {
        int count = 0;
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((dir_ + L"\\*.tmp").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return 0;
        do ++count;
        while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }
};

TEST_F(IniCrash, AWriterKilledAtAnyMomentLeavesEachKeyOldOrNew) {
    constexpr int kKeys = 40;
    constexpr int kPadding = 300;
    constexpr int kKills = 40;
    const std::wstring path = PathOf(L"crash.ini");
    TMyIni(path).Update([&](IniDocument& doc) {
        for (int i = 0; i < kKeys; ++i)
            doc.Write(L"S", L"k" + std::to_wstring(i), WriterValue(0, i, kPadding));
        return true;
    });
    Progress last = CheckWhole(path, L"k", kKeys, kPadding);
    const long long firstWrites = last.Writes(kKeys);

    const unsigned seed = std::random_device{}();
    std::printf("kill delays from seed %u\n", seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, 40);
    const std::wstring eventName =
        L"WqLunquo.Test.WriterStarted." + std::to_wstring(GetCurrentProcessId());
    HANDLE started = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_TRUE(started);

    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        ResetEvent(started);
        // The writer resumes where the last one stopped: the keys that already
        // hold `round` are written unchanged, which touches nothing.
        WriterProcess writer({path, L"k", std::to_wstring(kKeys), std::to_wstring(last.round), L"0",
                              std::to_wstring(kPadding), eventName});
        ASSERT_TRUE(writer.Started()) << "kill " << kill << ", error " << writer.Error();
        ASSERT_EQ(WaitForSingleObject(started, 20000), WAIT_OBJECT_0);
        Sleep(static_cast<DWORD>(delay(random)));
        writer.Kill();
        ASSERT_EQ(writer.Wait(0), 99u) << "the writer ended by itself";

        SCOPED_TRACE("after kill " + std::to_string(kill));
        Progress now = CheckWhole(path, L"k", kKeys, kPadding);
        EXPECT_GE(now.Writes(kKeys), last.Writes(kKeys)) << "a write was undone";
        last = now;
    }
    CloseHandle(started);
    EXPECT_GT(last.Writes(kKeys), firstWrites) << "the writers never got to write";
    EXPECT_LE(LeftoverTemporaries(), 1) << "dead writers' temporary files pile up";
    std::printf("%lld writes survived %d kills; %d temporary files left behind\n",
                last.Writes(kKeys) - firstWrites, kKills, LeftoverTemporaries());
}

TEST_F(IniCrash, TwoWritersOfOneFileLoseNoUpdate) {
    // Each key is written once, so any update lost to the other process stays lost.
    constexpr int kKeys = 150;
    constexpr int kPadding = 40;
    const std::wstring path = PathOf(L"shared.ini");
    const std::vector<std::wstring> common{std::to_wstring(kKeys), L"1", L"1",
                                           std::to_wstring(kPadding)};
    auto args = [&](const wchar_t* prefix) {
        std::vector<std::wstring> all{path, prefix};
        all.insert(all.end(), common.begin(), common.end());
        return all;
    };
    WriterProcess a(args(L"a"), true);
    WriterProcess b(args(L"b"), true);
    ASSERT_TRUE(a.Started() && b.Started());
    a.Resume();
    b.Resume();
    ASSERT_EQ(a.Wait(60000), 0u);
    ASSERT_EQ(b.Wait(60000), 0u);

    TMyIni ini(path);
    std::vector<std::wstring> keys = ini.ReadSection(L"S");
    EXPECT_EQ(keys.size(), 2u * kKeys);
    // Keys go to the end as they are written, so the file order shows the interleaving.
    int switches = 0;
    for (size_t i = 1; i < keys.size(); ++i) switches += keys[i][0] != keys[i - 1][0];
    std::printf("the writers took turns %d times\n", switches);
    EXPECT_GE(switches, 4) << "the writers did not run side by side";
    for (const wchar_t* prefix : {L"a", L"b"}) {
        for (int i = 0; i < kKeys; ++i) {
            const std::wstring name = prefix + std::to_wstring(i);
            EXPECT_EQ(ini.ReadString(L"S", name), WriterValue(1, i, kPadding)) << WideToUtf8(name);
        }
    }
}

}  // namespace
}  // namespace wq
