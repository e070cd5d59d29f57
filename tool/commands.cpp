/*
 * Holds the table of hkftool's commands and the help texts printed for them. RunHkftool finds an
 * entry by the first argument, RunGroup by the second where the group has subcommands, and
 * RunCommand turns the entry into the rules for reading the remaining arguments before it calls
 * the entry's function. The table's order is also the order of the usage lines and of the choices
 * named in errors. An option is described in several places, so a change to one touches its entry,
 * the synopsis, the command's help and ToolHelp.
 */
#include "commands.h"

#include <cstring>

namespace {

// RunCommand puts the usage line in front, so the text starts with the description. Backslashes
// are doubled for the compiler: the source form shown to the user has a single one, as in \xHH.
// The limit of 20 reported lines is also stated in SchemeBuildHelp.
const char TextsBuildHelp[] =
    "Builds a text catalogue from its UTF-8 source. Each line of SRC is\n"
    "  NUMBER resident \"TEXT\"   or   NUMBER demand \"TEXT\"\n"
    "with NUMBER 0 to 32767; '#' starts a comment. In TEXT, \\\" is a quote,\n"
    "\\\\ a backslash and \\xHH the code page 437 byte HH. Texts kept on demand\n"
    "hold at most 149 bytes. --short writes the short form, which holds\n"
    "resident texts only. Every bad line of SRC is reported (up to 20).\n"
    "  -o OUT.tex    the catalogue to write, in place of the second operand\n";

// A status of 1 does not mean that nothing was written: by this text a dump with entries left out
// or turned into comments ends with it too.
const char TextsDumpHelp[] =
    "Writes every text of a catalogue to standard output (or -o OUT) in the source form\n"
    "that 'hkftool texts build' reads. Entries that point nowhere are left out;\n"
    "texts that a build would refuse (a number given twice or above 32767, a\n"
    "text kept on demand that is too long) are written as comments. Either is\n"
    "reported on standard error and makes the exit status 1.\n";

// Status 1 is an answer here (some text is too long), so errors need a status of their own. The
// command's entry therefore gives 2 for a usage that cannot be written.
const char TextsCheckHelp[] =
    "Lists every text of a catalogue that is longer than its place on the\n"
    "editor's screens (a text shown in several places has to fit each), with\n"
    "the room the place holds. 'hkftool texts build' warns about the same texts.\n"
    "Exit status: 0 every text fits, 1 some do not, 2 an error.\n";

// The size of 1326 bytes stands in ShowHelp as well, but the two commands are described
// differently for a short file: dump fills it up with zeros, show takes it as bad input.
const char SchemeDumpHelp[] =
    "Writes the scheme file FILE.hkf (1326 bytes) to standard output (or -o OUT) in\n"
    "text form: every byte, with the element colours named and, in comments, the\n"
    "names of elements and settings as the editor shows them, from the catalogue\n"
    "of --texts (default: the bundled one). 'hkftool scheme build' reads it back\n"
    "(comments are ignored). A shorter file is read as the editor reads it, the missing\n"
    "bytes as 0, and standard error says so. The text form is described in hkf(5).\n";

// The -o described at the end works through the last field of the command's entry: "scheme build
// SRC -o OUT.hkf" has one operand, and the option supplies the second.
const char SchemeBuildHelp[] =
    "Builds the scheme file OUT.hkf from the text form SRC (as 'hkftool scheme dump'\n"
    "writes it; see hkf(5)). Without a [header] section the header holds the section\n"
    "offsets 128, 766, 798 and 814, as the editor writes them; other bytes that SRC\n"
    "leaves out are 0. Every error of SRC is reported (up to 20), with its line.\n"
    "OUT.hkf is replaced only when the whole file has been written; '-' writes it\n"
    "to standard output.\n"
    "  -o OUT.hkf    the file to write, in place of the second operand\n";

// Keeping an existing file is the default, and --force is a switch: its rule in the table has a
// null value, so nothing follows it.
const char SchemeNewHelp[] =
    "Writes a scheme file to start from: the demo scheme's colours (blue windows,\n"
    "cyan bars, yellow accents), the usual settings and key line, and the built-in\n"
    "layout block. An existing FILE.hkf is kept unless --force is given; it is\n"
    "then replaced only once the whole new file has been written. '-' writes\n"
    "the scheme to standard output.\n";

// The single quotes in the examples are for the shell, because keys contain spaces and values
// characters such as * and <. The two forms of the first example are the same colour: in the byte
// 1e the high digit 1 is the blue background and the low digit e the yellow foreground. The stated
// order matters when keys are combined: with columnWidth=30 and 'table 2 slot 4=...' in one
// command, the record given by hand is applied last and is not overwritten by the recomputed ones.
const char SchemeSetHelp[] =
    "Changes values of FILE.hkf, each KEY=VALUE as a line of the text form that\n"
    "'hkftool scheme dump' writes, and saves it as the editor does: the file is\n"
    "replaced only once the whole new one has been written. For example\n"
    "  1.0=\"yellow on blue\"   an element colour (or a byte: 1.0=1e)\n"
    "  firstNumber=25         a setting\n"
    "  'characters 2=*'       a key line character ('characters=<>^v+-' all six)\n"
    "  'table 2 slot 4=...'   a layout record, '5=30' a group base\n"
    "  columnWidth=30         the layout column width (0 to 250), with the\n"
    "                         records that follow from it, as the statement-list\n"
    "                         screen rewrites them when it is left\n"
    "A name found in several sections takes the section first:\n"
    "'[settings] reserved 0=01'. Nothing is written when one of them is wrong.\n"
    "A byte list takes bytes in hexadecimal or text: a value of numbers is read\n"
    "as bytes ('characters 2=300' is refused), text of digits goes in quotes.\n"
    "A colour of element 9 (and columnWidth) rewrites the layout records as the\n"
    "statement-list screen does when it is left; layout keys come after that.\n"
    "With '-' for FILE.hkf the scheme is read from standard input and written\n"
    "to standard output.\n";

// Takes exactly one key, unlike set, and refers to that command's help for the way keys are
// written, so the rules for keys are kept in one text.
const char SchemeGetHelp[] =
    "Prints the value of one KEY of FILE.hkf as 'hkftool scheme dump' writes it\n"
    "(keys as for 'hkftool scheme set'; one byte of a list in hexadecimal).\n";

// The statuses follow the habit of diff and cmp: 1 reports a difference and 2 a failure, so a
// script can tell them apart. The passage about --color is repeated in SchemeCheckHelp.
const char SchemeDiffHelp[] =
    "Lists every difference between two scheme files, one line each, by section:\n"
    "element colours by element and byte as colour names, settings and key line\n"
    "values, layout block, group bases, header and reserved bytes. Elements and\n"
    "settings are named as the editor shows them, from the catalogue of --texts\n"
    "(default: the bundled one). On a terminal each colour pair follows a swatch\n"
    "in its own colours; --color=always, never or auto (the default; NO_COLOR\n"
    "set and not empty turns it off).\n"
    "Exit status: 0 the files are the same, 1 they differ, 2 an error.\n";

// The web's contrast ratio is (L1 + 0.05) / (L2 + 0.05), with the lighter colour as L1. Full white
// on black gives 1.05 / 0.05 = 21, and two equal colours give 1, so an invisible pair is below 3:1
// as well and is merely named separately.
const char SchemeCheckHelp[] =
    "Lists every element colour whose text would be unreadable: foreground the\n"
    "same as the background (invisible), or a contrast ratio below 3:1 between\n"
    "their PC colours (relative luminance, as for the web). Blinking colours are\n"
    "noted, without counting as unreadable. An element whose group base reaches\n"
    "past the attribute bytes has no colours the editor can read: it is listed as\n"
    "unreadable. Elements are named as the editor shows them, from the catalogue\n"
    "of --texts (default: the bundled one). On a terminal each colour pair follows\n"
    "a swatch in its own colours; --color=always, never or auto (the default;\n"
    "NO_COLOR set and not empty turns it off).\n"
    "Exit status: 0 every colour is readable, 1 some are not, 2 an error.\n";

// The format names also stand in the command's synopsis and in ToolHelp, and the three lists have
// to agree. The screen names are listed here alone; ToolHelp sends the reader to this text for
// them.
const char ShowHelp[] =
    "Starts the editor on a copy of SCHEME.hkf and the catalogue in a scratch\n"
    "directory, without a terminal, types KEYS, and once the editor waits for\n"
    "more input writes a picture of its 80 x 25 screen to OUT (standard output\n"
    "without -o). Saving is refused: SCHEME.hkf is never written.\n"
    "  --texts CATALOGUE.tex  the text catalogue (default: the bundled one)\n"
    "  --keys KEYS   key names separated by spaces: Up Down Left Right Home End\n"
    "                PgUp PgDn IC DC F1..F12 (S-, C-, M- for Shift, Ctrl, Alt),\n"
    "                Enter Esc Tab BTab Space BSpace, C-a..C-z, Alt+N (the byte\n"
    "                N, 0..255), or one character\n"
    "  --screen NAME start from that screen: element-list, colour-table, settings,\n"
    "                key-line, exit-dialog or an element screen (desktop-frame,\n"
    "                three-colour, online, online-detail, sequence-chart, ladder,\n"
    "                statement-list, module, module-detail); --keys then go on\n"
    "                from there\n"
    "  --format F    svg (default; ansi when the picture goes to a terminal),\n"
    "                html, ansi (24-bit colour escapes) or text\n"
    "  -o OUT        write the picture to OUT\n"
    "  --all DIR     draw every screen into DIR, as NAME.svg (or .html, .ansi, .txt)\n"
    "Exit status: 0 success, 1 bad input (a scheme that is not 1326 bytes, a\n"
    "catalogue the editor cannot load, keys that end the editor) or a failed\n"
    "write, 2 bad usage (an unknown option, format or key name).\n";

// RunGroup prints this below the usage lines for "hkftool scheme --help". It is needed because
// status 1 means a failure for some commands of the group and a plain answer for others.
const char SchemeGroupHelp[] =
    "Exit status of dump and build: 0 success, 1 bad input or a failed write, 2 bad usage.\n"
    "Of diff and check: 0 same / readable, 1 different / unreadable, 2 error.\n";

// Shared by the scheme commands that show names of elements and settings. The show command has its
// own rule for --texts, with "a value" as the words for messages.
const OptionRule Catalogue = {"--texts", "a catalogue"};
// Used in two ways: for the two build commands it stands in for the last operand, and for the
// dumps and show it redirects what would go to standard output. The last field of the command's
// entry tells which.
const OptionRule Output = {"-o", "a file"};
// The second string is wording for messages and restricts nothing by itself; ParseColourChoice
// accepts the same three words.
const OptionRule Colour = {"--color", "auto, always or never"};

}  // namespace

