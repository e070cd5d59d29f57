// Loading the text catalogue: error codes, memory and the block reader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "catalogue/text_catalogue.h"
#include "catalogue/text_lookup.h"
#include "platform/dos.h"
#include "platform/memory_blocks.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"

namespace {

class CatalogueLoadTest : public ScriptedTest {
protected:
    ~CatalogueLoadTest() override { UnloadTextCatalogue(); }

    // Loads bytes as the catalogue; returns "loaded" or what was printed on
    // standard output before the program ended (standard error in
    // machine.errors).
    std::string Load(const std::string& bytes) {
        // The bytes go through a real file, because the loader takes a name and not a buffer.
        WriteWholeFile("cat.tex", bytes);
        return LoadNamed("cat.tex");
    }

    // Writes no file itself, so that a test can name one that is absent or special.
    std::string LoadNamed(const std::string& name) {
        CatalogueFileName = name;
        // Starts at -1 so that a run which never sets it fails the check for 0 below. A load error
        // ends the program with code 0, so the errors differ only in what is printed.
        int code = -1;
        int result = RunScript(LoadTextCatalogue, &code);
        if (result != ProgramEnded) {
            EXPECT_EQ(result, 1);
            return "loaded";
        }
        EXPECT_EQ(code, 0);
        return machine.printed;
    }
};

struct ErrorCase {
    const char* what;
    std::string bytes;
    const char* printed;
};

// The cause in words that standard error gives for each code.
std::string CauseFor(const std::string& printed) {
    if (printed == "0003\n") return "not a text catalogue: its header is cut short";
    if (printed == "0004\n") return "not a text catalogue: its index sizes are cut short";
    if (printed == "0005\n") return "no memory for the resident texts of the text catalogue";
    if (printed == "0007\n") return "no memory for the text index of the text catalogue";
    // 0006 lands here, whether the block, the index or the way past the on-demand area failed.
    return "the text catalogue is broken: its resident texts or their index cannot be read in full";
}

const std::string Marker = Le32(0xFFFFFFFF);

class CatalogueErrorTest : public CatalogueLoadTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(CatalogueErrorTest, PrintsCodeAndEnds) {
    EXPECT_EQ(Load(GetParam().bytes), GetParam().printed) << GetParam().what;
    EXPECT_EQ(machine.errors, "hkfedit: cat.tex: " + CauseFor(GetParam().printed) + "\n") << GetParam().what;
}

// The sizes probe both sides of the limits. 0xFFFF * 16 resident bytes give 0005, although
// AllocBlock grants a block of just that size; one byte less passes the allocation and gives 0006,
// because the bytes are missing. 0xFFFFFFFF would wrap to 0 if one byte were added in 32 bits. The
// on-demand area lies before the resident index, so a G of 0xFFFFFFF0 fails even with I = 0.
INSTANTIATE_TEST_SUITE_P(
    Table, CatalogueErrorTest,
    ::testing::Values(
        ErrorCase{"empty file", "", "0003\n"}, ErrorCase{"three bytes", "abc", "0003\n"},
        ErrorCase{"long form without G", Marker + Le32(0) + "ab", "0003\n"},
        ErrorCase{"long form ends inside I", Marker + Le32(0) + Le32(0) + "ab", "0004\n"},
        ErrorCase{"long form without D", Marker + Le32(0) + Le32(0) + Le32(0), "0004\n"},
        ErrorCase{"short form without I", Le32(0) + "ab", "0004\n"},
        ErrorCase{"resident block of 4 GiB - 1", Marker + Le32(0xFFFFFFFF) + Le32(0) + Le32(0) + Le32(0), "0005\n"},
        ErrorCase{"resident block over 16-bit paragraphs", Le32(0xFFFF * 16) + Le32(0), "0005\n"},
        ErrorCase{"index of 4 GiB - 1", Le32(0) + Le32(0xFFFFFFFF), "0007\n"},
        ErrorCase{"largest block, file too short", Le32(0xFFFF * 16 - 1) + Le32(0), "0006\n"},
        ErrorCase{"resident block cut short", Le32(10) + Le32(0) + "abcde", "0006\n"},
        ErrorCase{"index cut short", ShortTex({{1, "a"}}).substr(0, 14), "0006\n"},
        ErrorCase{"on-demand area beyond the end", Marker + Le32(0) + Le32(1000) + Le32(6) + Le32(0), "0006\n"},
        ErrorCase{"skip beyond 2 GiB", Marker + Le32(0) + Le32(0xFFFFFFF0) + Le32(0) + Le32(0), "0006\n"}));

TEST_F(CatalogueLoadTest, MissingFileIsError1) {
    EXPECT_EQ(LoadNamed("absent.tex"), "0001\n");
    EXPECT_EQ(machine.errors, "hkfedit: absent.tex: cannot open the text catalogue: No such file or directory\n");
}

// A name that is no regular file gives the reason, never a stale one.
TEST_F(CatalogueLoadTest, SpecialFilesAreError1WithTheirReason) {
    // A plain open of a FIFO for reading blocks until a writer comes, so the loader has to find
    // out the file type without waiting.
    ASSERT_EQ(::mkfifo("fifo.tex", 0644), 0);
    std::filesystem::create_directory("dir.tex");
    struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"fifo.tex", "not a regular file (a FIFO)"},
        {"dir.tex", "Is a directory"},
        {"/dev/null", "not a regular file (a character device)"},
    };
    for (const Case& c : cases) {
        machine.errors.clear();
        machine.printed.clear();
        errno = 0;
        EXPECT_EQ(LoadNamed(c.name), "0001\n") << c.name;
        EXPECT_EQ(machine.errors,
                  "hkfedit: " + std::string(c.name) + ": cannot open the text catalogue: " + c.reason + "\n");
    }
}

