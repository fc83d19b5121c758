#pragma once

// Runs the profile fixture table against one implementation of the profile
// functions: each test program supplies the place where the fixture's file
// lives and the functions that read and write it.

#include "settings/tests/profile_fixtures.h"

#include <string>
#include <vector>

class FixturePlace {
public:
    virtual ~FixturePlace() = default;

    // Puts the fixture's file in place (or removes it), read-only when asked.
    virtual void PutFile(const FixtureFile& file, bool readOnly) = 0;
    virtual int ReadInt(const std::string& section, const std::string& key, int defaultValue) = 0;
    virtual bool WriteInt(const std::string& section, const std::string& key, int value) = 0;
    virtual FixtureFile FileNow() = 0;
};

// Runs the fixture's steps in order and checks each result and the file
// afterwards against the given side's expectations.
void RunProfileFixture(FixturePlace& place, const ProfileFixture& fixture, FixtureSide side);

// The embedded table, parsed once. A malformed table yields no fixtures and
// the error text, which the test program reports as a failure.
const std::vector<ProfileFixture>& ProfileFixtures();
const std::string& ProfileFixturesError();

// A test name for a fixture: the fixture's own name.
std::string FixtureTestName(const ProfileFixture& fixture);
