#include "knownsites/built_in_known_sites.h"

#include <cstdlib>

const KnownSites& BuiltInKnownSites()
{
    static const KnownSites table = [] {
        KnownSites read;
        // The build wrote these bytes; a table it cannot read is a broken build.
        if (!read.Read(kBuiltInKnownSites, kBuiltInKnownSitesSize))
            std::abort();
        return read;
    }();
    return table;
}
