#pragma once

#include "framework/message_map.h"

// The root of everything that has a message map: windows and the application
// object. Commands (WM_COMMAND) are looked up here by id and code.
class CCmdTarget {
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    virtual const MessageMap* GetMessageMap() const;

    // Runs the handler of command `nID` with notification code `nCode` (0 for
    // menus, accelerators and button clicks) from this object's map chain.
    // True when a handler ran.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);

protected:
    static const MessageMap* GetThisMessageMap();
};
