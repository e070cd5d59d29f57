/*
 * Parses the built-in picture table into pairs of screen name and key string, and answers lookups
 * from it. ShowScreens reads the whole table afresh on each call; the lookup and the printed list
 * both go through it, so they see the same names in table order and share no cached state.
 */
#include "show_screens.h"

std::vector<ShowScreenName> ShowScreens() {
    std::vector<ShowScreenName> screens;
    const std::string table = PicturesTable;
    size_t at = 0;
    while (at < table.size()) {
        size_t end = table.find('\n', at);
        if (end == std::string::npos) end = table.size();
        std::string line = table.substr(at, end - at);
        at = end + 1;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        size_t nameEnd = line.find_first_of(" \t", first);
        std::string name = line.substr(first, nameEnd - first);
        // Names over four characters long lose a final ".svg", so "colour-table.svg" is stored as
        // "colour-table"; ShowScreenKeys cuts the wanted name the same way, and the two must stay
        // alike to match.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".svg") == 0) name.resize(name.size() - 4);
        size_t keys = nameEnd == std::string::npos ? std::string::npos : line.find_first_not_of(" \t", nameEnd);
        size_t last = line.find_last_not_of(" \t\r");
        screens.push_back({name, keys == std::string::npos ? "" : line.substr(keys, last - keys + 1)});
    }
    return screens;
}

bool ShowScreenKeys(const std::string& name, std::string* keys) {
    std::string wanted = name;
    if (wanted.size() > 4 && wanted.compare(wanted.size() - 4, 4, ".svg") == 0) wanted.resize(wanted.size() - 4);
    for (const ShowScreenName& screen : ShowScreens())
        if (screen.name == wanted) {
            *keys = screen.keys;
            return true;
        }
    return false;
}

std::string ShowScreenList() {
    std::string list;
    for (const ShowScreenName& screen : ShowScreens()) list += (list.empty() ? "" : ", ") + screen.name;
    return list;
}
