#pragma once

// The profile fixture table (data/profile-fixtures.txt), which both our INI
// engine and the system's profile functions run: files in, reads, writes and
// files out. See the data file for its format.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// Which column of the table a run checks: our engine, or the system's
// functions where the table marks a difference.
enum class FixtureSide { Ours, Windows };

template <typename T>
struct SideExpectation {
    T ours{};
    T windows{};
    const T& For(FixtureSide side) const { return side == FixtureSide::Ours ? ours : windows; }
};

// A file's contents, or nothing when there is no file.
using FixtureFile = std::optional<std::string>;

struct FixtureStep {
    bool isWrite = false;
    std::string section;
    std::string key;
    int number = 0;  // the default of a read, the value of a write
    SideExpectation<int> readResult;
    SideExpectation<bool> writeResult;
};

struct ProfileFixture {
    std::string name;
    int line = 0;
    FixtureFile file;
    bool readOnly = false;
    std::vector<FixtureStep> steps;
    SideExpectation<FixtureFile> fileAfter;
    std::string why;  // why the system's results differ, when they do
};

// Fixtures print as their names in test output.
void PrintTo(const ProfileFixture& fixture, std::ostream* out);

// Throws std::runtime_error, naming the line, on malformed data.
std::vector<ProfileFixture> ParseProfileFixtures(std::string_view data);

// The file for failure messages: its bytes quoted, every one shown.
std::string DescribeFixtureFile(const FixtureFile& file);
