// The engine's speed: the hash of a typical block text, and whole
// derivations. At the end the run prints how many times the two hashes of a
// 16-character derivation its whole cost is.
#include "codepages/linux_case_table.h"
#include "derive/block_text.h"
#include "derive/derive_password.h"
#include "derive/hash_bytes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

const CaseTable& Table1252()
{
    static const CaseTable table = BuildLinuxCaseTable(1252).value_or(CaseTable{});
    return table;
}

PasswordInputs TypicalInputs(std::int32_t maxChars)
{
    PasswordInputs inputs;
    inputs.strOtherInfo = "www.example.com";
    inputs.strKeyPhrase = "Correct horse, battery staple.";
    inputs.strLogin = "alice.smith";
    inputs.nMaxChars = maxChars;
    inputs.bAllowDigits = 1;
    return inputs;
}

std::uint32_t Hash(const std::string& text)
{
    return HashBytes(reinterpret_cast<const unsigned char*>(text.data()), static_cast<std::uint32_t>(text.size()), 0);
}

void BM_HashBytesBlockText(benchmark::State& state)
{
    const std::string text = PrepareBlockText(TypicalInputs(16), 0, Table1252());
    for (auto _ : state)
        benchmark::DoNotOptimize(Hash(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_HashBytesBlockText);

// What DerivePassword for 16 characters hashes: both block texts.
void BM_HashBytesBothBlockTexts(benchmark::State& state)
{
    const std::string block0 = PrepareBlockText(TypicalInputs(16), 0, Table1252());
    const std::string block1 = PrepareBlockText(TypicalInputs(16), 1, Table1252());
    for (auto _ : state) {
        benchmark::DoNotOptimize(Hash(block0));
        benchmark::DoNotOptimize(Hash(block1));
    }
}
BENCHMARK(BM_HashBytesBothBlockTexts);

void BM_DerivePassword(benchmark::State& state)
{
    const PasswordInputs inputs = TypicalInputs(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DerivePassword(inputs, Table1252()));
}
BENCHMARK(BM_DerivePassword)->Arg(8)->Arg(16);

// Prints the results as usual and, at the end, the ratio of one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto derive = m_nanoseconds.find("BM_DerivePassword/16");
        const auto hashes = m_nanoseconds.find("BM_HashBytesBothBlockTexts");
        if (derive != m_nanoseconds.end() && hashes != m_nanoseconds.end() && hashes->second > 0)
            std::printf("DerivePassword(16, digits) / its two HashBytes calls: %.2f (goal: at most 2.0)\n",
                        derive->second / hashes->second);
    }

private:
    std::map<std::string, double> m_nanoseconds;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
