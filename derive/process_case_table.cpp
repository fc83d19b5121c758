#include "derive/process_case_table.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace {

enum class State { Open, Installed, FixedToDefault };

std::mutex g_installing;
std::atomic<State> g_state{State::Open};
std::optional<CaseTable> g_installed;

const CaseTable& DefaultCaseTable()
{
    static const CaseTable table;
    return table;
}

} // namespace

bool InstallProcessCaseTable(CaseTable table)
{
    std::lock_guard lock(g_installing);
    if (g_state.load(std::memory_order_relaxed) != State::Open)
        return false;
    g_installed.emplace(std::move(table));
    g_state.store(State::Installed, std::memory_order_release);
    return true;
}

const CaseTable& ProcessCaseTable()
{
    State state = g_state.load(std::memory_order_acquire);
    if (state == State::Open) {
        std::lock_guard lock(g_installing);
        state = g_state.load(std::memory_order_relaxed);
        if (state == State::Open) {
            state = State::FixedToDefault;
            g_state.store(state, std::memory_order_release);
        }
    }
    return state == State::Installed ? *g_installed : DefaultCaseTable();
}
