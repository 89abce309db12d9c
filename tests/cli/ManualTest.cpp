#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OptionTable.h"

// The manual page lists exactly the options of the option table.

namespace {
std::vector<std::string> manualLines() {
    std::ifstream in(BANNERIX_MANUAL);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The tag lines (the line after each .TP) of a section, by the section's name.
std::vector<std::string> tagLines(const std::vector<std::string>& lines, const std::string& section) {
    std::vector<std::string> tags;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].starts_with(".SH ")) inside = lines[i] == ".SH " + section;
        if (inside && lines[i] == ".TP" && i + 1 < lines.size()) tags.push_back(lines[i + 1]);
    }
    return tags;
}

// The long names (\-\-width) and short letters (\-w) a tag line names.
std::set<std::string> longNamesIn(const std::string& tag) {
    static const std::regex longName(R"(\\-\\-([a-z0-9]+(\\-[a-z0-9]+)*))");
    std::set<std::string> names;
    for (std::sregex_iterator it(tag.begin(), tag.end(), longName), end; it != end; ++it) {
        names.insert(std::regex_replace((*it)[1].str(), std::regex(R"(\\-)"), "-"));
    }
    return names;
}

std::set<char> lettersIn(const std::string& tag) {
    static const std::regex letter(R"((^|[ "])\\-([A-Za-z])(?=[ "]|$))");
    std::set<char> letters;
    for (std::sregex_iterator it(tag.begin(), tag.end(), letter), end; it != end; ++it) letters.insert((*it)[2].str()[0]);
    return letters;
}
}  // namespace

TEST(Manual, OptionsSectionNamesEveryRowOfTheOptionTableAndNothingElse) {
    std::vector<std::string> tags = tagLines(manualLines(), "OPTIONS");
    ASSERT_FALSE(tags.empty()) << BANNERIX_MANUAL;
    std::map<std::string, std::string> tagOf;  // long name -> its tag line
    for (const std::string& tag : tags) {
        for (const std::string& name : longNamesIn(tag)) tagOf[name] = tag;
    }
    std::set<std::string> tableNames;
    for (const OptionRow& row : optionTable()) {
        tableNames.insert(row.longName);
        ASSERT_TRUE(tagOf.contains(row.longName)) << "the manual lacks --" << row.longName;
        std::set<char> letters = lettersIn(tagOf[row.longName]);
        for (char letter : row.shortNames) EXPECT_TRUE(letters.contains(letter)) << "-" << letter << " of --" << row.longName;
    }
    for (const auto& [name, tag] : tagOf) EXPECT_TRUE(tableNames.contains(name)) << "the table lacks --" << name;
}
