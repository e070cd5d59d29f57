#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "built_in_layout.h"
#include "support/scripted_test.h"

namespace {

const uint16_t BuiltInBases[ElementCount] = {0,   4,   5,   10,  20,  30,  0,   50,  70,
                                             90,  110, 0,   130, 140, 150, 160, 170, 180,
                                             190, 200, 210, 220, 230, 240, 250, 260};

uint16_t WordAt(const std::string& bytes, int at) {
    return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
}

// A file whose every byte differs from its neighbours, offsets included.
std::string PatternFile(int size, int seed = 0) {
    std::string bytes(size, '\0');
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + seed + (i >> 8)) & 0xFF);
    return bytes;
}

class SchemeFileTest : public ScriptedTest {
protected:
    SchemeFileTest() {
        SchemeFileName = "test.hkf";
        ClearScheme();
        BuildDefaultLayout();
        SetBuiltInGroupBases();
    }
    std::string Memory() {
        std::string bytes(SchemeFileSize, '\0');
        EncodeScheme(reinterpret_cast<uint8_t*>(bytes.data()));
        return bytes;
    }
    bool NoTemporaryFiles() {
        for (auto& entry : std::filesystem::directory_iterator(scratch))
            if (entry.path().filename() != "test.hkf") return false;
        return true;
    }
};

TEST_F(SchemeFileTest, SavedWithoutSchemeFile) {
    EXPECT_EQ(LoadScheme(), 0);
    ASSERT_EQ(SaveScheme(), 1);
    std::string file = ReadWholeFile("test.hkf");
    ASSERT_EQ(file.size(), 1326u);
    EXPECT_EQ(WordAt(file, 0), 128);
    EXPECT_EQ(WordAt(file, 2), 766);
    EXPECT_EQ(WordAt(file, 4), 798);
    EXPECT_EQ(WordAt(file, 6), 814);
    EXPECT_EQ(file.substr(8, 120), std::string(120, '\0'));
    for (int e = 0; e < ElementCount; ++e) EXPECT_EQ(WordAt(file, 128 + 2 * e), BuiltInBases[e]) << e;
    EXPECT_EQ(file.substr(128 + 52, 76), std::string(76, '\0'));   // entries 26..63
    EXPECT_EQ(file.substr(256, 510), std::string(510, '\0'));
    EXPECT_EQ(file.substr(766, 48), std::string(48, '\0'));        // settings and key line
    EXPECT_EQ(file.substr(814), std::string(reinterpret_cast<const char*>(BuiltInBlock), 512));
}

TEST_F(SchemeFileTest, LoadThenSaveKeepsEveryByteButTheOffsets) {
    std::string original = PatternFile(1326);
    WriteWholeFile("test.hkf", original);
    ASSERT_EQ(LoadScheme(), 1);
    EXPECT_EQ(Memory(), original);
    EXPECT_EQ(Scheme.AttributeTable.groupBase[1], WordAt(original, 130));
    ASSERT_EQ(SaveScheme(), 1);
    std::string saved = ReadWholeFile("test.hkf");
    ASSERT_EQ(saved.size(), 1326u);
    EXPECT_EQ(WordAt(saved, 0), 128);
    EXPECT_EQ(WordAt(saved, 6), 814);
    EXPECT_EQ(saved.substr(8), original.substr(8));
}

TEST_F(SchemeFileTest, PartialAndLongLoads) {
    std::string defaults = Memory();
    std::string pattern = PatternFile(1400, 3);
    struct Case {
        int size;
        int result;
        int loaded;  // bytes of the file that end up in memory
    };
    for (Case c : {Case{0, 0, 0}, Case{100, 0, 100}, Case{127, 0, 127}, Case{128, 0, 128},
                   Case{700, 0, 700}, Case{1325, 0, 1325}, Case{1326, 1, 1326}, Case{1400, 1, 1326}}) {
        ClearScheme();
        BuildDefaultLayout();
        SetBuiltInGroupBases();
        WriteWholeFile("test.hkf", pattern.substr(0, c.size));
        EXPECT_EQ(LoadScheme(), c.result) << c.size;
        std::string expected = pattern.substr(0, c.loaded) + defaults.substr(c.loaded);
        EXPECT_EQ(Memory(), expected) << c.size;
    }
}

