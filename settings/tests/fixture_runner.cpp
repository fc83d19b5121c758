#include "settings/tests/fixture_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>

extern const std::string_view kProfileFixtures;

namespace {

struct LoadedFixtures {
    std::vector<ProfileFixture> fixtures;
    std::string error;
};

const LoadedFixtures& Loaded()
{
    static const LoadedFixtures loaded = [] {
        LoadedFixtures result;
        try {
            result.fixtures = ParseProfileFixtures(kProfileFixtures);
        } catch (const std::exception& e) {
            result.error = e.what();
        }
        return result;
    }();
    return loaded;
}

} // namespace

void RunProfileFixture(FixturePlace& place, const ProfileFixture& fixture, FixtureSide side)
{
    SCOPED_TRACE("fixture " + fixture.name + " (profile-fixtures.txt line " + std::to_string(fixture.line) + ")");
    place.PutFile(fixture.file, fixture.readOnly);
    for (std::size_t i = 0; i < fixture.steps.size(); ++i) {
        const FixtureStep& step = fixture.steps[i];
        const std::string what = "step " + std::to_string(i + 1) + (step.isWrite ? ": write " : ": read ")
            + step.section + "|" + step.key + "|" + std::to_string(step.number);
        if (step.isWrite) {
            const bool got = place.WriteInt(step.section, step.key, step.number);
            const bool expected = step.writeResult.For(side);
            EXPECT_EQ(got, expected) << what << ": got " << (got ? "ok" : "fail") << ", expected "
                                     << (expected ? "ok" : "fail");
        } else {
            const int got = place.ReadInt(step.section, step.key, step.number);
            const int expected = step.readResult.For(side);
            EXPECT_EQ(got, expected) << what << ": got " << got << ", expected " << expected;
        }
    }
    const std::string got = DescribeFixtureFile(place.FileNow());
    const std::string expected = DescribeFixtureFile(fixture.fileAfter.For(side));
    EXPECT_EQ(got, expected) << "file after the steps: got " << got << ", expected " << expected;
}

const std::vector<ProfileFixture>& ProfileFixtures()
{
    return Loaded().fixtures;
}

const std::string& ProfileFixturesError()
{
    return Loaded().error;
}

std::string FixtureTestName(const ProfileFixture& fixture)
{
    return fixture.name;
}

// Both test programs link this file: each reports a table it cannot read.
TEST(ProfileFixtureTable, Parses)
{
    EXPECT_EQ(ProfileFixturesError(), "");
    EXPECT_FALSE(ProfileFixtures().empty());
}
