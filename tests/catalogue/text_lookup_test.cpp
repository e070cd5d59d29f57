// Looking texts up: resident, on demand, substitutes, and the buffers'
// lifetimes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalogue/text_catalogue.h"
#include "catalogue/text_lookup.h"
#include "platform/dos.h"
#include "support/scripted_test.h"
#include "support/tex_builder.h"

namespace {

class TextLookupTest : public ScriptedTest {
protected:
    ~TextLookupTest() override { UnloadTextCatalogue(); }

    void Load(const std::string& bytes) {
        WriteWholeFile("cat.tex", bytes);
        CatalogueFileName = "cat.tex";
        ASSERT_EQ(LoadTextCatalogue(), 1);
    }

    void LoadSample() {
        Load(LongTex({{1, "One"}, {5, "Five"}, {9, "Nine"}},
                     {{3, "Three"}, {5, "Disk five"}, {7, "Seven"}, {300, "Three hundred"}}));
    }
};

TEST_F(TextLookupTest, FindsResidentAndOnDemandTexts) {
    LoadSample();
    struct Case {
        TextNumber number;
        const char* text;
    } cases[] = {{1, "One"}, {9, "Nine"}, {5, "Five"}, {3, "Three"},      {7, "Seven"},     {300, "Three hundred"},
                 {0, "~0"},  {4, "~4"},   {10, "~10"}, {65535, "~65535"}, {32768, "~32768"}};
    for (const Case& c : cases) EXPECT_STREQ(GetText(c.number), c.text) << c.number;

    const char* text = nullptr;
    EXPECT_EQ(FindText(4, &text), 0);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(SearchResidentIndex(9), 9u);  // rebased: "One\0Five\0" lies before it
    EXPECT_EQ(SearchResidentIndex(3), NotFound);
}

TEST_F(TextLookupTest, ResidentTextsNeedNoFile) {
    LoadSample();
    std::remove("cat.tex");
    EXPECT_STREQ(GetText(5), "Five");  // also in the disk index
    EXPECT_STREQ(GetText(1), "One");
    EXPECT_STREQ(GetText(3), "~3");
}

// The message that a save failed must not need the disk that may be failing.
TEST_F(TextLookupTest, TheBundledSaveFailureTextIsResident) {
    Load(ReadWholeFile(BuildPath("palox.tex")));
    std::remove("cat.tex");
    EXPECT_NE(SearchResidentIndex(207), NotFound);
    EXPECT_EQ(std::string(GetText(207)).rfind("Not saved; nothing on disk is lost", 0), 0u) << GetText(207);
}

TEST_F(TextLookupTest, SearchDiskIndexGivesAbsoluteOffsets) {
    std::string tex = LongTex({{1, "One"}}, {{3, "Three"}, {7, "Seven"}});
    Load(tex);
    int file = DosOpenFile("cat.tex");
    uint32_t offset = SearchDiskIndex(file, 7);
    EXPECT_EQ(tex.substr(offset, 5), "Seven");
    EXPECT_EQ(SearchDiskIndex(file, 1), NotFound);
    DosCloseFile(file);
}

TEST_F(TextLookupTest, BuffersLiveUntilTheirNextUse) {
    LoadSample();
    const char* first = GetText(3);
    const char* second = GetText(7);
    EXPECT_EQ(first, second);  // one disk text buffer
    EXPECT_STREQ(first, "Seven");

    const char* missing = GetText(100);
    EXPECT_STREQ(second, "Seven");
    EXPECT_EQ(GetText(200), missing);
    EXPECT_STREQ(missing, "~200");
    GetText(3);
    EXPECT_STREQ(missing, "~200");
    EXPECT_STREQ(second, "Three");
}

TEST_F(TextLookupTest, FailedDiskReadsKeepTheDiskText) {
    LoadSample();
    const char* text = GetText(7);
    // Text 3 takes two index probes and then the read of the text itself.
    for (int readsAllowed : {0, 1, 2}) {
        machine.faults.reads = readsAllowed;
        EXPECT_STREQ(GetText(3), "~3") << readsAllowed;
    }
    machine.faults.reads = -1;
    EXPECT_STREQ(text, "Seven");
    std::remove("cat.tex");
    EXPECT_STREQ(GetText(3), "~3");
    EXPECT_STREQ(text, "Seven");
}

TEST_F(TextLookupTest, ShortFormAndEmptyIndexes) {
    Load(ShortTex({{2, "Two"}, {4, "Four"}}));
    EXPECT_STREQ(GetText(4), "Four");
    EXPECT_STREQ(GetText(3), "~3");
    UnloadTextCatalogue();
    Load(LongTex({}, {{2, "Disk two"}}));  // I = 0: everything from the disk index
    EXPECT_STREQ(GetText(2), "Disk two");
    EXPECT_STREQ(GetText(1), "~1");
}

TEST_F(TextLookupTest, NumbersCompareSigned) {
    // Sorted as signed 16-bit numbers, 40000 (-25536) comes first.
    Load(ShortTex({{40000, "negative"}, {0, "zero"}, {32767, "top"}}));
    EXPECT_STREQ(GetText(40000), "negative");
    EXPECT_STREQ(GetText(0), "zero");
    EXPECT_STREQ(GetText(32767), "top");
}

TEST_F(TextLookupTest, HostileEntriesStayInsideTheirData) {
    std::string block = std::string("ok") + '\0';
    std::string index = IndexEntry(1, 8) + IndexEntry(2, 8 + 3) + IndexEntry(3, 4) + IndexEntry(4, 0xFFFFFFFF);
    Load(Le32(uint32_t(block.size())) + Le32(uint32_t(index.size())) + block + index);
    EXPECT_STREQ(GetText(1), "ok");
    EXPECT_STREQ(GetText(2), "~2");  // just past the block
    EXPECT_STREQ(GetText(3), "~3");  // before the block
    EXPECT_STREQ(GetText(4), "~4");
}

TEST_F(TextLookupTest, DiskTextsEndInsideTheirBuffer) {
    // Texts read on demand: one without a zero byte in its 150 bytes, one
    // near the end of the file, one at the very end without a zero byte
    // (trailing bytes after the disk index), one beyond the file.
    std::string area = std::string(200, 'L') + "ab" + '\0';
    uint32_t diskAt = 20 + uint32_t(area.size());
    std::string diskIndex =
        IndexEntry(1, 20) + IndexEntry(2, 220) + IndexEntry(3, diskAt + 24) + IndexEntry(4, 0x7FFFFFF0);
    Load(Le32(0xFFFFFFFF) + Le32(0) + Le32(uint32_t(area.size())) + Le32(0) + Le32(24) + area + diskIndex + "xyz");
    const char* text = GetText(1);
    EXPECT_EQ(std::string(text), std::string(149, 'L'));
    EXPECT_STREQ(GetText(3), "xyz");
    EXPECT_STREQ(GetText(2), "ab");
    EXPECT_EQ(text[40], 'L');  // 30 bytes arrived; older bytes stay beyond them
    EXPECT_STREQ(GetText(4), "~4");
    EXPECT_STREQ(text, "ab");
}

TEST(CharInTextTest, FindsOrGivesZero) {
    EXPECT_EQ(CharInText('Y', "YNyn"), 'Y');
    EXPECT_EQ(CharInText('n', "YNyn"), 'n');
    EXPECT_EQ(CharInText('x', "YNyn"), 0);
    EXPECT_EQ(CharInText(0, "YNyn"), 0);
    EXPECT_EQ(CharInText('a', ""), 0);
    EXPECT_EQ(CharInText(0xE9, "caf\xE9"), 0xE9);  // bytes above 127 are found too
}

}  // namespace
