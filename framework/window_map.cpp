// This thread's windows: for each, its permanent object, its current
// temporary view and the procedure ours passes on to; the views held until
// they may go.

#include "framework/window_map.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct WindowRecord {
    CWnd* permanent = nullptr;
    CWnd* view = nullptr;
    WNDPROC chained = nullptr;

    bool Empty() const { return permanent == nullptr && view == nullptr && chained == nullptr; }
};

struct ThreadWindows {
    std::unordered_map<HWND, WindowRecord> records;
    // Every view handed out since they last went, with the window it was
    // made for: a window's current view is replaced once it lets go.
    std::vector<std::pair<HWND, OwnedWindowView>> views;
    // The code of ours running that may hold a view (ViewUse).
    int viewUses = 0;
};

ThreadWindows& Windows()
{
    thread_local ThreadWindows windows;
    return windows;
}

WindowRecord* FindRecord(HWND hWnd)
{
    auto& records = Windows().records;
    const auto found = records.find(hWnd);
    return found != records.end() ? &found->second : nullptr;
}

// Records that nothing names any more take no room.
void DropIfEmpty(HWND hWnd)
{
    auto& records = Windows().records;
    if (const auto found = records.find(hWnd); found != records.end() && found->second.Empty())
        records.erase(found);
}

} // namespace

bool MapWindowObject(HWND hWnd, CWnd* object)
{
    WindowRecord& record = Windows().records[hWnd];
    if (record.permanent != nullptr)
        return false;
    record.permanent = object;
    return true;
}

void UnmapWindowObject(HWND hWnd, const CWnd* object)
{
    if (WindowRecord* record = FindRecord(hWnd); record != nullptr && record->permanent == object) {
        record->permanent = nullptr;
        DropIfEmpty(hWnd);
    }
}

CWnd* MappedWindowObject(HWND hWnd)
{
    const WindowRecord* record = FindRecord(hWnd);
    return record != nullptr ? record->permanent : nullptr;
}

CWnd* CurrentWindowView(HWND hWnd)
{
    const WindowRecord* record = FindRecord(hWnd);
    return record != nullptr ? record->view : nullptr;
}

CWnd* KeepWindowView(HWND hWnd, OwnedWindowView view)
{
    ThreadWindows& windows = Windows();
    CWnd* kept = view.get();
    windows.views.emplace_back(hWnd, std::move(view));
    windows.records[hWnd].view = kept;
    return kept;
}

void DeleteWindowViews()
{
    ThreadWindows& windows = Windows();
    if (windows.viewUses > 1)
        return;
    const auto going = std::move(windows.views);
    windows.views.clear();
    for (const auto& [hWnd, view] : going) {
        if (WindowRecord* record = FindRecord(hWnd); record != nullptr && record->view == view.get()) {
            record->view = nullptr;
            DropIfEmpty(hWnd);
        }
    }
}

ViewUse::ViewUse()
{
    ++Windows().viewUses;
}

ViewUse::~ViewUse()
{
    --Windows().viewUses;
}

void ChainWindowProc(HWND hWnd, WNDPROC replaced)
{
    Windows().records[hWnd].chained = replaced;
}

WNDPROC ChainedWindowProc(HWND hWnd)
{
    const WindowRecord* record = FindRecord(hWnd);
    return record != nullptr ? record->chained : nullptr;
}

void UnchainWindowProc(HWND hWnd)
{
    if (WindowRecord* record = FindRecord(hWnd)) {
        record->chained = nullptr;
        DropIfEmpty(hWnd);
    }
}
