#include "LayerRule.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace layers {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The declared module a path lies in: the longest declared folder that starts it.
std::string ModuleOf(const std::string& path, const Rule& rule) {
    std::string best;
    for (const std::string& module : rule.Order) {
        if (path.compare(0, module.size() + 1, module + "/") == 0 && module.size() > best.size()) {
            best = module;
        }
    }
    return best;
}

bool IsFree(const std::string& path, const Rule& rule) {
    const std::string top = path.substr(0, path.find('/'));
    return rule.Free.count(top) > 0 || top.empty() || top[0] == '.';
}

bool IsSource(const fs::path& file) {
    const std::string ext = file.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// The quoted include of a line, or "".
std::string IncludeOf(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return {};
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return {};
    }
    const std::size_t open = line.find('"', at + 7);
    const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
    return close == std::string::npos ? std::string() : line.substr(open + 1, close - open - 1);
}

std::string Allowed(const std::set<std::string>& modules) {
    std::string list;
    for (const std::string& m : modules) {
        list += (list.empty() ? "" : " ") + m;
    }
    return list.empty() ? "its own files" : list;
}

void CheckFile(const std::string& path, const std::string& module, const fs::path& file,
               const Rule& rule, std::vector<std::string>& errors) {
    std::ifstream in(file);
    const std::set<std::string>& may = rule.May.at(module);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string included = IncludeOf(line);
        if (included.find('/') == std::string::npos) {
            continue;  // of the file's own folder
        }
        const std::string target = ModuleOf(included, rule);
        if (target == module || may.count(target) > 0) {
            continue;
        }
        errors.push_back(path + ":" + std::to_string(number) + ": includes " + included + ", but " +
                         module + " may include only " + Allowed(may));
    }
}

}  // namespace

Rule ParseRule(const std::string& text, std::vector<std::string>& errors) {
    Rule rule;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = line.substr(0, line.find('#'));
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (!Words(line).empty()) {
                errors.push_back("layers.txt:" + std::to_string(number) + ": no colon");
            }
            continue;
        }
        const std::vector<std::string> name = Words(line.substr(0, colon));
        const std::vector<std::string> named = Words(line.substr(colon + 1));
        if (name.size() != 1) {
            errors.push_back("layers.txt:" + std::to_string(number) + ": one folder before ':'");
            continue;
        }
        if (name[0] == "free") {
            rule.Free.insert(named.begin(), named.end());
            continue;
        }
        for (const std::string& lower : named) {
            if (rule.May.count(lower) == 0) {
                errors.push_back("layers.txt:" + std::to_string(number) + ": " + name[0] +
                                 " names " + lower + ", which is not declared above it");
            }
        }
        rule.May[name[0]] = std::set<std::string>(named.begin(), named.end());
        rule.Order.push_back(name[0]);
    }
    return rule;
}

std::vector<std::string> CheckTree(const fs::path& root, const Rule& rule) {
    std::vector<std::string> errors;
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string path = fs::relative(it->path(), root).generic_string();
        if (it->is_directory() && IsFree(path + "/", rule)) {
            it.disable_recursion_pending();
        } else if (it->is_regular_file() && IsSource(it->path()) && !IsFree(path, rule)) {
            paths.push_back(path);
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
        const std::string module = ModuleOf(path, rule);
        if (module.empty()) {
            errors.push_back(path + ":1: its folder is not in layers.txt");
            continue;
        }
        CheckFile(path, module, root / path, rule, errors);
    }
    return errors;
}

}  // namespace layers
