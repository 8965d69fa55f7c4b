#pragma once
#include <set>
#include <sstream>
#include <string>

namespace korvex::test {

// The names listed under a heading of --help ("Options:", "Subcommands:"):
// the first word of each entry up to the blank line, split at commas (a
// text too long for its column goes on an indented line of its own).
inline std::set<std::string> Listed(const std::string& help, const std::string& heading) {
    std::set<std::string> names;
    std::istringstream in(help);
    std::string line;
    while (std::getline(in, line) && line != heading) {
    }
    while (std::getline(in, line) && !line.empty()) {
        if (line.size() < 3 || line.compare(0, 2, "  ") != 0 || line[2] == ' ') continue;
        std::istringstream first(line);
        std::string word;
        first >> word;
        std::istringstream parts(word);
        for (std::string name; std::getline(parts, name, ',');) names.insert(name);
    }
    return names;
}

}  // namespace korvex::test
