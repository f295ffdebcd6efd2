#pragma once
// The include rule of the source tree (layers.txt): each folder is a module that includes only
// the modules declared below it.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layers {

struct Rule {
    std::map<std::string, std::set<std::string>> May;  // module -> modules it may include
    std::vector<std::string> Order;                    // modules, bottom first
    std::set<std::string> Free;                        // folders outside the rule
};

// Reads the rule; a module that names one not declared above it is an error, in errors.
Rule ParseRule(const std::string& text, std::vector<std::string>& errors);

// Every include of the tree's C++ files that breaks the rule, and every file in a folder the
// rule does not know, as "path:line: why", paths relative to root.
std::vector<std::string> CheckTree(const std::filesystem::path& root, const Rule& rule);

}  // namespace layers