// Outside the unnamed namespace because RunHkftool prints it, below the usage lines of all
// commands. It sums up options that the commands' own texts explain, so a changed default has to
// be corrected in both.
const char ToolHelp[] =
    "Options:\n"
    "  --short     texts build: write the short form (resident texts only)\n"
    "  --texts CATALOGUE.tex  scheme dump, diff and check: the names of elements and\n"
    "              settings from the catalogue (default: the bundled one);\n"
    "              show: the catalogue the editor runs with (default: the bundled one)\n"
    "  --force     scheme new: replace a file that exists\n"
    "  --screen NAME  show: start from that screen ('hkftool show --help' lists them)\n"
    "  --keys KEYS show: key names typed into the editor, e.g. \"Down Down Enter\"\n"
    "  --format F  show: the picture as svg (default), html, ansi or text\n"
    "  -o OUT      texts build, scheme build: the file to write, in place of the\n"
    "              last operand; texts dump, scheme dump, show: write to OUT\n"
    "              instead of standard output\n"
    "  --color WHEN  scheme diff and check: swatches of the colours, auto (on a\n"
    "              terminal, unless NO_COLOR is set), always or never\n"
    "  --all DIR   show: draw every screen into DIR\n"
    "  -h, --help  print this help; after a subcommand, that subcommand's help\n"
    "  --version   print the version\n"
    "An option's value may also follow it after '=' (--texts=FILE) or, for -o,\n"
    "joined to it (-oFILE). 'hkftool help COMMAND' is 'hkftool COMMAND --help'.\n"
    "Every input must be a regular file or a pipe; '-' reads standard input\n"
    "instead (and as an output writes standard output), and '--' ends the\n"
    "options. A FIFO with no writer, a device or a directory is refused.\n"
    "Exit status: 0 success, 1 bad input (a file that cannot be read, written\n"
    "or understood) or a failed write, 2 bad usage (an unknown option, a wrong\n"
    "number of arguments, or --help or --version beside other arguments);\n"
    "scheme diff and scheme check: 0 same / readable, 1 different / unreadable, 2 error.\n";

