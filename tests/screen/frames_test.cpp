#include "screen/frames.h"

#include "screen/writers.h"
#include "screen_test.h"

namespace {

class Frames : public ScreenTest {
protected:
    // Cells other than those listed as changed keep the pattern.
    int ChangedCells() const {
        int changed = 0;
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c)
                if (CharAt(c, r) != 0x30 + c || AttrAt(c, r) != r) ++changed;
        return changed;
    }
};

struct StyleCase {
    int style;
    uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
};

TEST_F(Frames, EveryStyleDrawsItsCharacterSet) {
    const StyleCase cases[] = {
        {1, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA},
        {2, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},
        {3, 0xDE, 0xDD, 0xDE, 0xDD, 0xDF, 0xDC, 0xDE, 0xDD},
        {0, 0xDE, 0xDD, 0xDE, 0xDD, 0xDF, 0xDC, 0xDE, 0xDD},
    };
    for (const StyleCase& s : cases) {
        FillPattern(Pattern::Grid);
        CurrentAttribute = 0x3E;
        DrawFrame(4, 6, 5, 25, s.style);
        SCOPED_TRACE(s.style);
        EXPECT_EQ(CharAt(4, 6), s.topLeft);
        EXPECT_EQ(CharAt(29, 6), s.topRight);
        EXPECT_EQ(CharAt(4, 11), s.bottomLeft);
        EXPECT_EQ(CharAt(29, 11), s.bottomRight);
        for (int c = 5; c <= 28; ++c) {
            EXPECT_EQ(CharAt(c, 6), s.top);
            EXPECT_EQ(CharAt(c, 11), s.bottom);
        }
        for (int r = 7; r <= 10; ++r) {
            EXPECT_EQ(CharAt(4, r), s.left);
            EXPECT_EQ(CharAt(29, r), s.right);
            EXPECT_EQ(CharAt(5, r), 0x30 + 5);  // the inside is not touched
            EXPECT_EQ(AttrAt(28, r), r);
        }
        EXPECT_EQ(AttrAt(17, 11), 0x3E);
        EXPECT_EQ(ChangedCells(), 2 * 26 + 2 * 4);
        EXPECT_EQ(WritePosition, CellAddress(30, 11));
    }
}

TEST_F(Frames, NarrowAndFlatFrames) {
    FillPattern(Pattern::Grid);
    DrawFrame(10, 3, 3, 0, 2);
    EXPECT_EQ(CharAt(10, 3), 0xBF);  // top-right over top-left
    EXPECT_EQ(CharAt(10, 4), 0xB3);
    EXPECT_EQ(CharAt(10, 6), 0xD9);
    EXPECT_EQ(ChangedCells(), 4);

    FillPattern(Pattern::Grid);
    DrawFrame(10, 3, 1, 4, 1);
    EXPECT_EQ(TextAt(10, 3, 5), "\xC9\xCD\xCD\xCD\xBB");
    EXPECT_EQ(TextAt(10, 4, 5), "\xC8\xCD\xCD\xCD\xBC");
    EXPECT_EQ(ChangedCells(), 10);
}

TEST_F(Frames, FrameOnTheBottomLineTakesItsColour) {
    CurrentAttribute = 0x1E;
    BottomLineColour = 0x4F;
    DrawFrame(1, 23, 2, 3, 2);
    EXPECT_EQ(AttrAt(1, 23), 0x1E);
    EXPECT_EQ(AttrAt(1, 25), 0x4F);
    EXPECT_EQ(AttrAt(3, 25), 0x4F);
}

TEST_F(Frames, LineAcrossAFrameJoinsItsEdges) {
    DrawFrame(4, 6, 5, 25, 2);
    DrawHorizontalLine(8, 4, 29, SingleLine);
    EXPECT_EQ(CharAt(4, 8), 0xC3);
    for (int c = 5; c <= 28; ++c) EXPECT_EQ(CharAt(c, 8), 0xC4);
    EXPECT_EQ(CharAt(29, 8), 0xB4);

    DrawVerticalLine(15, 6, 11, DoubleLine);
    EXPECT_EQ(CharAt(15, 6), 0xD2);
    EXPECT_EQ(CharAt(15, 7), 0xBA);
    EXPECT_EQ(CharAt(15, 8), 0xD7);
    EXPECT_EQ(CharAt(15, 11), 0xD0);
}

