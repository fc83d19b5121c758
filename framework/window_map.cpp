// Which object belongs to which window: permanent objects (created or
// subclassed through an object) and the temporary ones FromHandle hands out
// for other windows.

#include "framework/window_map.h"

#include <memory>
#include <unordered_map>

#include "framework/cwnd.h"

namespace {

struct WindowMaps {
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

// Windows belong to the thread that created them, and so do their objects.
WindowMaps& Maps()
{
    thread_local WindowMaps maps;
    return maps;
}

// A temporary object only names a window: it never subclasses it, so it
// lets go of the handle before it is deleted.
struct TemporaryWindow : CWnd {
    ~TemporaryWindow() override { m_hWnd = nullptr; }
};

} // namespace

bool MapWindowObject(HWND hWnd, CWnd* object)
{
    return Maps().permanent.emplace(hWnd, object).second;
}

void UnmapWindowObject(HWND hWnd)
{
    Maps().permanent.erase(hWnd);
    Maps().temporary.erase(hWnd);
}

CWnd* MappedWindowObject(HWND hWnd)
{
    const auto& permanent = Maps().permanent;
    const auto found = permanent.find(hWnd);
    return found != permanent.end() ? found->second : nullptr;
}

CWnd* TemporaryWindowObject(HWND hWnd)
{
    auto& slot = Maps().temporary[hWnd];
    if (!slot) {
        slot = std::make_unique<TemporaryWindow>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

void DeleteTemporaryWindowObjects()
{
    Maps().temporary.clear();
}
