#pragma once

#include "site/site_table.h"

#include <cstddef>
#include <string>
#include <vector>

// How many labels at the end of `labels` (lower case, internationalized ones
// in their Unicode form) are the public suffix by the table's rules: the
// longest matching rule's (a wildcard matching any one label), one fewer for
// an exception rule, which prevails over all others; 1 when no rule matches
// (the default rule "*").
std::size_t PublicSuffixLabels(const std::vector<std::string>& labels, const SiteTable& table);
