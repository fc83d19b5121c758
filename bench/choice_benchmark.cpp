// The choice of a site's setting (rules/setting_choice.h) for a 16-character
// password with digits, built into derive_benchmark beside DerivePassword(16)
// so that one run gives both medians: how much a press waits on the choice.
#include "codepages/linux_case_table.h"
#include "rules/setting_choice.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ChooseSetting(benchmark::State& state, const char* rulesText)
{
    const CaseTable table = BuildLinuxCaseTable(1252).value_or(CaseTable{});
    const PasswordInputs inputs{"www.example.com", "Correct horse, battery staple.", "alice.smith", 16, 1};
    const PasswordRules rules = ReadPasswordRules(rulesText);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseSetting(inputs, rules, table));
}

// Rules the user's own password meets: one derivation and its check.
BENCHMARK_CAPTURE(BM_ChooseSetting, OwnSettingMeets, "minlength: 8; maxlength: 20; required: digit; allowed: lower");
// A known site's rule that takes Capital and Symbol, the usual case.
BENCHMARK_CAPTURE(BM_ChooseSetting, CapitalAndSymbol,
                  "minlength: 8; maxlength: 64; required: lower; required: upper; required: digit; "
                  "required: [!#$%&*@^];");
// A known site's rule no setting meets: every candidate derived and checked.
BENCHMARK_CAPTURE(BM_ChooseSetting, RefusedAfterEveryCandidate,
                  "minlength: 8; required: lower; required: [-]; required: [!#$%&()*+@^];");

} // namespace