struct JunctionCase {
    bool vertical;
    int kind;
    uint8_t under;  // what every cell of the line holds before
    uint8_t first, inner, last;
};

TEST_F(Frames, JunctionTables) {
    const uint8_t other = 0xDA;  // a corner counts as nothing of interest
    const JunctionCase cases[] = {
        {true, 0, other, 0xB3, 0xB3, 0xB3},  {true, 1, other, 0xBA, 0xBA, 0xBA},  {true, 0, 0xC4, 0xC2, 0xC5, 0xC1},
        {true, 1, 0xC4, 0xD2, 0xD7, 0xD0},   {true, 0, 0xCD, 0xD1, 0xD8, 0xCF},   {true, 1, 0xCD, 0xCB, 0xCE, 0xCA},
        {false, 0, other, 0xC4, 0xC4, 0xC4}, {false, 1, other, 0xCD, 0xCD, 0xCD}, {false, 0, 0xB3, 0xC3, 0xC5, 0xB4},
        {false, 1, 0xB3, 0xC6, 0xD8, 0xB5},  {false, 0, 0xBA, 0xC7, 0xD7, 0xB6},  {false, 1, 0xBA, 0xCC, 0xCE, 0xB9},
    };
    for (const JunctionCase& j : cases) {
        SCOPED_TRACE(testing::Message() << (j.vertical ? "vertical" : "horizontal") << " kind " << j.kind << " under "
                                        << int(j.under));
        for (int i = 0; i < 3; ++i) {
            int c = j.vertical ? 12 : 12 + i, r = j.vertical ? 5 + i : 5;
            StoreCell(CellAddress(c, r), j.under, 0x07);
        }
        CurrentAttribute = 0x2F;
        if (j.vertical) {
            DrawVerticalLine(12, 5, 7, j.kind);
            EXPECT_EQ(CharAt(12, 5), j.first);
            EXPECT_EQ(CharAt(12, 6), j.inner);
            EXPECT_EQ(CharAt(12, 7), j.last);
            EXPECT_EQ(AttrAt(12, 6), 0x2F);
        } else {
            DrawHorizontalLine(5, 12, 14, j.kind);
            EXPECT_EQ(CharAt(12, 5), j.first);
            EXPECT_EQ(CharAt(13, 5), j.inner);
            EXPECT_EQ(CharAt(14, 5), j.last);
            EXPECT_EQ(AttrAt(13, 5), 0x2F);
        }
    }
}

TEST_F(Frames, OneCellLineUsesTheLastCellRow) {
    StoreCell(CellAddress(3, 3), 0xC4, 0x07);
    DrawVerticalLine(3, 3, 3, SingleLine);
    EXPECT_EQ(CharAt(3, 3), 0xC1);
    StoreCell(CellAddress(3, 4), 0xBA, 0x07);
    DrawHorizontalLine(4, 3, 3, DoubleLine);
    EXPECT_EQ(CharAt(3, 4), 0xB9);
}

TEST_F(Frames, ReversedLineDrawsNothing) {
    FillPattern(Pattern::Grid);
    DrawVerticalLine(3, 9, 8, SingleLine);
    DrawHorizontalLine(3, 9, 8, DoubleLine);
    EXPECT_EQ(ChangedCells(), 0);
}

TEST_F(Frames, ShadowLiesRightOfAndBelowTheFrame) {
    FillPattern(Pattern::Grid);
    CurrentAttribute = 0x08;
    DrawShadow(4, 6, 5, 25);
    for (int r = 7; r <= 11; ++r) EXPECT_EQ(TextAt(30, r, 2), "\xB2\xB2") << r;
    for (int c = 6; c <= 31; ++c) {
        EXPECT_EQ(CharAt(c, 12), 0xB2) << c;
        EXPECT_EQ(AttrAt(c, 12), 0x08) << c;
    }
    EXPECT_EQ(ChangedCells(), 5 * 2 + 26);
}

}  // namespace
