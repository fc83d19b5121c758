#pragma once

#include <windows.h>

class CCmdTarget;

// One message as it reached a window procedure.
struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Decodes the message's parameters and calls one typed handler; made by the
// helpers in message_map_entries.h, one per handler signature.
using MessageThunk = LRESULT (*)(CCmdTarget* target, const Message& msg);

// WM_CTLCOLORMSGBOX..WM_CTLCOLORSTATIC all look up this one key; the handler
// learns which kind of control asks from its `nCtlColor` (CTLCOLOR_...).
constexpr UINT WM_CTLCOLOR = 0x0019;

// Entries for a control's own notifications and colour requests, reflected
// back to it by its parent, use the message ORed with this flag. Real window
// messages never reach it (they fit in 16 bits).
constexpr UINT kReflected = 0x80000000u;

// {message, notification code, control or command id, thunk}. For
// WM_COMMAND entries `code` and `id` select the command; for other messages
// they are 0. A null thunk ends a table.
struct MessageMapEntry {
    UINT message;
    UINT code;
    UINT id;
    MessageThunk thunk;
};

// A class's table and the way to its base class's map; the chain ends with
// CCmdTarget's, whose base is null.
struct MessageMap {
    const MessageMap* (*base)();
    const MessageMapEntry* entries;
};

// The first entry along the chain from `map` to its last base that answers
// the message (and, for WM_COMMAND entries, the code and id).
const MessageMapEntry* FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id);

// In the class declaration.
#define DECLARE_MESSAGE_MAP()                                  \
public:                                                        \
    const MessageMap* GetMessageMap() const override;          \
                                                               \
protected:                                                     \
    static const MessageMap* GetThisMessageMap();

// In one source file:
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_BN_CLICKED(IDC_GO, OnGo)
//   END_MESSAGE_MAP()
// Entries name handlers through `ThisClass`; a handler with the wrong
// signature does not compile.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                               \
    const MessageMap* theClass::GetMessageMap() const                        \
    {                                                                        \
        return GetThisMessageMap();                                          \
    }                                                                        \
    const MessageMap* theClass::GetThisMessageMap()                          \
    {                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                         \
        using TheBaseClass = baseClass;                                      \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                    \
        {0, 0, 0, nullptr}};                                                 \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
        return &map;                                                         \
    }
