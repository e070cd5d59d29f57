// The changed columns of each row, which the display walks: from the first
// changed cell to the last, a character or an attribute alike; every row
// whole until a frame counts as shown, and again after it is invalidated.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/damage.h"

namespace {

struct Change {
    int row, column;
    bool attribute;  // else the character
};

struct RowCase {
    const char* name;
    std::vector<Change> changes;
    int row;
    ColumnRange expected;
};

class FrameDiffRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(FrameDiffRows, SpanTheChangedCells) {
    uint8_t video[VideoMemoryBytes] = {};
    FrameDiff diff;
    ColumnRange whole = diff.Row(video, 3);
    EXPECT_EQ(whole.first, 0);
    EXPECT_EQ(whole.last, ScreenColumns - 1);
    diff.Shown(video);
    for (const Change& change : GetParam().changes)
        ++video[(change.row * ScreenColumns + change.column) * 2 + change.attribute];
    ColumnRange range = diff.Row(video, GetParam().row);
    EXPECT_EQ(range.Empty(), GetParam().expected.Empty());
    if (!range.Empty()) {
        EXPECT_EQ(range.first, GetParam().expected.first);
        EXPECT_EQ(range.last, GetParam().expected.last);
    }
    diff.Shown(video);
    EXPECT_TRUE(diff.Row(video, GetParam().row).Empty()) << "shown: nothing changed";
    diff.Invalidate();
    EXPECT_EQ(diff.Row(video, GetParam().row).last, ScreenColumns - 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameDiffRows,
                         ::testing::Values(RowCase{"Nothing", {}, 3, {}},
                                           RowCase{"OtherRowOnly", {{4, 10, false}}, 3, {}},
                                           RowCase{"FirstCell", {{3, 0, false}}, 3, {0, 0}},
                                           RowCase{"LastCellsAttribute", {{3, 79, true}}, 3, {79, 79}},
                                           RowCase{"TwoApart", {{3, 5, true}, {3, 60, false}}, 3, {5, 60}},
                                           RowCase{"LastRow", {{24, 40, false}, {24, 41, true}}, 24, {40, 41}}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
