// What a save may replace, for every program that saves: the editor (its
// save on the scripted machine, in a process of its own) and hkftool's two
// builds, on each kind of file that the output name can stand for. Rows
// marked as a user run under setpriv as an unprivileged user, since root
// may write any file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/scripted_test.h"

namespace {

namespace fs = std::filesystem;

constexpr int User = 65534;
const char* const SaveFailed = "Not saved; nothing on disk is lost: ";

enum class Kind { Regular, ReadOnlyFile, ReadOnlyDirectory, Link, HardLink, Fifo, Device, Directory };

struct Row {
    Kind kind;
    const char* name;
    bool asUser;
    const char* onDisk;                  // as Describe puts it
    const char* reason;                  // what hkftool says after "cannot write t.HKF: "; null when the save succeeds
    const char* editorReason = nullptr;  // what the editor says after SaveFailed, when it differs
};

const Row Rows[] = {
    {Kind::Regular, "regular file", false, "new contents, mode 640, owner 65534:65534", nullptr},
    {Kind::ReadOnlyFile, "read-only file, as a user", true, "old contents, mode 444, owner 65534:65534",
     "Permission denied"},
    {Kind::ReadOnlyDirectory, "file in a read-only directory, as a user", true,
     "old contents, mode 644, owner 65534:65534", "Permission denied"},
    {Kind::Link, "symbolic link", false, "link to real/r.HKF kept; there: new contents, mode 600, owner 0:0", nullptr},
    {Kind::HardLink, "hard link", false, "new contents, mode 644, owner 0:0, 2 links with real/other.HKF", nullptr},
    {Kind::Fifo, "FIFO", false, "FIFO", "not a regular file", "not a regular file (a FIFO)"},
    {Kind::Device, "device node", false, "character device 1,3", "not a regular file",
     "not a regular file (a character device)"},
    {Kind::Directory, "directory", false, "empty directory", "Is a directory"},
};

struct Writer {
    const char* name;
    std::string command;   // run in the work directory, writing t.HKF
    std::string failure;   // what it says when it may not save, before the reason
    std::string success;   // what it says when it saved
    std::string contents;  // what it saves
};

class SaveTargetTest : public ScriptedTest {
protected:
    SaveTargetTest() {
        fs::permissions(scratch, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory("inputs");
        fs::copy_file(BuildPath("palox.tex"), "inputs/palox.TEX");
        demo = ReadWholeFile(BuildPath("demo.hkf"));
        // The editor loads the old scheme and saves it with its section
        // offsets set: an old file without them differs from what it saves.
        oldBytes = demo;
        oldBytes[0] = oldBytes[1] = 0;
    }

    // The writers, each saving base.HKF.
    std::vector<Writer> Writers(const std::string& base = "t") const {
        const std::string tool = "'" + BuildPath("hkftool") + "' ";
        const std::string file = base + ".HKF";
        return {
            {"editor", "'" + BuildPath("hkf_save_probe") + "' '" + scratch + "/inputs/palox' " + base, "", "saved\n",
             demo},
            {"texts build", tool + "texts build '" + SourcePath("texts/palox.txt") + "' " + file,
             "hkftool texts build: cannot write " + file + ": ", "", ReadWholeFile(BuildPath("palox.tex"))},
            {"scheme build", tool + "scheme build '" + SourcePath("demo/demo.txt") + "' " + file,
             "hkftool scheme build: cannot write " + file + ": ", "", demo},
        };
    }

    void Prepare(Kind kind) {
        std::error_code ignored;
        fs::remove_all("work", ignored);
        fs::create_directory("work");
        const std::string old = oldBytes;
        switch (kind) {
        case Kind::Regular:
            WriteWholeFile("work/t.HKF", old);
            ASSERT_EQ(::chown("work/t.HKF", User, User), 0);
            ASSERT_EQ(::chmod("work/t.HKF", 0640), 0);
            break;
        case Kind::ReadOnlyFile:
        case Kind::ReadOnlyDirectory:
            WriteWholeFile("work/t.HKF", old);
            ASSERT_EQ(::chown("work/t.HKF", User, User), 0);
            ASSERT_EQ(::chmod("work/t.HKF", kind == Kind::ReadOnlyFile ? 0444 : 0644), 0);
            ASSERT_EQ(::chown("work", User, User), 0);
            ASSERT_EQ(::chmod("work", kind == Kind::ReadOnlyFile ? 0755 : 0555), 0);
            break;
        case Kind::Link:
            fs::create_directory("work/real");
            WriteWholeFile("work/real/r.HKF", old);
            ASSERT_EQ(::chmod("work/real/r.HKF", 0600), 0);
            fs::create_symlink("real/r.HKF", "work/t.HKF");
            break;
        case Kind::HardLink:
            fs::create_directory("work/real");
            WriteWholeFile("work/t.HKF", old);
            ASSERT_EQ(::chmod("work/t.HKF", 0644), 0);
            fs::create_hard_link("work/t.HKF", "work/real/other.HKF");
            break;
        case Kind::Fifo: ASSERT_EQ(::mkfifo("work/t.HKF", 0644), 0); break;
        case Kind::Device: ASSERT_EQ(::mknod("work/t.HKF", S_IFCHR | 0644, makedev(1, 3)), 0); break;
        case Kind::Directory: fs::create_directory("work/t.HKF"); break;
        }
    }

    // Runs the writer in the work directory, under a time limit; returns its
    // exit status and keeps what it said.
    int Run(const Writer& writer, bool asUser, std::string* said) {
        std::string command = "cd '" + scratch + "/work' && ";
        if (asUser) command += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        command += "timeout -s KILL 10 " + writer.command + " 2>&1";
        said->clear();
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) said->append(buffer, got);
        int status = ::pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Contents(const std::string& path, const Writer& writer) const {
        std::string bytes = ReadWholeFile(path);
        if (bytes == writer.contents) return "new contents";
        if (bytes == oldBytes) return "old contents";
        return "other contents (" + std::to_string(bytes.size()) + " bytes)";
    }

    std::string Regular(const std::string& path, const Writer& writer) const {
        struct stat st {};
        ::stat(path.c_str(), &st);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%o", unsigned(st.st_mode & 07777));
        return Contents(path, writer) + ", mode " + mode + ", owner " + std::to_string(st.st_uid) + ":" +
               std::to_string(st.st_gid);
    }

    // What lies at work/t.HKF after the save, and any file besides the ones
    // the row made.
    std::string Describe(const Writer& writer) const {
        const std::string target = "work/t.HKF";
        struct stat st {};
        ::lstat(target.c_str(), &st);
        std::string what;
        if (S_ISLNK(st.st_mode)) {
            what =
                "link to " + fs::read_symlink(target).string() + " kept; there: " + Regular("work/real/r.HKF", writer);
        } else if (S_ISREG(st.st_mode)) {
            what = Regular(target, writer);
            struct stat other {};
            if (st.st_nlink > 1 && ::stat("work/real/other.HKF", &other) == 0 && other.st_ino == st.st_ino)
                what += ", " + std::to_string(st.st_nlink) + " links with real/other.HKF";
        } else if (S_ISFIFO(st.st_mode)) {
            what = "FIFO";
        } else if (S_ISCHR(st.st_mode)) {
            what = "character device " + std::to_string(major(st.st_rdev)) + "," + std::to_string(minor(st.st_rdev));
        } else if (S_ISDIR(st.st_mode)) {
            what = fs::is_empty(target) ? "empty directory" : "directory with files";
        }
        for (const auto& entry : fs::recursive_directory_iterator("work")) {
            std::string name = entry.path().string();
            if (name != "work/t.HKF" && name != "work/real" && name != "work/real/r.HKF" &&
                name != "work/real/other.HKF")
                what += "; also " + name;
        }
        return what;
    }

    std::string demo, oldBytes;
};

TEST_F(SaveTargetTest, EveryWriterReplacesOnlyWhatItMay) {
    std::cout << "| save target | writer | exit | on disk afterwards | the user was told |\n|---|---|---|---|---|\n";
    for (const Row& row : ::Rows) {
        for (const Writer& writer : Writers()) {
            SCOPED_TRACE(std::string(row.name) + ", " + writer.name);
            Prepare(row.kind);
            std::string said;
            int status = Run(writer, row.asUser, &said);
            std::string told = row.reason ? writer.failure + row.reason + "\n" : writer.success;
            if (row.reason && writer.failure.empty())
                told = SaveFailed + std::string(row.editorReason ? row.editorReason : row.reason) + "\n";
            EXPECT_EQ(status, row.reason ? 1 : 0);
            EXPECT_EQ(said, told);
            std::string onDisk = Describe(writer);
            EXPECT_EQ(onDisk, row.onDisk);
            std::string shown = said.empty() ? "(nothing)" : said.substr(0, said.size() - 1);
            std::cout << "| " << row.name << " | " << writer.name << " | " << status << " | " << onDisk << " | "
                      << shown << " |\n";
        }
    }
}

// In a sticky directory that everyone may write, a link is followed only
// when it belongs to the user saving (root here) or to the directory's
// owner; another user's link to root's file is refused by every writer,
// whether it is the name saved, a directory part of it, or a directory
// part of what another link points to.
TEST_F(SaveTargetTest, LinksInAStickySharedDirectoryAreFollowedOnlyForTheirOwners) {
    enum Where { LastName, DirectoryPart, ThroughALink };
    struct Case {
        const char* name;
        mode_t directoryMode;
        uid_t directoryOwner, linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link", 01777, 0, User, false},
        {"the user's own link", 01777, 0, 0, true},
        {"the directory owner's link", 01777, User, User, true},
        {"another user's link, not sticky", 0777, 0, User, true},
    };
    for (Where where : {LastName, DirectoryPart, ThroughALink})
        for (const Case& c : cases) {
            const std::string planted = where == LastName ? "work/t.HKF" : "work/d";
            const std::string file = where == LastName ? "root.HKF" : "rootdir/t.HKF";
            for (const Writer& writer : Writers(where == DirectoryPart ? "d/t" : "t")) {
                SCOPED_TRACE(std::string(c.name) + ", " + writer.name + ", " +
                             (where == LastName        ? "the name"
                              : where == DirectoryPart ? "a directory"
                                                       : "a link's"));
                Prepare(Kind::Regular);
                fs::remove_all("rootdir");
                fs::create_directory("rootdir");
                WriteWholeFile(file, oldBytes);
                ASSERT_EQ(::chmod("work", c.directoryMode), 0);
                ASSERT_EQ(::chown("work", c.directoryOwner, c.directoryOwner), 0);
                fs::remove("work/t.HKF");
                fs::create_symlink(scratch + (where == LastName ? "/root.HKF" : "/rootdir"), planted);
                ASSERT_EQ(::lchown(planted.c_str(), c.linkOwner, c.linkOwner), 0);
                if (where == ThroughALink) fs::create_symlink("d/t.HKF", "work/t.HKF");  // root's own
                std::string said;
                int status = Run(writer, false, &said);
                if (c.followed) {
                    EXPECT_EQ(status, 0) << said;
                    EXPECT_EQ(Contents(file, writer), "new contents");
                } else {
                    EXPECT_EQ(status, 1);
                    EXPECT_EQ(said, (writer.failure.empty() ? SaveFailed : writer.failure) +
                                        std::string("Permission denied\n"));
                    EXPECT_EQ(Contents(file, writer), "old contents");
                }
                EXPECT_TRUE(fs::is_symlink(planted));
                EXPECT_EQ(std::distance(fs::directory_iterator("work"), fs::directory_iterator()),
                          where == ThroughALink ? 2 : 1)
                    << "files left";
                EXPECT_EQ(std::distance(fs::directory_iterator("rootdir"), fs::directory_iterator()),
                          where == LastName ? 0 : 1)
                    << "files left";
            }
        }
}

}  // namespace
