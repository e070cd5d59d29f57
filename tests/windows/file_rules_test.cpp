// The default file services on Windows: saving follows the same rules as
// on Linux in Windows terms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/atomic_write.h"
#include "platform/device_names.h"
#include "platform/dos.h"
#include "platform/scripted_machine.h"
#include "platform/windows/windows_include.h"
#include "scheme/colour_scheme.h"
#include "test_directory.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a scripted machine and an empty directory of its own, so Leftovers and the file
// counts see nothing but what that test wrote.
class FileRules : public ::testing::Test {
protected:
    void SetUp() override {
        UseMachine(&machine);
        dir = NewTestDirectory("windows");
    }
    void TearDown() override {
        std::error_code ignored;
        // Windows will not delete a file with the read-only attribute, which
        // ReadOnlyFileIsRefusedAndKept sets. Where the file does not exist, the error is dropped.
        fs::permissions(Path("scheme.hkf"), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
        // The machine is a member of the fixture, so its pointer is withdrawn before the fixture
        // is destroyed.
        UseMachine(nullptr);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static void Write(const std::string& path, const std::string& bytes) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the caller goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Save(const std::string& path, const std::string& bytes) {
        return WriteFileAtomically(path.c_str(), bytes.data(), uint32_t(bytes.size())) != 0;
    }
    // Counts files by the mark ".hkf-" within the name: "scheme.hkf" itself has no dash after its
    // ending and is not counted.
    int Leftovers() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".hkf-") != std::string::npos) ++count;
        return count;
    }

    ScriptedMachine machine;
    fs::path dir;
};

TEST_F(FileRules, SaveReplacesTheFileAndLeavesNothingBeside) {
    const std::string scheme = Path("scheme.hkf");
    ASSERT_TRUE(Save(scheme, "first"));
    EXPECT_EQ(Read(scheme), "first");
    // The first save had to create the file; this one finds it there and has to replace it.
    ASSERT_TRUE(Save(scheme, "second, longer"));
    EXPECT_EQ(Read(scheme), "second, longer");
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(FileRules, ReadOnlyFileIsRefusedAndKept) {
    const std::string scheme = Path("scheme.hkf");
    Write(scheme, "old");
    // Windows has one read-only attribute in place of three write bits, so all three are removed
    // together to set it.
    fs::permissions(scheme, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::string target;
    EXPECT_EQ(DosFindSaveTarget(scheme.c_str(), &target), SaveRefused);
    EXPECT_FALSE(Save(scheme, "new"));
    EXPECT_EQ(Read(scheme), "old");
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(FileRules, HardLinkedFileIsRewrittenInPlace) {
    const std::string scheme = Path("scheme.hkf"), twin = Path("twin.hkf");
    // Longer than what is saved over it: a rewrite that did not cut the file would leave "new
    // contents, long".
    Write(scheme, "old contents, long");
    // Both names now lead to the same data. Putting a new file in place of one name would leave
    // the other with the old contents.
    ASSERT_TRUE(CreateHardLinkW(fs::path(twin).c_str(), fs::path(scheme).c_str(), nullptr));
    std::string target;
    EXPECT_EQ(DosFindSaveTarget(scheme.c_str(), &target), SaveInPlace);
    ASSERT_TRUE(Save(scheme, "new"));
    EXPECT_EQ(Read(scheme), "new");
    EXPECT_EQ(Read(twin), "new");                                        // still one file
    EXPECT_EQ(DosFindSaveTarget(scheme.c_str(), &target), SaveInPlace);  // the link is kept
    EXPECT_EQ(Leftovers(), 0);
}

TEST_F(FileRules, DeviceNamesAreRefusedWithoutBeingOpened) {
    struct Case {
        const char* name;
        bool device;
    };
    // The rule the cases pin down: take the last path component up to its first dot, drop trailing
    // spaces, ignore case. So "PRN.x.y" is a device, while "NUL\demo" (last component "demo") and
    // ".nul" (nothing before the dot) are not. COM and LPT need exactly one digit, 1 to 9.
    const Case cases[] = {
        {"CON", true},
        {"nul", true},
        {"NUL.hkf", true},
        {"com1.txt", true},
        {"LPT1", true},
        {"lpt9.HKF", true},
        {"aux", true},
        {"PRN.x.y", true},
        {"CON .hkf", true},
        {"dir\\nul.hkf", true},
        {"c:/x/COM3", true},
        {"CONIN$", true},
        {"conout$", true},
        {"COM0", false},
        {"COM10", false},
        {"console", false},
        {"nul_", false},
        {"mycon.hkf", false},
        {"LPT", false},
        {"demo.hkf", false},
        {"NUL\\demo", false},
        {".nul", false},
        // Windows takes the superscript digits one to three for device numbers too.
        {"COM¹", true},
        {"com².hkf", true},
        {"LPT³", true},
        {"lpt¹.txt", true},
        {"COM⁴", false},
        {"COM¹¹", false},
        {"LPT¹0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsDeviceName(c.name), c.device) << c.name;
    std::string target;
    // Each name is tried inside the test directory and bare, since a directory in front does not
    // make a device name an ordinary file.
    for (const char* name : {"NUL", "nul.hkf", "COM1.HKF", "LPT1.hkf", "CON"}) {
        EXPECT_EQ(DosFindSaveTarget(Path(name).c_str(), &target), SaveRefused) << name;
        EXPECT_EQ(DosFindSaveTarget(name, &target), SaveRefused) << name;
        EXPECT_LT(machine.OpenFile(name), 0) << name;
        EXPECT_LT(machine.CreateFile(name), 0) << name;
    }
}

TEST_F(FileRules, DirectoryIsRefused) {
    const std::string folder = Path("folder.hkf");
    fs::create_directory(folder);
    std::string target;
    EXPECT_EQ(DosFindSaveTarget(folder.c_str(), &target), SaveRefused);
    EXPECT_EQ(DosFindSaveTarget((folder + "\\").c_str(), &target), SaveRefused);
    EXPECT_FALSE(Save(folder, "new"));
    EXPECT_LT(machine.OpenFile(folder.c_str()), 0);
    EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(FileRules, NamesAreCaseInsensitive) {
    Write(Path("DEMO.HKF"), "old");
    int handle = machine.OpenFile(Path("demo.hkf").c_str());
    EXPECT_GE(handle, 0);
    // Closed before the save, which would otherwise meet the test's own open handle on the file it
    // replaces.
    machine.CloseFile(handle);
    ASSERT_TRUE(Save(Path("demo.hkf"), "new"));
    EXPECT_EQ(Read(Path("DEMO.HKF")), "new");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(dir)) files += entry.is_regular_file() ? 1 : 0;
    // Were the two spellings different files, the save would have added a second one and the count
    // would be 2.
    EXPECT_EQ(files, 1);
}

}  // namespace
