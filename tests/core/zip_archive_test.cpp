/*
 * Checks that Write and Read in wq::zip round-trip entries, pass names without the UTF-8 flag to
 * the caller's decoder, and switch to Zip64 records for many entries. Further tests patch single
 * header fields at fixed ZIP offsets to check that Read refuses truncated, corrupted, encrypted,
 * oversized and overlapping archives with a Problem code. Other tools' archives, made at test
 * time, must read back as the same file tree. The helpers give decoders, a repeatable sample of
 * entries, and a little-endian field reader that the damage tests use.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "core/text/encoding.h"
#include "core/text/unicode.h"
#include "core/zip/zip_archive.h"
#include "other_tools_archives.h"
#include "temp_folder.h"

namespace wq::zip {
namespace {

// Decoder handed to Read for names that lack the UTF-8 flag; each byte becomes the code point of
// the same value.
std::wstring Latin1(std::string_view bytes) {
    return Latin1Codec().Decode(bytes);
}

// Code page 936 for the two characters the tests use, Latin-1 for the rest.
std::wstring Gbk(std::string_view bytes) {
    // substr(i, 2) at the last byte yields one byte, which matches neither pair and falls through
    // to the single-byte branch.
    std::wstring text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string_view pair = bytes.substr(i, 2);
        if (pair == "\xB9\xA4") {
            text += L'工';
            ++i;
        } else if (pair == "\xD7\xF7") {
            text += L'作';
            ++i;
        } else {
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
        }
    }
    return text;
}

std::string Noise(size_t size, uint32_t seed) {
    // A linear congruential step per byte, so a seed always gives the same bytes; the data barely
    // compresses, so the writer should store it rather than deflate it.
    std::string data(size, '\0');
    for (char& c : data) {
        seed = seed * 1103515245 + 12345;
        c = static_cast<char>(seed >> 16);
    }
    return data;
}

// Covers deflatable text, incompressible noise, an empty file, a folder entry ending in '/', and a
// non-ASCII name inside it. The set times have even seconds because DOS times count in two-second
// steps, so 10 and 58 survive exactly.
std::vector<Entry> Sample() {
    return {
        {L"Lists.ini", "[BarList]\r\n" + std::string(5000, 'x'), MakeDosTime(2024, 5, 6, 7, 8, 10)},
        {L"工作_List.ini", Noise(3000, 1), MakeDosTime(2023, 12, 31, 23, 59, 58)},
        {L"empty.ini", "", {}},
        {L"Run_Record/", "", {}},
        {L"Run_Record/日志.txt", "line\r\n", {}},
    };
}

void ExpectSame(const std::vector<Entry>& read, const std::vector<Entry>& written) {
    // Entries are compared by index, so Write and Read must keep their order; names are converted
    // to UTF-8 only to label failures.
    ASSERT_EQ(read.size(), written.size());
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, written[i].name);
        EXPECT_EQ(read[i].data, written[i].data) << WideToUtf8(written[i].name);
        EXPECT_EQ(read[i].modified, written[i].modified) << WideToUtf8(written[i].name);
    }
}

// Little-endian field of an archive, for tests that damage one.
uint32_t Field32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // Takes bytes at+3 down to at, so the first byte ends lowest: bytes 2E 00 00 00 give 46.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

TEST(ZipArchiveTest, WrittenEntriesReadBackWithNamesDataAndTimes) {
    const std::vector<Entry> entries = Sample();
    const std::string archive = Write(entries);
    ReadResult read = Read(archive, Latin1);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.problem);
    ExpectSame(read.entries, entries);
    // Text is deflated, noise is stored, a plain-ASCII name goes without the UTF-8 flag.
    EXPECT_LT(archive.size(), 5000u + 3000u);
    const size_t second = archive.find("PK\3\4", 4);
    // Offset 6 of a local header holds the two flag bytes and offset 8 the method: flags 0 and
    // method 8 (deflate) for Lists.ini; flag bit 11 (UTF-8) and method 0 (stored) for the noise.
    EXPECT_EQ(archive.substr(6, 4), std::string("\0\0\x08\0", 4));
    EXPECT_EQ(archive.substr(second + 6, 4), std::string("\0\x08\0\0", 4));
}

TEST(ZipArchiveTest, NamesWithoutTheUtf8FlagGoThroughTheCallersDecoder) {
    // "XXXX.ini" stands in for the code-page-936 bytes of 工作 in both headers.
    std::string archive = Write({{L"XXXX.ini", "data", {}}});
    // Both headers hold the name. The replacement is also four bytes, so no offset or size field
    // moves, and find restarts from the start because the new bytes never contain "XXXX".
    for (size_t at = archive.find("XXXX"); at != std::string::npos; at = archive.find("XXXX"))
        archive.replace(at, 4, "\xB9\xA4\xD7\xF7");
    ReadResult read = Read(archive, Gbk);
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(read.entries[0].name, L"工作.ini");
    EXPECT_EQ(read.entries[0].data, "data");
}

TEST(ZipArchiveTest, ManyEntriesAreWrittenWithZip64RecordsThatPythonReads) {
    std::vector<Entry> entries;
    // 70000 entries exceed the 65535 a 16-bit end-record count can hold, so the writer must emit
    // the Zip64 end record, whose signature is searched for below.
    for (int i = 0; i < 70000; ++i)
        entries.push_back({L"f" + std::to_wstring(i), std::to_string(i), {}});
    const std::string archive = Write(entries);
    ReadResult read = Read(archive, Latin1);
    ASSERT_TRUE(read.Ok()) << static_cast<int>(read.problem);
    ASSERT_EQ(read.entries.size(), 70000u);
    EXPECT_EQ(read.entries[69999].data, "69999");
    EXPECT_NE(archive.find("PK\6\6"), std::string::npos);

    const std::string path =
        (std::filesystem::temp_directory_path() / ("wq_zip64_" + std::to_string(getpid()) + ".zip"))
            .string();
    std::ofstream(path, std::ios::binary) << archive;
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    // testzip returns None when every CRC matches; sys.exit of the boolean gives status 0 only
    // when all entries check out and all 70000 are listed.
    const std::string check =
        "python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
        "sys.exit(z.testzip() is not None or len(z.namelist()) != 70000)\" " +
        path;
    EXPECT_EQ(std::system(check.c_str()), 0);
    std::filesystem::remove(path);
}

// Every cut of an archive is refused: the end record goes first, then
// records point past the end.
TEST(ZipArchiveTest, TruncatedArchivesAreRefused) {
    const std::string archive = Write(Sample());
    // Sizes 0, 7, 14 and so on, which always includes the empty prefix and never the whole
    // archive.
    for (size_t size = 0; size < archive.size(); size += 7)
        EXPECT_FALSE(Read(archive.substr(0, size), Latin1).Ok()) << size;
    EXPECT_EQ(Read("", Latin1).problem, Problem::NotAnArchive);
}

TEST(ZipArchiveTest, DamagedDataIsRefusedWithTheEntryAtFault) {
    const std::string archive = Write(Sample());
    // The stored noise of the second entry, and the deflated text of the first.
    const size_t second = archive.find("PK\3\4", 4);
    // 30-byte local header, then the 15 UTF-8 bytes of the name, then 50 bytes into the stored
    // data. The data is stored, so the flipped bit reaches the output unchanged and only the CRC
    // catches it.
    const size_t noise = second + 30 + std::string("工作_List.ini").size() + 50;
    std::string flipped = archive;
    flipped[noise] ^= 0x01;
    ReadResult read = Read(flipped, Latin1);
    EXPECT_EQ(read.problem, Problem::Checksum);
    EXPECT_EQ(read.entryName, L"工作_List.ini");
    EXPECT_TRUE(read.entries.empty());

    std::string broken = archive;
    // 30-byte header plus the 9 bytes of "Lists.ini", then 3 bytes into the deflate stream. Only a
    // refusal is required, since the inflater or the CRC may catch it.
    broken[30 + 9 + 3] ^= 0x55;
    EXPECT_FALSE(Read(broken, Latin1).Ok());

    // A central record that claims a different size.
    std::string resized = archive;
    const size_t central = resized.find("PK\1\2");
    // Offset 24 of a central record is the uncompressed size, so it now disagrees with the local
    // header and the data.
    resized[central + 24] ^= 0x01;
    EXPECT_FALSE(Read(resized, Latin1).Ok());
}

TEST(ZipArchiveTest, EncryptionAndOtherMethodsAreUnsupported) {
    const std::string archive = Write({{L"a.ini", std::string(100, 'a'), {}}});
    const size_t central = archive.find("PK\1\2");
    std::string encrypted = archive;
    encrypted[6] |= 1;
    // Bit 0 of the flags sets encryption in both headers (local offset 6, central offset 8);
    // method 12 goes in at local offset 8 and central offset 10.
    encrypted[central + 8] |= 1;
    EXPECT_EQ(Read(encrypted, Latin1).problem, Problem::Unsupported);
    std::string bzip2 = archive;
    bzip2[8] = 12;
    bzip2[central + 10] = 12;
    EXPECT_EQ(Read(bzip2, Latin1).problem, Problem::Unsupported);
}

TEST(ZipArchiveTest, LimitsStopArchivesThatUnpackTooFar) {
    // 4u << 20 is 4194304 zero bytes, which deflate to under 10000, a ratio the default limits
    // refuse.
    const std::string zeros = Write({{L"zeros", std::string(4u << 20, '\0'), {}}});
    EXPECT_LT(zeros.size(), 10000u);
    EXPECT_EQ(Read(zeros, Latin1).problem, Problem::TooLarge);  // ratio
    Limits small;
    small.totalSize = 1000;
    // Sample holds more than 5000 bytes against a limit of 1000, and five entries, counting the
    // folder, against a limit of 4.
    EXPECT_EQ(Read(Write(Sample()), Latin1, small).problem, Problem::TooLarge);
    Limits few;
    few.entryCount = 4;
    EXPECT_EQ(Read(Write(Sample()), Latin1, few).problem, Problem::TooLarge);
    // The same archive passes under default limits, so the two refusals above come from the limits
    // alone.
    EXPECT_TRUE(Read(Write(Sample()), Latin1).Ok());
}

// Two central records for one local record: the bytes would unpack twice.
TEST(ZipArchiveTest, EntriesSharingBytesAreRefused) {
    const std::string archive = Write({{L"a.ini", "text", {}}});
    const size_t central = archive.find("PK\1\2");
    const size_t end = archive.find("PK\5\6");
    const std::string record = archive.substr(central, end - central);
    std::string doubled = archive.substr(0, end) + record + archive.substr(end);
    const size_t newEnd = doubled.find("PK\5\6");
    // In the end record, offsets 8 and 10 are the entry counts and 12 the central directory size.
    // Writing 2 into the low byte is enough because the counts were 1. The offset at 16 stays
    // valid because the copy goes after the original record.
    doubled[newEnd + 8] = 2;
    doubled[newEnd + 10] = 2;
    const uint32_t size = Field32(doubled, newEnd + 12) * 2;
    for (int i = 0; i < 4; ++i) doubled[newEnd + 12 + i] = static_cast<char>(size >> (8 * i));
    EXPECT_EQ(Read(doubled, Latin1).problem, Problem::Damaged);
}

// Archives of other tools, made by a script at test time: Python's zipfile
// and, when installed, Info-ZIP.
class OtherToolsTest : public TempFolderTest {};

TEST_F(OtherToolsTest, ArchivesOfPythonAndInfoZipRead) {
    if (std::system("python3 --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::vector<std::string> archives = MakeOtherToolsArchives(dir_);
    ASSERT_FALSE(archives.empty());
    for (const std::string& name : archives) {
        // Get reads a file the script made in the test folder; folder entries are dropped before
        // comparing with the tree on disk.
        ReadResult read = Read(Get(name), Latin1);
        ASSERT_TRUE(read.Ok()) << name << " " << static_cast<int>(read.problem);
        std::map<std::wstring, std::string> files;
        for (const Entry& entry : read.entries)
            if (!entry.IsFolder()) files[entry.name] = entry.data;
        EXPECT_EQ(files.size(), 4u) << name;
        for (const auto& [file, data] : files)
            EXPECT_EQ(data, Get("tree/" + WideToUtf8(file))) << name << " " << WideToUtf8(file);
        EXPECT_TRUE(files.count(L"工作_List.ini")) << name;
    }
    ReadResult unicode = Read(Get("unicode_path.zip"), Latin1);
    ASSERT_TRUE(unicode.Ok());
    ASSERT_EQ(unicode.entries.size(), 2u);
    // Read with the Latin-1 decoder, the first name must still come out as 工作.ini, while the
    // second keeps its stored bytes.
    EXPECT_EQ(unicode.entries[0].name, L"工作.ini");
    EXPECT_EQ(unicode.entries[1].name, L"YYYY.ini");
}

}  // namespace
}  // namespace wq::zip
