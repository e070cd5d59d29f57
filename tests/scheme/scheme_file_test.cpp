/*
 * Checks how the colour scheme goes to disk and comes back, byte by byte, and what a save leaves
 * behind when one of its steps fails or the program is killed. Tests prepare a file in a scratch
 * directory, arm the machine's fault switches where a system call is to fail, and compare the file
 * with the scheme encoded from memory. LoadedSchemeFile carries what is known of the file from a
 * load or save into the next save; NewRun clears it. Saves that are to be held, killed or
 * signalled run in a forked child, whose changes to memory the parent does not see.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <set>

#include <cstring>
#include <filesystem>
#include <string>

#include "built_in_layout.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"
#include "support/scripted_test.h"

namespace {

// The group starts that SetBuiltInGroupBases must give, one per element, written out here so that
// a change in them shows. Elements 0, 6 and 11 have 0.
const uint16_t BuiltInBases[ElementCount] = {0,   4,   5,   10,  20,  30,  0,   50,  70,  90,  110, 0,   130,
                                             140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240, 250, 260};

// Low byte first. The casts to uint8_t matter where char is signed: the bytes FE 02 give 766, but
// a sign-extended FE would set the whole high byte.
uint16_t WordAt(const std::string& bytes, int at) { return uint16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8); }

// A file whose every byte differs from its neighbours, offsets included.
std::string PatternFile(int size, int seed = 0) {
    std::string bytes(size, '\0');
    // i * 7 repeats after 256 bytes; adding i >> 8 shifts each block of 256, so with seed 0 byte 0
    // is 0 and byte 256 is 1. A section read from the wrong place therefore shows. Another seed
    // gives other contents throughout.
    for (int i = 0; i < size; ++i) bytes[i] = char((i * 7 + seed + (i >> 8)) & 0xFF);
    return bytes;
}

// Starts with the built-in scheme in memory and a file name that no file has yet. Children stopped
// in the middle of a save are listed in held and killed by the destructor at the latest.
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
    // A later run of the editor: it knows nothing of the file's last state.
    static void NewRun() { LoadedSchemeFile = SchemeFileState{}; }
    bool NoTemporaryFiles() { return FilesHere() == std::set<std::string>{SchemeFileName}; }
    std::set<std::string> FilesHere() const {
        std::set<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(scratch)) names.insert(entry.path().filename());
        return names;
    }
    // Starts a save in a child process, held by the machine once its
    // temporary file is complete; returns the child.
    pid_t HeldSave() {
        // The pipe carries one byte from the child to the parent when the temporary file is
        // complete, so the parent goes on at a known point of the save.
        int ready[2];
        if (::pipe(ready) != 0) return -1;
        pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            // Set after the fork, so the parent's own machine does not hold its saves.
            machine.faults.holdReplacement = ready[1];
            SaveScheme();
            ::_exit(0);
        }
        ::close(ready[1]);
        // Listed before the read, so the destructor ends the child even if the byte does not come.
        if (child > 0) held.insert(child);
        char byte = 0;
        // The parent has closed its own writing end, so a child that ends without being held gives
        // an end of file, 0, and not an endless wait.
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the save was not held";
        ::close(ready[0]);
        return child;
    }
    // SIGKILL gives the save no chance to tidy up. The wait makes sure that the process is gone,
    // and its files closed, before the test looks at the directory.
    void Kill(pid_t child) {
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        held.erase(child);
    }
    ~SchemeFileTest() override {
        while (!held.empty()) Kill(*held.begin());
    }
    std::set<pid_t> held;  // saves still held
};

TEST_F(SchemeFileTest, SavedWithoutSchemeFile) {
    EXPECT_EQ(LoadScheme(), 0);
    ASSERT_EQ(SaveScheme(), 1);
    std::string file = ReadWholeFile("test.hkf");
    // 128 bytes of header, 638 of attribute table, 32 of settings, 16 of key line and 512 of
    // layout make 1326. The four header words are the starts of the last four sections: 128, 766,
    // 798 and 814.
    ASSERT_EQ(file.size(), 1326u);
    EXPECT_EQ(WordAt(file, 0), 128);
    EXPECT_EQ(WordAt(file, 2), 766);
    EXPECT_EQ(WordAt(file, 4), 798);
    EXPECT_EQ(WordAt(file, 6), 814);
    EXPECT_EQ(file.substr(8, 120), std::string(120, '\0'));
    for (int e = 0; e < ElementCount; ++e) EXPECT_EQ(WordAt(file, 128 + 2 * e), BuiltInBases[e]) << e;
    // The group bases are 64 words: 26 * 2 = 52 bytes in use and 38 * 2 = 76 zero. The 510
    // attribute bytes follow from 256.
    EXPECT_EQ(file.substr(128 + 52, 76), std::string(76, '\0'));  // entries 26..63
    EXPECT_EQ(file.substr(256, 510), std::string(510, '\0'));
    EXPECT_EQ(file.substr(766, 48), std::string(48, '\0'));  // settings and key line
    EXPECT_EQ(file.substr(814), std::string(reinterpret_cast<const char*>(BuiltInBlock), 512));
}

TEST_F(SchemeFileTest, LoadThenSaveKeepsEveryByteButTheOffsets) {
    std::string original = PatternFile(1326);
    WriteWholeFile("test.hkf", original);
    ASSERT_EQ(LoadScheme(), 1);
    // The pattern's offset words make no sense, the first being 1792 in a file of 1326 bytes, and
    // still each section loads from its usual place: loading does not follow them.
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
    // A short file still gives what it has: of 700 bytes all are loaded, the rest of the scheme
    // keeps its defaults and the result is 0. Of 1400 bytes the 74 past the scheme are ignored and
    // the result is 1.
    for (Case c : {Case{0, 0, 0}, Case{100, 0, 100}, Case{127, 0, 127}, Case{128, 0, 128}, Case{700, 0, 700},
                   Case{1325, 0, 1325}, Case{1326, 1, 1326}, Case{1400, 1, 1326}}) {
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
    // The sections after the failed one keep their defaults too, while the header that was read
    // stays loaded.
    EXPECT_EQ(Memory().substr(128), defaults.substr(128));
    EXPECT_EQ(Memory().substr(0, 128), PatternFile(1326).substr(0, 128));
}

TEST_F(SchemeFileTest, MissingFileChangesNothing) {
    std::string before = Memory();
    EXPECT_EQ(LoadScheme(), 0);
    EXPECT_EQ(Memory(), before);
}

// Only a scheme file that does not exist (or one shorter than a scheme)
// leaves the scheme as it was in silence. One that exists but cannot be
// opened or read is told with its cause, and the first save over it writes
// nothing; the second does. One that no save may write is simply refused.
TEST_F(SchemeFileTest, AFileThatCannotBeReadIsNotSavedOverAtTheFirstTry) {
    namespace fs = std::filesystem;
    const std::string theirs = PatternFile(1326, 11);
    struct Case {
        const char* name;
        const char* file;
        void (*prepare)(FaultSwitches&, const std::string& theirs);
        const char* cause;  // "" for none
        bool writable;      // a save may replace it
    } cases[] = {
        {"missing", "test.hkf", [](FaultSwitches&, const std::string&) {}, "", true},
        {"short", "test.hkf", [](FaultSwitches&, const std::string& t) { WriteWholeFile("test.hkf", t.substr(0, 9)); },
         "", true},
        {"cannot be opened", "test.hkf",
         [](FaultSwitches& f, const std::string& t) {
             WriteWholeFile("test.hkf", t);
             // The file is there and intact, but opening it fails with the chosen error, whose
             // text becomes the cause.
             f.opens = 0;
             f.error = EACCES;
         },
         "Permission denied", true},
        {"a read fails", "test.hkf",
         [](FaultSwitches& f, const std::string& t) {
             WriteWholeFile("test.hkf", t);
             // One read succeeds, so the header is in memory before the next one fails.
             f.reads = 1;
         },
         "Input/output error", true},
        {"a directory", "dir.hkf", [](FaultSwitches&, const std::string&) { fs::create_directory("dir.hkf"); },
         "Is a directory", false},
        {"a FIFO", "fifo.hkf", [](FaultSwitches&, const std::string&) { ::mkfifo("fifo.hkf", 0644); },
         "not a regular file (a FIFO)", false},
        {"a device", "/dev/null", [](FaultSwitches&, const std::string&) {}, "not a regular file (a character device)",
         false},
        {"a directory part is a file", "plain/test.hkf",
         [](FaultSwitches&, const std::string&) { WriteWholeFile("plain", "x"); }, "Not a directory", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"test.hkf", "dir.hkf", "fifo.hkf", "plain"}) fs::remove(name);
        ClearScheme();
        BuildDefaultLayout();
        SetBuiltInGroupBases();
        const std::string before = Memory();
        SchemeFileName = c.file;
        machine.faults = FaultSwitches{};
        c.prepare(machine.faults, theirs);
        const bool existed = FileExists(c.file);
        // Only a regular file is read here: a FIFO without a writer would block the test.
        const std::string onDisk = existed && fs::is_regular_file(c.file) ? ReadWholeFile(c.file) : "";
        EXPECT_EQ(LoadScheme(), 0);
        // The faults are cleared before the save, so a refusal comes from what the load
        // remembered.
        machine.faults = FaultSwitches{};
        EXPECT_EQ(LoadedSchemeFile.unreadCause, c.cause);
        // This check depends on the case names: "a read fails" and "short" do bring some bytes
        // into memory. A new case with "fails" in its name would be left out as well.
        if (std::string(c.name).find("fails") == std::string::npos && std::string(c.name) != "short") {
            EXPECT_EQ(Memory(), before) << "nothing was read";
        }
        if (!c.writable) {
            EXPECT_EQ(SaveScheme(), SchemeNotSaved);
            EXPECT_EQ(LoadedSchemeFile.unreadCause, c.cause) << "held for a save that could write";
            continue;
        }
        if (*c.cause) {
            // This refusal uses up the remembered cause, so the next try writes the file.
            EXPECT_EQ(SaveScheme(), SchemeNeverRead);
            EXPECT_EQ(ReadWholeFile(c.file), onDisk) << "written over at the first try";
            EXPECT_EQ(LoadedSchemeFile.unreadCause, "") << "the hold is taken as seen";
        }
        EXPECT_EQ(SaveScheme(), SchemeSaved);
        EXPECT_EQ(ReadWholeFile(c.file), Memory());
        EXPECT_EQ(SaveScheme(), SchemeSaved) << "its own save is no change";
    }
}

TEST_F(SchemeFileTest, FailedSaveLeavesOldFile) {
    std::string old = PatternFile(1326, 9);
    struct Fault {
        const char* name;
        void (*arm)(FaultSwitches&);
    };
    // The faults follow the steps of a save: the copy is created, written and flushed, then
    // renamed over the file. A short write must count as a failure just as a refused one does.
    const Fault faults[] = {
        {"creation", [](FaultSwitches& f) { f.creations = 0; }},
        {"write", [](FaultSwitches& f) { f.writes = 0; }},
        {"short write", [](FaultSwitches& f) { f.writes = 0, f.shortWrite = true; }},
        {"commit", [](FaultSwitches& f) { f.commits = 0; }},
        {"replacement", [](FaultSwitches& f) { f.replacements = 0; }},
    };
    for (const Fault& fault : faults) {
        // No load took place, so rewriting the file between the saves does not count as a change
        // on disk.
        WriteWholeFile("test.hkf", old);
        machine.faults = FaultSwitches{};
        fault.arm(machine.faults);
        EXPECT_EQ(SaveScheme(), 0) << fault.name;
        EXPECT_EQ(ReadWholeFile("test.hkf"), old) << fault.name;
        EXPECT_TRUE(NoTemporaryFiles()) << fault.name;
    }
    machine.faults = FaultSwitches{};
    EXPECT_EQ(SaveScheme(), 1);
    EXPECT_TRUE(NoTemporaryFiles());
}

TEST_F(SchemeFileTest, SaveKeepsPermissionBits) {
    WriteWholeFile("test.hkf", PatternFile(1326));
    ASSERT_EQ(::chmod("test.hkf", 0640), 0);
    ASSERT_EQ(SaveScheme(), 1);
    struct stat after {};
    ASSERT_EQ(::stat("test.hkf", &after), 0);
    // The save renames a new file over the old one, so the mode has to be carried over. 07777
    // masks out the file type, which st_mode also holds.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadWholeFile("test.hkf"), Memory());
}

TEST_F(SchemeFileTest, LeftoversOfKilledSavesGoButNotThoseOfRunningSaves) {
    // The temporary name is ".NAME.hkf-" and six characters; a long NAME is
    // cut, never inside a UTF-8 sequence, so that the whole stays within 255 bytes.
    std::string accents;
    // 125 two-byte letters and an x make 251 bytes. The dot, .hkf- and six characters take 12,
    // which leaves 243 of 255; a cut at 243 would split a letter, so 242 bytes are kept, or 121
    // letters.
    for (int i = 0; i < 125; ++i) accents += "\xC3\xA9";
    struct Case {
        std::string name;
        std::string kept;  // the part of the name that the temporary name keeps
    };
    for (const Case& c : {Case{"test.hkf", "test.hkf"}, Case{accents + "x", accents.substr(0, 242)}}) {
        SchemeFileName = c.name;
        const std::string old = PatternFile(1326, 5);
        WriteWholeFile(c.name, old);
        Kill(HeldSave());
        std::set<std::string> killed = FilesHere();
        killed.erase(c.name);
        ASSERT_EQ(killed.size(), 1u) << c.name.size();
        const std::string leftover = *killed.begin();
        EXPECT_EQ(leftover.substr(0, leftover.size() - 6), "." + c.kept + ".hkf-");
        EXPECT_LE(leftover.size(), 255u);
        // The child set the offsets in its own memory, not in the parent's, so the first 8 bytes
        // are left out.
        EXPECT_EQ(ReadWholeFile(leftover).substr(8), Memory().substr(8));  // the header's offsets are set on saving
        EXPECT_EQ(ReadWholeFile(c.name), old);

        // The next save takes the leftover away once the file holds what
        // it holds; a save still at work holds its file, and a save
        // meanwhile leaves that alone.
        pid_t running = HeldSave();
        std::set<std::string> during = FilesHere();
        during.erase(c.name);
        // Leftovers are removed after the replacement, which the held save has not reached, so the
        // old one is still there beside the new.
        ASSERT_EQ(during.erase(leftover), 1u) << "the file does not hold it yet";
        ASSERT_EQ(during.size(), 1u);
        EXPECT_EQ(SaveScheme(), 1);
        // This save has swept the killed child's file but kept the one in use. Once its owner is
        // killed too, that file is a leftover like the other.
        EXPECT_EQ(FilesHere(), (std::set<std::string>{c.name, *during.begin()}));
        EXPECT_EQ(ReadWholeFile(c.name), Memory());
        Kill(running);
        EXPECT_EQ(SaveScheme(), 1);
        EXPECT_TRUE(NoTemporaryFiles());
        std::filesystem::remove(c.name);
    }
}

TEST_F(SchemeFileTest, NamesUpToTheFileSystemLimitSave) {
    // The temporary name adds 12 bytes, so for all three sizes it would pass 255 and has to be
    // cut; 248 + 12 is already 260.
    for (size_t size : {248u, 251u, 255u}) {
        SchemeFileName = std::string(size - 4, 'n') + ".HKF";
        EXPECT_EQ(SaveScheme(), 1) << size;
        EXPECT_EQ(ReadWholeFile(SchemeFileName), Memory()) << size;
        EXPECT_TRUE(NoTemporaryFiles()) << size;
        std::filesystem::remove(SchemeFileName);
    }
}

TEST_F(SchemeFileTest, LinksAreFollowedToTheFile) {
    namespace fs = std::filesystem;
    fs::create_directory("dir");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
        const char* file;                                        // where the new contents land; null when refused
    };
    // A relative target counts from the directory of its link, so dir/inner pointing to real.hkf
    // means dir/real.hkf. A missing target is created; a loop, a directory and a path through a
    // file are refused.
    const Case cases[] = {
        {"chain", {{"test.hkf", "middle"}, {"middle", "dir/real.hkf"}}, "dir/real.hkf"},
        {"absolute", {{"test.hkf", scratch + "/dir/real.hkf"}}, "dir/real.hkf"},
        {"relative to the link", {{"test.hkf", "dir/inner"}, {"dir/inner", "real.hkf"}}, "dir/real.hkf"},
        {"dangling", {{"test.hkf", "dir/new.hkf"}}, "dir/new.hkf"},
        {"loop", {{"test.hkf", "middle"}, {"middle", "test.hkf"}}, nullptr},
        {"up and back down", {{"test.hkf", "dir/../dir//real.hkf"}}, "dir/real.hkf"},
        {"to a directory", {{"test.hkf", "/"}}, nullptr},
        {"through a file", {{"test.hkf", "dir/real.hkf/x.hkf"}}, nullptr},
    };
    for (const Case& c : cases) {
        for (const char* name : {"test.hkf", "middle", "dir/inner", "dir/new.hkf"}) fs::remove(name);
        WriteWholeFile("dir/real.hkf", "old");
        // create_symlink takes the target first and the new name second.
        for (const auto& link : c.links) fs::create_symlink(link.second, link.first);
        // Otherwise the save would compare this case's file with the state kept from the last one
        // and could refuse it.
        NewRun();
        EXPECT_EQ(SaveScheme(), c.file ? 1 : 0) << c.name;
        for (const auto& link : c.links) EXPECT_EQ(fs::read_symlink(link.first), link.second) << c.name;
        if (c.file) {
            EXPECT_EQ(ReadWholeFile(c.file), Memory()) << c.name;
        }
        if (!c.file || std::string(c.file) != "dir/real.hkf") {
            EXPECT_EQ(ReadWholeFile("dir/real.hkf"), "old") << c.name;
        }
        // The copy is made beside the real file, so dir is searched as well.
        for (auto& entry : fs::recursive_directory_iterator(scratch)) {
            std::string name = entry.path().filename();
            EXPECT_EQ(name.find(".hkf-"), std::string::npos) << c.name << ": " << name << " was left";
        }
    }
}

// A rename is on disk only once its directory is: every save by rename
// flushes the directory of the file it replaced, after the rename; a save
// in place renames nothing. A failed flush still leaves the file replaced,
// and the save says so.
TEST_F(SchemeFileTest, ARenameIsFlushedWithItsDirectory) {
    namespace fs = std::filesystem;
    fs::create_directory("dir");
    struct Case {
        const char* name;
        void (*prepare)();
        const char* flushed;  // whose directory; null for none
    } cases[] = {
        {"a new file", [] {}, "test.hkf"},
        {"a file", [] { WriteWholeFile("test.hkf", "old"); }, "test.hkf"},
        {"behind a link",
         [] {
             WriteWholeFile("dir/real.hkf", "old");
             fs::create_symlink("dir/real.hkf", "test.hkf");
         },
         "dir/real.hkf"},
        {"with two links",
         [] {
             // Two names for one file: a rename would part them, so this save writes in place and
             // has no directory to flush.
             WriteWholeFile("test.hkf", "old");
             fs::create_hard_link("test.hkf", "other.hkf");
         },
         nullptr},
    };
    for (bool flushFails : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (flushFails ? ", the flush fails" : ""));
            for (const char* name : {"test.hkf", "other.hkf", "dir/real.hkf"}) fs::remove(name);
            c.prepare();
            NewRun();
            machine.flushedDirectories.clear();
            machine.faults.directoryCommits = flushFails ? 0 : -1;
            EXPECT_EQ(SaveScheme(), SchemeSaved);
            EXPECT_EQ(ReadWholeFile("test.hkf"), Memory());
            if (!c.flushed) {
                EXPECT_TRUE(machine.flushedDirectories.empty());
                continue;
            }
            ASSERT_EQ(machine.flushedDirectories.size(), 1u);
            EXPECT_EQ(machine.flushedDirectories[0].file, c.flushed);
            // held is what the file contained at the moment of the flush; old contents there would
            // mean that the flush came too early.
            EXPECT_EQ(machine.flushedDirectories[0].held, Memory()) << "flushed before the rename";
            for (const auto& entry : fs::recursive_directory_iterator("."))
                EXPECT_EQ(entry.path().filename().string().find(".hkf-"), std::string::npos) << entry.path();
        }
}

TEST_F(SchemeFileTest, HardLinksAreRewrittenAfterACopyBeside) {
    const std::string old = PatternFile(1326, 2);
    WriteWholeFile("test.hkf", old);
    std::filesystem::create_hard_link("test.hkf", "other.hkf");
    // The copy is complete, the file itself fails to take the new contents.
    machine.faults.writes = 1;
    EXPECT_EQ(SaveScheme(), 0);
    std::set<std::string> files = FilesHere();
    // The two names and the copy, which has to stay because the file may be half written.
    ASSERT_EQ(files.size(), 3u);
    files.erase("test.hkf");
    files.erase("other.hkf");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(ReadWholeFile(*files.begin()), Memory()) << "the copy to recover from";

    machine.faults = FaultSwitches{};
    ASSERT_EQ(SaveScheme(), 1);
    EXPECT_EQ(ReadWholeFile("other.hkf"), Memory());
    EXPECT_EQ(std::filesystem::hard_link_count("test.hkf"), 2u);
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"test.hkf", "other.hkf"}));

    // A file that cannot be cut to its length is not taken as saved.
    WriteWholeFile("test.hkf", old);
    machine.faults = FaultSwitches{};
    machine.faults.cuts = 0;
    NewRun();
    EXPECT_EQ(SaveScheme(), 0);
    EXPECT_EQ(FilesHere().size(), 3u) << "the copy to recover from stays";
    machine.faults = FaultSwitches{};
    ASSERT_EQ(SaveScheme(), 1);
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"test.hkf", "other.hkf"}));

    // Failures before the file is touched keep it and leave no copy.
    for (auto fault : {&FaultSwitches::writes, &FaultSwitches::commits, &FaultSwitches::creations}) {
        WriteWholeFile("test.hkf", old);
        NewRun();
        machine.faults = FaultSwitches{};
        // fault is a pointer to a member, so one loop serves three counters. 0 stops the first
        // call of its kind, which belongs to the copy.
        machine.faults.*fault = 0;
        EXPECT_EQ(SaveScheme(), 0);
        EXPECT_EQ(ReadWholeFile("other.hkf"), old);
        EXPECT_EQ(FilesHere(), (std::set<std::string>{"test.hkf", "other.hkf"}));
    }
}

// What killed saves left beside the file goes only once the file holds all
// of it, whatever the file's link count: a copy to recover from stays.
TEST_F(SchemeFileTest, LeftoversStayUntilTheirFileHoldsThem) {
    const std::string whole = PatternFile(1326, 6), other = PatternFile(1326, 7);
    const std::string copy = ".test.hkf.hkf-AbC123";
    struct Case {
        const char* name;
        std::string file;      // what the file holds
        std::string leftover;  // what lies beside it
        // A leftover goes when the file begins with all of its bytes. So a 700-byte leftover goes
        // beside the whole file it came from, and an empty one goes too, but a whole leftover
        // stays beside a file cut to 700 bytes.
        bool kept;
    } cases[] = {
        {"emptied", "", whole, true},
        {"cut short", whole.substr(0, 700), whole, true},
        {"other contents", other, whole, true},
        {"a cut-short leftover of other contents", other, whole.substr(0, 700), true},
        {"the same", whole, whole, false},
        {"longer", whole + "x", whole, false},
        {"a cut-short leftover of the same", whole, whole.substr(0, 700), false},
        {"an empty leftover", other, "", false},
    };
    for (int links : {1, 2})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(links) + " links");
            std::filesystem::remove("other.hkf");
            WriteWholeFile("test.hkf", c.file);
            if (links == 2) std::filesystem::create_hard_link("test.hkf", "other.hkf");
            WriteWholeFile(copy, c.leftover);
            machine.RemoveLeftovers("test.hkf");
            EXPECT_EQ(FileExists(copy), c.kept);
            std::filesystem::remove(copy);
        }
}

// A whole copy beside a scheme cut short is named at start and survives the
// save, which makes the scheme whole again but holds other contents.
TEST_F(SchemeFileTest, TheSaveAfterARecoveryCopyKeepsIt) {
    const std::string whole = PatternFile(1326, 6);
    const std::string copy = ".test.hkf.hkf-AbC123";
    for (int links : {1, 2})
        for (size_t size : {0u, 600u}) {
            SCOPED_TRACE(std::to_string(size) + " bytes, " + std::to_string(links) + " links");
            std::filesystem::remove("other.hkf");
            WriteWholeFile("test.hkf", PatternFile(1326, 3).substr(0, size));
            if (links == 2) std::filesystem::create_hard_link("test.hkf", "other.hkf");
            WriteWholeFile(copy, whole);
            NewRun();
            EXPECT_EQ(LoadScheme(), 0);
            std::string found;
            EXPECT_EQ(FindSchemeRecoveryCopy(&found), 1);
            EXPECT_EQ(found, copy);
            // What is saved is the short file's bytes over what memory held before, not the
            // contents of the copy, so the copy is not yet held by the file and stays.
            EXPECT_EQ(SaveScheme(), SchemeSaved);
            EXPECT_EQ(ReadWholeFile("test.hkf"), Memory());
            EXPECT_EQ(ReadWholeFile(copy), whole);
            // The copy is still there, but beside a whole scheme it is not reported.
            EXPECT_EQ(FindSchemeRecoveryCopy(&found), 0) << "the scheme is whole";
            // A later save keeps it too.
            NewRun();
            EXPECT_EQ(SaveScheme(), SchemeSaved);
            EXPECT_EQ(ReadWholeFile(copy), whole);
            std::set<std::string> expected{"test.hkf", copy};
            if (links == 2) expected.insert("other.hkf");
            EXPECT_EQ(FilesHere(), expected);
        }
}

TEST_F(SchemeFileTest, AFileChangedSinceLoadedIsOverwrittenAtTheSecondTry) {
    namespace fs = std::filesystem;
    const std::string old = PatternFile(1326, 8), theirs = PatternFile(1326, 9);
    struct Case {
        const char* name;
        bool existsAtLoad;
        void (*change)(const std::string& theirs);
        bool existsAfter;
    } cases[] = {
        {"rewritten in place", true, [](const std::string& t) { WriteWholeFile("test.hkf", t); }, true},
        {"replaced", true,
         [](const std::string& t) {
             WriteWholeFile("new.hkf", t);
             fs::rename("new.hkf", "test.hkf");
         },
         true},
        {"cut short", true, [](const std::string& t) { WriteWholeFile("test.hkf", t.substr(0, 10)); }, true},
        {"only touched", true,
         [](const std::string&) {
             // Just the modification time changes, to 1000 seconds and 5 nanoseconds, and that too
             // counts as a change.
             struct timespec times[2] = {{0, UTIME_OMIT}, {1000, 5}};
             ::utimensat(AT_FDCWD, "test.hkf", times, 0);
         },
         true},
        {"removed", true, [](const std::string&) { fs::remove("test.hkf"); }, false},
        {"created", false, [](const std::string& t) { WriteWholeFile("test.hkf", t); }, true},
    };
    for (const Case& c : cases) {
        fs::remove("test.hkf");
        if (c.existsAtLoad) {
            WriteWholeFile("test.hkf", old);
            // Older than the change, which may come within the same clock tick.
            struct timespec times[2] = {{0, UTIME_OMIT}, {500, 0}};
            ::utimensat(AT_FDCWD, "test.hkf", times, 0);
        }
        LoadScheme();
        c.change(theirs);
        const std::string changed = c.existsAfter ? ReadWholeFile("test.hkf") : "";
        // The refusal writes nothing: a removed file is not made again and a changed one keeps its
        // new contents. It also takes note of the change, so the second save goes through.
        EXPECT_EQ(SaveScheme(), SchemeChangedOnDisk) << c.name;
        EXPECT_EQ(FileExists("test.hkf"), c.existsAfter) << c.name;
        if (c.existsAfter) {
            EXPECT_EQ(ReadWholeFile("test.hkf"), changed) << c.name;
        }
        EXPECT_EQ(SaveScheme(), SchemeSaved) << c.name;
        EXPECT_EQ(ReadWholeFile("test.hkf"), Memory()) << c.name;
        EXPECT_EQ(SaveScheme(), SchemeSaved) << c.name << ": its own save is no change";
        EXPECT_TRUE(NoTemporaryFiles()) << c.name;
    }
    // Unchanged since loading, missing or not: saved at once.
    for (bool exists : {true, false}) {
        fs::remove("test.hkf");
        if (exists) WriteWholeFile("test.hkf", old);
        LoadScheme();
        EXPECT_EQ(SaveScheme(), SchemeSaved) << exists;
    }
}

TEST_F(SchemeFileTest, SpecialFilesAreNeitherReadNorWritten) {
    namespace fs = std::filesystem;
    ASSERT_EQ(::mkfifo("fifo.hkf", 0644), 0);
    fs::create_directory("dir.hkf");
    const std::string before = Memory();
    ::alarm(10);  // a load that waits for a writer ends the test
    for (const char* name : {"fifo.hkf", "dir.hkf", "/dev/null"}) {
        SchemeFileName = name;
        EXPECT_EQ(LoadScheme(), 0) << name;  // at once: a FIFO without a writer does not block
        EXPECT_EQ(Memory(), before) << name;
    }
    for (const char* name : {"fifo.hkf", "dir.hkf", "/dev/null"}) {
        SchemeFileName = name;
        // A rename onto these names would put a plain file in place of the FIFO or the device, so
        // the save must refuse and leave no copy behind.
        EXPECT_EQ(SaveScheme(), 0) << name;
    }
    ::alarm(0);
    EXPECT_EQ(fs::status("fifo.hkf").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty("dir.hkf"));
    EXPECT_EQ(FilesHere(), (std::set<std::string>{"fifo.hkf", "dir.hkf"}));
}

TEST_F(SchemeFileTest, GroupBasesOutsideTheTableAreNotFollowed) {
    Scheme.AttributeTable.attributeBytes[509] = 0x1E;
    uint16_t* base = Scheme.AttributeTable.groupBase;
    struct Case {
        int element;
        uint16_t base;
        bool inRange;
    };
    // The highest base allowed is 510 less the bytes of the element: 509 for the one byte of
    // element 1, 506 for the four of element 0, 499 for the eleven of element 10. 0xFFFF would
    // pass if base and length were added in 16 bits.
    for (Case c : {Case{1, 509, true}, Case{1, 510, false}, Case{0, 506, true}, Case{0, 507, false},
                   Case{10, 499, true}, Case{10, 500, false}, Case{9, 0xFFFF, false}}) {
        SetBuiltInGroupBases();
        base[c.element] = c.base;
        EXPECT_EQ(ElementInRange(c.element), c.inRange) << c.element << " at " << c.base;
        EXPECT_EQ(ElementBytes(c.element) != nullptr, c.inRange);
        if (!c.inRange) {
            // Asking for a colour through such a base gives 0 and not a byte from beyond the
            // table.
            for (int k = 0; k < 12; ++k) EXPECT_EQ(ElementColour(c.element, k), 0);
        }
    }
    SetBuiltInGroupBases();
    base[1] = 509;
    EXPECT_EQ(ElementColour(1, 0), 0x1E);
    EXPECT_EQ(ElementColour(1, 1), 0);  // past the element's own byte
    // Elements 6 and 11 are refused with their built-in base of 0; 26 and -1 lie just outside the
    // element numbers 0 to 25.
    EXPECT_FALSE(ElementInRange(6));
    EXPECT_FALSE(ElementInRange(11));
    EXPECT_FALSE(ElementInRange(26));
    EXPECT_FALSE(ElementInRange(-1));
}

// Signals during saves, on the three kinds of scheme file a save meets.
class SaveSignalTest : public SchemeFileTest {
protected:
    // Plain and Linked files are replaced by a rename, the second in dir behind its link; a
    // HardLinked one is rewritten in place after a copy was made.
    enum Kind { Plain, Linked, HardLinked };

    SaveSignalTest() {
        // The saves run in children, so the parent sets the header offsets itself; without them
        // its Memory() would differ from the saved file in the first 8 bytes.
        Scheme.SchemeHeader = {128, 766, 798, 814, {}};
        std::filesystem::create_directory("dir");
    }

    // The file that the save writes, with the old contents.
    static void Prepare(Kind kind, const std::string& old) {
        namespace fs = std::filesystem;
        for (const char* name : {"test.hkf", "other.hkf", "dir/real.hkf"}) fs::remove(name);
        for (const auto& entry : fs::directory_iterator(".")) {
            std::string name = entry.path().filename();
            if (name.find(".hkf-") != std::string::npos) fs::remove(entry.path());
        }
        WriteWholeFile(kind == Linked ? "dir/real.hkf" : "test.hkf", old);
        if (kind == Linked) fs::create_symlink("dir/real.hkf", "test.hkf");
        if (kind == HardLinked) fs::create_hard_link("test.hkf", "other.hkf");
        // A forked child inherits the empty state, so its first save does not take the new file
        // for a changed one.
        NewRun();
    }

    // What is wrong with the file after the save ended, or "": the file
    // whole and one of the expected contents, a link still a link, the
    // hard links still one file.
    static std::string Check(Kind kind, const std::set<std::string>& expected) {
        namespace fs = std::filesystem;
        if (kind == Linked && !fs::is_symlink("test.hkf")) return "the link was replaced";
        std::string bytes = ReadWholeFile("test.hkf");
        if (bytes.size() != 1326u) return "the file has " + std::to_string(bytes.size()) + " bytes";
        if (!expected.count(bytes)) return "the file holds other contents";
        if (kind == HardLinked) {
            struct stat one {
            }, other{};
            // Both names must lead to one inode with a link count of 2; a rename over one of them
            // would have split the pair.
            if (::stat("test.hkf", &one) != 0 || ::stat("other.hkf", &other) != 0 || one.st_ino != other.st_ino ||
                one.st_nlink != 2)
                return "the hard links are no longer one file";
        }
        return "";
    }

    // The temporary files and recovery copies beside the file.
    static int TempFiles() {
        int count = 0;
        // Each name with .hkf- in it adds 1. The search goes into dir, where a Linked file's copy
        // is made.
        for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
            count += entry.path().filename().string().find(".hkf-") != std::string::npos;
        return count;
    }

    // Runs body in a child process with signal in its default action;
    // returns the child's wait status.
    template <typename Body>
    static int InChild(int signal, Body body) {
        pid_t child = ::fork();
        if (child == 0) {
            // An ignored signal stays ignored across a fork and would not end the child.
            std::signal(signal, SIG_DFL);
            body();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }
};

TEST_F(SaveSignalTest, SignalsAtEachStepWaitUntilTheFileIsWhole) {
    const std::string old = PatternFile(1326, 4);
    const std::string saved = Memory();
    struct Step {
        FileStep at;
        // Counts the calls of that kind: write 1 fills the copy, write 2 the file itself, which a
        // save by rename does not reach.
        int call;
        const char* name;
        bool inPlaceOnly;  // the step comes only in a rewrite in place
    } steps[] = {{FileStep::Create, 1, "creating the copy", false}, {FileStep::Write, 1, "writing the copy", false},
                 {FileStep::Commit, 1, "flushing the copy", false}, {FileStep::Write, 2, "writing the file", true},
                 {FileStep::Cut, 1, "cutting the file", true},      {FileStep::Commit, 2, "flushing the file", true}};
    for (Kind kind : {Plain, Linked, HardLinked})
        for (int signal : {SIGTERM, SIGHUP})
            for (const Step& step : steps) {
                SCOPED_TRACE(std::string(strsignal(signal)) + " at " + step.name + ", kind " + std::to_string(kind));
                Prepare(kind, old);
                machine.faults = FaultSwitches{};
                machine.faults.signal = signal;
                machine.faults.signalAt = step.at;
                machine.faults.signalCall = step.call;
                int status = InChild(signal, [] { ::_exit(SaveScheme() == SchemeSaved ? 0 : 1); });
                if (kind == HardLinked || !step.inPlaceOnly) {
                    // The save went on to its end, then the signal ended the program.
                    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
                } else {
                    // A save by rename has no such step, so the signal is not raised and the child
                    // ends normally.
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                }
                // The new contents alone are accepted here, so the signal may not cut the save
                // short at any of the steps.
                EXPECT_EQ(Check(kind, {saved}), "");
                EXPECT_EQ(TempFiles(), 0) << "a copy was left beside";
            }
}

TEST_F(SaveSignalTest, SignalsAtRandomMomentsLeaveAWholeScheme) {
    // A child saves two contents in turn until the signal comes.
    Scheme.SettingsTable.firstNumber = 1;
    const std::string one = Memory();
    Scheme.SettingsTable.firstNumber = 2;
    const std::string two = Memory();
    // A fixed seed repeats the same delays, though where in a save they fall still depends on the
    // speed of the machine.
    std::mt19937 random(12);
    constexpr int Rounds = 100;
    for (Kind kind : {Plain, Linked, HardLinked})
        for (int signal : {SIGKILL, SIGTERM, SIGHUP}) {
            SCOPED_TRACE(std::string(strsignal(signal)) + ", kind " + std::to_string(kind));
            // Prepared once for 100 rounds: each round starts from the file, and after SIGKILL
            // from the copies, that the last one left.
            Prepare(kind, one);
            int bySignal = 0;
            for (int round = 0; round < Rounds; ++round) {
                int ready[2];
                ASSERT_EQ(::pipe(ready), 0);
                pid_t child = ::fork();
                if (child == 0) {
                    std::signal(signal, SIG_DFL);  // HUP may come ignored
                    (void)!::write(ready[1], "r", 1);
                    // The loop has no end but the signal. The number goes 2, 1, 2, so the first
                    // save already changes the file, which Prepare filled with the contents for 1.
                    for (int n = 0;; ++n) {
                        Scheme.SettingsTable.firstNumber = uint16_t(2 - n % 2);
                        SaveScheme();
                    }
                }
                // The byte says that the child is running; the wait after it is 200 to 3199
                // microseconds, so the signal falls at varied points of a save.
                char byte;
                (void)!::read(ready[0], &byte, 1);
                ::close(ready[0]);
                ::close(ready[1]);
                ::usleep(useconds_t(200 + random() % 3000));
                ::kill(child, signal);
                int status = 0;
                ::waitpid(child, &status, 0);
                bySignal += WIFSIGNALED(status) && WTERMSIG(status) == signal;
                // Either contents will do, as the signal may come before or after a replacement,
                // but no part or mixture of them.
                std::string wrong = Check(kind, {one, two});
                ASSERT_EQ(wrong, "") << "round " << round;
                // Only a kill may leave a file beside; the next save sweeps it.
                if (signal != SIGKILL) {
                    ASSERT_EQ(TempFiles(), 0) << "round " << round;
                }
            }
            // Every child must have died of the signal itself, which shows that a save does not
            // swallow it.
            EXPECT_EQ(bySignal, Rounds);
        }
}

}  // namespace
