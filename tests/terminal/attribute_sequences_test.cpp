// Attribute changes merged and redundant resets dropped, and nothing else
// touched.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/attribute_sequences.h"

namespace {

struct Shortened {
    const char* frame;
    bool charsetKnown;
    const char* expected;
};

TEST(ShortenAttributeChanges, MergesAndDrops) {
    const std::string sgr0 = "\x1b(B\x1b[m", op = "\x1b[39;49m";
    const Shortened cases[] = {
        {"\x1b[38;5;227m\x1b[48;5;19m Title", false, "\x1b[38;5;227;48;5;19m Title"},
        {"\x1b[0;1m\x1b[33m\x1b[44mY\x1b[5mZ", false, "\x1b[0;1;33;44mY\x1b[5mZ"},
        {"x\x1b[39;49m\x1b(B\x1b[m", false, "x\x1b(B\x1b[m"},  // the colour reset before a full reset
        {"x\x1b[39;49m\x1b[39;49m\x1b(B\x1b[m", false, "x\x1b(B\x1b[m"},
        {"x\x1b[39;49m\x1b(B\x1b[m", true, "x\x1b[m"},  // the charset is ASCII already
        {"x\x1b[39;49mA", false, "x\x1b[39;49mA"},      // colours reset alone: kept
        {"\x1b[m\x1b[31m", false, "\x1b[m\x1b[31m"},    // an empty reset is not merged
        {"\x1b[31m\x1b[m", false, "\x1b[31m\x1b[m"},
        {"\x1b[1;21H\x1b[?25h\x1b[31m\x1b[5b", false, "\x1b[1;21H\x1b[?25h\x1b[31m\x1b[5b"},
        {"\x1b[31m\x0f\x1b[44m", false, "\x1b[31m\x0f\x1b[44m"},
        {"\x1b[31", false, "\x1b[31"},
        {"", false, ""},
    };
    for (const Shortened& c : cases) {
        std::string frame = c.frame;
        ShortenAttributeChanges(frame, sgr0, op, c.charsetKnown);
        EXPECT_EQ(frame, c.expected) << c.frame;
    }
}

TEST(ShortenAttributeChanges, ResetWithShiftIn) {
    const std::string sgr0 = "\x1b[m\x0f", op = "\x1b[39;49m";
    std::string frame = "x\x1b[39;49m\x1b[m\x0f";
    ShortenAttributeChanges(frame, sgr0, op, false);
    EXPECT_EQ(frame, "x\x1b[m\x0f");
    ShortenAttributeChanges(frame, sgr0, op, true);
    EXPECT_EQ(frame, "x\x1b[m");
}

TEST(ShortenAttributeChanges, KeepsResetsThatAreNotPlain) {
    // A reset that does more than SGR keeps the colour reset before it.
    std::string frame = "\x1b[39;49m\x1b[0;10m\x0f";
    ShortenAttributeChanges(frame, "\x1b[0;10m\x0f", "\x1b[39;49m", true);
    EXPECT_EQ(frame, "\x1b[39;49;0;10m\x0f");
}

}  // namespace
