// layer-check ROOT: checks every include of the source tree at ROOT against ROOT/layers.txt and
// names each one that breaks it. Exit status 0 when none does, 1 when some do, 2 when the rule
// cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>

#include "LayerRule.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layer-check ROOT\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::ifstream in(root / "layers.txt");
    if (!in) {
        std::cerr << "layer-check: cannot read " << (root / "layers.txt").string() << "\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    const layers::Rule rule = layers::ParseRule(text.str(), errors);
    if (!errors.empty()) {
        for (const std::string& e : errors) {
            std::cerr << e << "\n";
        }
        return 2;
    }
    errors = layers::CheckTree(root, rule);
    for (const std::string& e : errors) {
        std::cout << e << "\n";
    }
    std::cout << errors.size() << " includes against the layers\n";
    return errors.empty() ? 0 : 1;
}
