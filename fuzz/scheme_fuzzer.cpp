// Fuzzes the scheme loader: any bytes as a scheme file, then everything the
// program does with a loaded scheme that reads through its group bases.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fuzz_scratch.h"
#include "platform/scripted_machine.h"
#include "scheme/colour_scheme.h"
#include "scheme/layout_block.h"

namespace {

volatile unsigned Sink;  // keeps the colour reads

// Flushing to disk adds nothing here and costs most of the run time.
struct FuzzMachine : InstalledScriptedMachine {
    int CommitFile(int) override { return 1; }
};


std::string ReadBack(const std::string& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[2048];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    MakeFuzzScratch("hkf-scheme-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzMachine machine;
    std::string input = WriteFuzzInput("in.hkf", data, size);
    std::string output = FuzzScratch() + "/out.hkf";

    ClearScheme();
    BuildDefaultLayout();
    SetBuiltInGroupBases();
    SchemeFileName = input;
    int loaded = LoadScheme();
    if (loaded != (size >= size_t(SchemeFileSize))) std::abort();

    unsigned sum = 0;
    for (int e = -1; e <= ElementCount; ++e)
        for (int k = 0; k < 12; ++k) sum += ElementColour(e, k);
    for (int e = 0; e < ElementCount; ++e)
        if (uint8_t* bytes = ElementBytes(e))
            for (int k = 0; k < ElementByteCount[e]; ++k) sum += bytes[k];

    // A full load saves back what it read, offsets apart.
    SchemeFileName = output;
    if (SaveScheme() != 1) std::abort();
    std::string saved = ReadBack(output);
    if (saved.size() != size_t(SchemeFileSize)) std::abort();
    if (loaded && std::memcmp(saved.data() + 8, data + 8, SchemeFileSize - 8)) std::abort();

    if (ElementInRange(9))
        for (int k = 0; k < 10; ++k) StatementColours[k] = ElementColour(9, k);
    LayoutColumnWidth = Scheme.LayoutBlock[197];
    RefreshLayoutColours();
    if (SaveScheme() != 1) std::abort();
    Sink = sum;
    return 0;
}