TEST_F(SchemeFileTest, ReadFailureKeepsTheSection) {
    std::string defaults = Memory();
    WriteWholeFile("test.hkf", PatternFile(1326));
    machine.faults.reads = 1;  // header read, attribute table fails
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(Memory().substr(128), defaults.substr(128));
    EXPECT_EQ(Memory().substr(0, 128), PatternFile(1326).substr(0, 128));
}

TEST_F(SchemeFileTest, MissingFileChangesNothing) {
    std::string before = Memory();
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(Memory(), before);
}

TEST_F(SchemeFileTest, FailedSaveLeavesOldFile) {
    std::string old = PatternFile(1326, 9);
    struct Fault {
        const char* name;
        void (*arm)(ScriptedFaults&);
    };
    const Fault faults[] = {
        {"creation", [](ScriptedFaults& f) { f.creations = 0; }},
        {"write", [](ScriptedFaults& f) { f.writes = 0; }},
        {"short write", [](ScriptedFaults& f) { f.writes = 0, f.shortWrite = true; }},
        {"commit", [](ScriptedFaults& f) { f.commits = 0; }},
        {"replacement", [](ScriptedFaults& f) { f.replacements = 0; }},
    };
    for (const Fault& fault : faults) {
        WriteWholeFile("test.hkf", old);
        machine.faults = ScriptedFaults{};
        fault.arm(machine.faults);
        EXPECT_EQ(SaveScheme(), 0) << fault.name;
        EXPECT_EQ(ReadWholeFile("test.hkf"), old) << fault.name;
        EXPECT_TRUE(NoTemporaryFiles()) << fault.name;
    }
    machine.faults = ScriptedFaults{};
    EXPECT_EQ(SaveScheme(), 1);
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(SchemeFileTest, SaveKeepsPermissionBits) {
    WriteWholeFile("test.hkf", PatternFile(1326));
    ASSERT_EQ(::chmod("test.hkf", 0640), 0);
    ASSERT_EQ(SaveScheme(), 1);
    struct stat after {};
    ASSERT_EQ(::stat("test.hkf", &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile("test.hkf"), Memory());
}

TEST_F(SchemeFileTest, GroupBasesOutsideTheTableAreNotFollowed) {
    Scheme.AttributeTable.attributeBytes[509] = 0x1E;
    uint16_t* base = Scheme.AttributeTable.groupBase;
    struct Case {
        int element;
        uint16_t base;
        bool inRange;
    };
    for (Case c : {Case{1, 509, true}, Case{1, 510, false}, Case{0, 506, true}, Case{0, 507, false},
                   Case{10, 499, true}, Case{10, 500, false}, Case{9, 0xFFFF, false}}) {
        SetBuiltInGroupBases();
        base[c.element] = c.base;
        EXPECT_EQ(ElementInRange(c.element), c.inRange) << c.element << " at " << c.base;
        EXPECT_EQ(ElementBytes(c.element) != nullptr, c.inRange);
        if (!c.inRange) {
            for (int k = 0; k < 12; ++k) EXPECT_EQ(ElementColour(c.element, k), 0);
        }
    }
    SetBuiltInGroupBases();
    base[1] = 509;
    EXPECT_EQ(ElementColour(1, 0), 0x1E);
    EXPECT_EQ(ElementColour(1, 1), 0);  // past the element's own byte
    EXPECT_FALSE(ElementInRange(6));
    EXPECT_FALSE(ElementInRange(11));
    EXPECT_FALSE(ElementInRange(26));
    EXPECT_FALSE(ElementInRange(-1));
}

}  // namespace
