#include "platform/terminal/narrow_glyphs.h"

#include "platform/code_page_437.h"

namespace {

// One character per byte; '_' keeps the byte's own glyph.
constexpr char StandIns[] =
    "___*_***_o_***__"   // 00..0F
    "__|_PS__^v><L-^v"   // 10..1F
    "________________"   // 20..2F
    "________________"   // 30..3F
    "________________"   // 40..4F
    "________________"   // 50..5F
    "________________"   // 60..6F
    "________________"   // 70..7F
    "_ue__a__e_e__i__"   // 80..8F
    "_aA__o_u________"   // 90..9F
    "aiou__ao?__%%!__"   // A0..AF
    "###|++++++|+++++"   // B0..BF
    "++++-++++++++-++"   // C0..CF
    "+++++++++++#####"   // D0..DF
    "asGpSs_tFOOd8fen"   // E0..EF
    "=+><__/~o_.vn2#_";  // F0..FF
static_assert(sizeof StandIns == 257);

}  // namespace

char32_t NarrowGlyph(uint8_t byte) {
    char standIn = StandIns[byte];
    return standIn == '_' ? Cp437ToUnicode(byte) : char32_t(standIn);
}