// The message stays one line of plain text whatever the name holds.
TEST_F(CatalogueLoadTest, ControlBytesOfTheNameAreEscaped) {
    EXPECT_EQ(LoadNamed("two\nlines\x1b[2J\x7f\xff.tex"), "0001\n");
    // Only the bytes 0A, 1B, 7F and FF are replaced. The printable "[2J" stays, harmless without
    // the ESC that would make it clear a terminal.
    EXPECT_EQ(machine.errors,
              "hkfedit: two\\x0Alines\\x1B[2J\\x7F\\xFF.tex: cannot open the text catalogue: "
              "No such file or directory\n");
}

TEST_F(CatalogueLoadTest, RefusedMemoryGives5Then7) {
    std::string tex = ShortTex({{1, "a"}});
    // The first allocation, for the resident block, is refused.
    machine.faults.allocations = 0;
    EXPECT_EQ(Load(tex), "0005\n");
    machine.printed.clear();
    // One allocation is granted, so the block succeeds and the index is refused.
    machine.faults.allocations = 1;
    EXPECT_EQ(Load(tex), "0007\n");
}

TEST_F(CatalogueLoadTest, ReadErrorInBlockOrIndexIs6) {
    std::string tex = ShortTex({{1, "a"}});
    for (int allowed : {2, 3}) {  // two header reads, then the block, then the index
        machine.printed.clear();
        machine.faults.reads = allowed;
        EXPECT_EQ(Load(tex), "0006\n") << allowed;
    }
}

TEST_F(CatalogueLoadTest, OddSizesLoad) {
    // No resident texts, an index with a stray byte, an empty disk index.
    EXPECT_EQ(Load(Marker + Le32(0) + Le32(0) + Le32(0) + Le32(0)), "loaded");
    EXPECT_STREQ(GetText(1), "~1");
    UnloadTextCatalogue();
    // The block is 4 bytes from file offset 8 on, after the two sizes: "ab" at 8, its zero at 10,
    // "c" at 11. The index size of 13 holds two entries of 6 bytes and one stray byte, hence a
    // residentCount of 2.
    std::string tex = Le32(4) + Le32(13) + "ab" + '\0' + 'c' + IndexEntry(1, 8) + IndexEntry(2, 11) + "x";
    EXPECT_EQ(Load(tex), "loaded");
    EXPECT_EQ(TextCatalogue.residentCount, 2);
    EXPECT_STREQ(GetText(1), "ab");
    // The last resident text has no zero byte: it ends with the block.
    EXPECT_STREQ(GetText(2), "c");
}

TEST_F(CatalogueLoadTest, LargeResidentBlockIsReadInPieces) {
    // Longer than 65535, so text 3 is found only if offsets into the block are wider than 16 bits.
    std::string big(70000, 'x');
    ASSERT_EQ(Load(ShortTex({{1, "first"}, {2, big}, {3, "last"}})), "loaded");
    EXPECT_STREQ(GetText(3), "last");
    EXPECT_EQ(std::string(GetText(2)), big);
}

TEST_F(CatalogueLoadTest, ReadBlockUsesPiecesOf32767) {
    std::string data;
    // The pattern repeats every 256 bytes, and 32767 is no multiple of that, so a piece stored in
    // the wrong place shows in the comparison.
    for (int i = 0; i < 70000; ++i) data += char(i * 7);
    WriteWholeFile("data", data);
    struct Case {
        uint32_t size;
        int readsAllowed;
        int result;
    } cases[] = {{32767, 1, 1}, {32768, 1, 0}, {32768, 2, 1}, {70000, 2, 0}, {70000, 3, 1}};
    // 32768 bytes take two reads, 32767 + 1; 70000 take three, 32767 + 32767 + 4466. One read too
    // few must give 0 and not a short success.
    for (const Case& c : cases) {
        std::string buffer(c.size, '\0');
        int file = DosOpenFile("data");
        machine.faults.reads = c.readsAllowed;
        EXPECT_EQ(ReadBlock(file, buffer.data(), c.size), c.result) << c.size << " " << c.readsAllowed;
        machine.faults.reads = -1;
        DosCloseFile(file);
        // After a failure the buffer may hold the first pieces, so it is not compared.
        if (c.result) {
            EXPECT_EQ(buffer, data.substr(0, c.size));
        }
    }
}

TEST_F(CatalogueLoadTest, AllocBlockRefusesWhatParagraphsCannotHold) {
    void* largest = AllocBlock(0xFFFF * 16);
    EXPECT_NE(largest, nullptr);
    // One byte more needs 65536 paragraphs of 16 bytes, a count that would wrap to 0 in 16 bits.
    // The refusal must not count as a block in use.
    EXPECT_EQ(AllocBlock(0xFFFF * 16 + 1), nullptr);
    EXPECT_EQ(machine.blocksInUse, 1);
    EXPECT_EQ(FreeBlock(largest), 0);
    EXPECT_EQ(machine.blocksInUse, 0);
}

}  // namespace
