#pragma once

#include "site/site_table.h"
#include "site/site_text_error.h"

#include <string>
#include <string_view>
#include <vector>

// The rules an international name's labels must keep (UTS 46's validity
// criteria, as the URL Standard checks them: without the hyphens' rule),
// on labels already mapped and normalized.

// Why `label` breaks a rule of its own, or None: it starts with a
// combining mark (LeadingMark), holds a zero-width joiner or non-joiner
// outside the places RFC 5892 (Appendix A.1, A.2) allows (BadJoiner), or a
// character the mapping does not keep as it is (BadHost).
SiteTextError LabelError(std::u32string_view label, const SiteTable& table);

// Whether a name of these labels keeps the bidirectional rule (RFC 5893,
// section 2): always, when no label holds a right-to-left character (of
// bidirectional class R, AL or AN); else every label must.
bool KeepsBidiRule(const std::vector<std::u32string>& labels, const SiteTable& table);
