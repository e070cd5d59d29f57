// The screens that hkftool show draws by name: docs/pictures.txt, built in,
// names each picture and the keys that reach its screen on the demo scheme.
#pragma once

#include <string>
#include <vector>

// The text of docs/pictures.txt.
extern const char PicturesTable[];

struct ShowScreenName {
    std::string name;  // "colour-table": the picture's file name without ".svg"
    std::string keys;  // key names, as --keys takes them
};

// The screens in the order of the table.
std::vector<ShowScreenName> ShowScreens();

// The keys of the screen with that name (".svg" after it allowed), or
// false.
bool ShowScreenKeys(const std::string& name, std::string* keys);

// "element-list, colour-table, ...", for messages and the help.
std::string ShowScreenList();
