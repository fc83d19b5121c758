#pragma once

#include "knownsites/known_sites.h"

#include <cstddef>

// The known sites' table compiled into the native build, from data/
// (known-sites-tool writes the bytes at build time).
extern const unsigned char kBuiltInKnownSites[];
extern const std::size_t kBuiltInKnownSitesSize;

const KnownSites& BuiltInKnownSites();