// After the options come the operand count and the status for a usage that cannot be written: 2
// where status 1 is an answer, otherwise 1. A count of -2, as for set, means two or more: the file
// and at least one KEY=VALUE. A null message makes RunCommand build one from the synopsis; show
// gives its own, since its synopsis has a line break and an error is one line. Entries of a group
// must stay together, or Choices would list the group twice. The final true lets -o name the last
// operand.
const std::vector<ToolCommand> ToolCommands = {
    {"texts",
     "build",
     "SRC OUT.tex [--short]",
     TextsBuildHelp,
     {{"--short", nullptr}, Output},
     2,
     1,
     "expected SRC OUT.tex [--short] (or -o OUT.tex for OUT.tex)",
     RunTextsBuild,
     true},
    {"texts", "dump", "FILE.tex [-o OUT]", TextsDumpHelp, {Output}, 1, 1, nullptr, RunTextsDump},
    {"texts", "check", "CATALOGUE.tex", TextsCheckHelp, {}, 1, 2, nullptr, RunTextsCheck},
    {"scheme",
     "dump",
     "FILE.hkf [--texts CATALOGUE.tex] [-o OUT]",
     SchemeDumpHelp,
     {Catalogue, Output},
     1,
     1,
     nullptr,
     RunSchemeDump},
    {"scheme",
     "build",
     "SRC OUT.hkf",
     SchemeBuildHelp,
     {Output},
     2,
     1,
     "expected SRC OUT.hkf (or -o OUT.hkf for OUT.hkf)",
     RunSchemeBuild,
     true},
    {"scheme", "new", "FILE.hkf [--force]", SchemeNewHelp, {{"--force", nullptr}}, 1, 1, nullptr, RunSchemeNew},
    {"scheme", "set", "FILE.hkf KEY=VALUE ...", SchemeSetHelp, {}, -2, 1, nullptr, RunSchemeSet},
    {"scheme", "get", "FILE.hkf KEY", SchemeGetHelp, {}, 2, 1, nullptr, RunSchemeGet},
    {"scheme",
     "diff",
     "OLD.hkf NEW.hkf [--texts CATALOGUE.tex] [--color WHEN]",
     SchemeDiffHelp,
     {Catalogue, Colour},
     2,
     2,
     nullptr,
     RunSchemeDiff},
    {"scheme",
     "check",
     "FILE.hkf [--texts CATALOGUE.tex] [--color WHEN]",
     SchemeCheckHelp,
     {Catalogue, Colour},
     1,
     2,
     nullptr,
     RunSchemeCheck},
    {"show",
     nullptr,
     "SCHEME.hkf [--texts CATALOGUE.tex] [--screen NAME]\n"
     "[--keys KEYS] [--format svg|html|ansi|text] [-o OUT | --all DIR]",
     ShowHelp,
     {{"--texts", "a value"},
      {"--keys", "a value"},
      {"--format", "a value"},
      Output,
      {"--screen", "a value"},
      {"--all", "a value"}},
     1,
     1,
     "expected one SCHEME.hkf",
     RunShow},
};

// Gives an empty string, not null, for a group without such a text, because RunGroup appends the
// result to a std::string.
const char* GroupHelp(const char* group) { return std::strcmp(group, "scheme") ? "" : SchemeGroupHelp; }
