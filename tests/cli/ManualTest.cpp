#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/OptionTable.h"
#include "export/Formats.h"

// The manual page lists exactly the options of the option table.

namespace {
std::vector<std::string> manualLines() {
    std::ifstream in(BANNERIX_MANUAL);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The tag lines (the line after each .TP) of a section, by the section's name.
std::vector<std::string> tagLines(const std::vector<std::string>& lines,
                                  const std::string& section) {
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
    static const std::regex letter(R"((^|[ "])\\-([A-Za-z])(?=[ ",\\]|$))");
    std::set<char> letters;
    for (std::sregex_iterator it(tag.begin(), tag.end(), letter), end; it != end; ++it)
        letters.insert((*it)[2].str()[0]);
    return letters;
}

// The data rows of the tables (tbl, cells split at ';') of a section.
std::vector<std::vector<std::string>> tableRows(const std::vector<std::string>& lines,
                                                const std::string& section) {
    std::vector<std::vector<std::string>> rows;
    bool inside = false;
    enum { outside, layout, data } place = outside;
    for (const std::string& line : lines) {
        if (line.starts_with(".SH ")) inside = line == ".SH " + section;
        if (!inside) continue;
        if (line == ".TS" || line == ".TE") {
            place = line == ".TS" ? layout : outside;
        } else if (place == layout) {
            if (line.ends_with(".")) place = data;
        } else if (place == data && line != "_") {
            std::vector<std::string> cells;
            std::stringstream cellText(line);
            for (std::string cell; std::getline(cellText, cell, ';');) cells.push_back(cell);
            rows.push_back(cells);
        }
    }
    return rows;
}

bool inTable(const std::string& longName) {
    for (const OptionRow& row : optionTable()) {
        if (row.longName == longName) return true;
    }
    return false;
}

bool letterInTable(char letter) {
    for (const OptionRow& row : optionTable()) {
        if (row.shortNames.find(letter) != std::string_view::npos) return true;
    }
    return false;
}

bool isFormat(const std::string& name) {
    return formatNamed(name).has_value();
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
        for (char letter : row.shortNames)
            EXPECT_TRUE(letters.contains(letter)) << "-" << letter << " of --" << row.longName;
    }
    for (const auto& [name, tag] : tagOf)
        EXPECT_TRUE(tableNames.contains(name)) << "the table lacks --" << name;
}

// What the manual gives as bannerix's equivalent of a figlet option or a
// toilet format is an option of the table, or -f with a format it knows.
TEST(Manual, FigletAndToiletEquivalentsAreOptionsOfTheTable) {
    std::vector<std::vector<std::string>> rows = tableRows(manualLines(), "FIGLET AND TOILET");
    ASSERT_GE(rows.size(), 10u);
    static const std::regex format(R"(\\-f ([a-z0-9]+))");
    int named = 0;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 2u) << row.front();
        const std::string& ours = row[1];
        for (char letter : lettersIn(ours)) EXPECT_TRUE(letterInTable(letter)) << ours;
        for (const std::string& name : longNamesIn(ours)) EXPECT_TRUE(inTable(name)) << ours;
        for (std::sregex_iterator it(ours.begin(), ours.end(), format), end; it != end; ++it) {
            EXPECT_TRUE(isFormat((*it)[1].str())) << ours;
        }
        named += !lettersIn(ours).empty();
    }
    EXPECT_GE(named, 8);  // the figlet options that carry over, and the formats
}
