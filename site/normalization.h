#pragma once

#include "site/site_table.h"

#include <string>
#include <string_view>

// Unicode's Normalization Form C (UAX #15), by the table's combining
// classes and canonical decompositions, Hangul syllables by their
// algorithm: canonically decomposed, the combining marks put in their
// canonical order, then composed again.
std::u32string ComposedForm(std::u32string_view text, const SiteTable& table);
