// Attribute changes merged and nothing else touched; the plain reset found
// inside the terminal's full reset.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/attribute_sequences.h"

namespace {

TEST(ShortenAttributeChanges, MergesRunsAndTouchesNothingElse) {
    struct Case {
        const char* frame;
        const char* expected;
    } cases[] = {
        {"\x1b[38;5;227m\x1b[48;5;19m Title", "\x1b[38;5;227;48;5;19m Title"},
        {"\x1b[0;1m\x1b[33m\x1b[44mY\x1b[5mZ", "\x1b[0;1;33;44mY\x1b[5mZ"},
        {"x\x1b[39;49mA", "x\x1b[39;49mA"},
        {"\x1b[m\x1b[31m", "\x1b[m\x1b[31m"},  // an empty reset is not merged
        {"\x1b[31m\x1b[m", "\x1b[31m\x1b[m"},
        {"\x1b[1;21H\x1b[?25h\x1b[31m\x1b[5b", "\x1b[1;21H\x1b[?25h\x1b[31m\x1b[5b"},
        {"\x1b[31m\x0f\x1b[44m", "\x1b[31m\x0f\x1b[44m"},
        {"\x1b[31", "\x1b[31"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string frame = c.frame;
        ShortenAttributeChanges(frame);
        EXPECT_EQ(frame, c.expected) << c.frame;
    }
}

TEST(PlainPart, TheResetWithoutItsChoiceOfCharacterSet) {
    struct Case {
        const char* sgr0;
        const char* plain;
    } cases[] = {
        {"\x1b(B\x1b[m", "\x1b[m"},
        {"\x1b[0m\x0f", "\x1b[0m"},
        {"\x1b[m", "\x1b[m"},
        {"\x1b[0;10m\x0f", ""},  // a reset that does more
        {"\x1b[m\x1b(0", ""},
        {"\x1b(B", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlainPart(c.sgr0), c.plain) << testing::PrintToString(c.sgr0);
}

}  // namespace
