#include "show_run.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "catalogue/text_catalogue.h"
#include "frame/program_entry.h"
#include "host_files.h"
#include "platform/scripted_machine.h"
#include "platform/utf8_paths.h"

namespace {

namespace fs = std::filesystem;

// The editor forms NAME.TEX and NAME.HKF from its arguments.
const char BaseName[] = "show";

bool WriteCopy(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

// The scripted machine with a read-only disk: whatever the keys do, nothing
// is saved and the copy stays as it is. Each refused service fails with
// EROFS, the cause the bottom line gives, until a file is opened again.
class ReadOnlyMachine : public InstalledScriptedMachine {
public:
    int OpenFile(const char* name) override {
        refused = false;
        return InstalledScriptedMachine::OpenFile(name);
    }
    int CreateFile(const char*) override { return Refuse(-1); }
    int CreateNewFile(const char*) override { return Refuse(-1); }
    int CreateTempFile(const char*, std::string*) override { return Refuse(-1); }
    int OpenForRewrite(const char*) override { return Refuse(-1); }
    int ReplaceFile(int*, const char*, const char*, std::string*) override { return Refuse(0); }
    const char* FileErrorText() override {
        return refused ? std::strerror(EROFS) : InstalledScriptedMachine::FileErrorText();
    }

private:
    int Refuse(int result) {
        refused = true;
        errno = EROFS;
        return result;
    }
    bool refused = false;
};

// The editor's outcome: 1 waiting for input, 0 it ended.
int RunEditor() {
    char program[] = "hkfedit";
    char name[sizeof BaseName];
    std::memcpy(name, BaseName, sizeof BaseName);
    char* argv[] = {program, name, name, nullptr};
    try {
        RunProgram(3, argv);
    } catch (const ScriptedExit&) {
        return 0;
    } catch (const ScriptExhausted&) {
        return 1;
    }
    return 0;
}

// Why the editor ended: the catalogue's code in words, or that it left.
std::string EndedBecause(const ScriptedMachine& machine, const ShowInput& input) {
    const std::string& printed = machine.printed;
    if (printed.size() == 5 && printed[4] == '\n' && printed.find_first_not_of("0123456789") == 4) {
        int code = std::atoi(printed.c_str());
        return input.catalogueName + ": " + CatalogueErrorText(code) + " (code " + printed.substr(0, 4) + ")";
    }
    return "the editor ended on these keys: no screen to show";
}

}  // namespace

bool ShowScreen(const ShowInput& input, uint8_t* video, std::string* error) {
    fs::path scratch;
    if (!MakeScratchDirectory(&scratch, error)) return false;
    std::error_code failed;
    const fs::path previous = fs::current_path(failed);
    bool shown = false;
    if (!WriteCopy(scratch / (std::string(BaseName) + ".TEX"), input.catalogue) ||
        !WriteCopy(scratch / (std::string(BaseName) + ".HKF"), input.scheme)) {
        *error = "cannot copy the files into " + Utf8FromPath(scratch);
    } else if (fs::current_path(scratch, failed), failed) {
        *error = "cannot enter " + Utf8FromPath(scratch) + ": " + failed.message();
    } else {
        ReadOnlyMachine machine;
        machine.Keys(input.keys);
        shown = RunEditor() == 1;
        if (shown)
            std::memcpy(video, machine.video, sizeof machine.video);
        else
            *error = EndedBecause(machine, input);
        fs::current_path(previous, failed);
    }
    fs::remove_all(scratch, failed);
    return shown;
}
