// The include rule's checker on small trees of its own: a planted wrong include is named with
// its file and line, and a rule that names a layer above itself is refused.
#include <gtest/gtest.h>

#include <fstream>

#include "LayerRule.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// One line per layer: its name, a colon, then the layers it may include, each declared on an
// earlier line. What follows # is dropped. The free line names folders that are no layers and may
// include anything, which is why tests can reach top.
constexpr const char* kRule =
    "low:\n"
    "mid: low\n"
    "top: mid low   # the top may use both\n"
    "free: tests\n";

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is closed at the end of this statement and the text is on
    // disk before the checker reads the tree.
    std::ofstream(file) << text;
}

// A rule text that does not parse fails the test here, so a wrong expectation about the tree is
// not mistaken for a parse error.
std::vector<std::string> Check(const fs::path& root, const std::string& ruleText = kRule) {
    std::vector<std::string> errors;
    const layers::Rule rule = layers::ParseRule(ruleText, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    return layers::CheckTree(root, rule);
}

class LayerRuleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Write(root / "low/Base.h", "#pragma once\n#include <string>\n");
        // Local.h carries no folder, so it names no layer and must raise no error.
        Write(root / "mid/Mid.h", "#pragma once\n#include \"low/Base.h\"\n#include \"Local.h\"\n");
        Write(root / "top/Top.cpp", "#include \"mid/Mid.h\"\n  #  include \"low/Base.h\"\n");
        // top/Top.h is never written: the checker judges an include by its path and does not need
        // the file.
        Write(root / "tests/AnyTest.cpp", "#include \"top/Top.h\"\n");
    }
    tallyhawk::TempDir dir;
    // Members are initialised in the order declared, so dir must stay above root.
    fs::path root = dir.Path();
};

TEST_F(LayerRuleTest, ATreeThatKeepsTheRulePasses) {
    EXPECT_EQ(Check(root), std::vector<std::string>{});
}

TEST_F(LayerRuleTest, APlantedIncludeUpwardsIsNamedWithFileAndLine) {
    Write(root / "low/Base.cpp", "#include \"low/Base.h\"\n\n#include \"top/Top.h\"\n");
    Write(root / "mid/Mid.cpp", "// #include \"top/Top.h\" is a comment\n#include \"top/Top.h\"\n");
    EXPECT_EQ(Check(root),
              (std::vector<std::string>{
                  "low/Base.cpp:3: includes top/Top.h, but low may include only its own files",
                  "mid/Mid.cpp:2: includes top/Top.h, but mid may include only low"}));
}

TEST_F(LayerRuleTest, AFolderOutsideTheRuleIsNamed) {
    Write(root / "stray/Thing.cpp", "#include \"low/Base.h\"\n");
    Write(root / "top/Reach.h", "#include \"stray/Thing.h\"\n");
    // The stray file gets one error for its folder and none for its include of low. The allowed
    // layers come out as "low mid" although the rule writes "mid low".
    EXPECT_EQ(Check(root), (std::vector<std::string>{
                               "stray/Thing.cpp:1: its folder is not in layers.txt",
                               "top/Reach.h:1: includes stray/Thing.h, but top may include only "
                               "low mid"}));
}

TEST(LayerRuleParse, ALayerNamingOneAboveItIsRefused) {
    std::vector<std::string> errors;
    layers::ParseRule("low: top\ntop: low\nodd line\n", errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "layers.txt:1: low names top, which is not declared above it",
                          "layers.txt:3: no colon"}));
}

}  // namespace
