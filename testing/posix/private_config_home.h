#pragma once

#include <string>

// Every test in this program starts with XDG_CONFIG_HOME set to a new, empty
// directory of its own, so the programs it runs remember nothing from other
// tests and never touch the user's profile. The directory is removed after
// the test.
std::string PrivateConfigHome();

// The profile mirrowin-cli uses in the test's config home.
std::string CliProfilePath();
