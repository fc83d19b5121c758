#pragma once

#include "cli/clipboard_tool.h"
#include "posix/unique_fd.h"

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

// Clears the clipboard a number of seconds after the password went there,
// and only if the clipboard still holds it then: what the user copied
// meanwhile stays. The clearing runs in a process of its own, in a session
// of its own, with its standard streams on /dev/null, so that it survives
// the terminal closing and keeps no pipe or terminal of the caller open.
//
// The process is started before the key phrase is read, so that it never
// holds the phrase, and until the time is up it holds nothing of the
// password either: once the clipboard holds the password it is handed a
// salted, deliberately slow hash of it (PasswordHash). When the time is up
// it reads the clipboard back, which then puts the password in its memory
// for as long as it takes to compare it with the hash and to read the
// clipboard once more right before it clears it; the copies are wiped
// before it ends. Not handed a hash (the object goes unarmed), it ends
// without touching the clipboard.
class ClipboardClearer {
public:
    ClipboardClearer(const ClipboardTool& tool, unsigned seconds);
    ClipboardClearer(const ClipboardClearer&) = delete;
    ClipboardClearer& operator=(const ClipboardClearer&) = delete;

    bool Started() const { return m_hashPipe.IsOpen(); }
    // Why it did not start (errno), when it did not.
    int StartError() const { return m_startError; }

    // Hands the process `passwordHash`; from now on it counts down. 0, or
    // the errno of the failure: EPIPE when the process has ended.
    int Arm(const std::string& passwordHash);

private:
    UniqueFd m_hashPipe;
    int m_startError = 0;
};

// The system's crypt of `password` with a new random salt, by its default
// (slow) method; nothing when the system cannot make one.
std::optional<std::string> PasswordHash(std::string_view password);
// Whether `text` is the password `passwordHash` was made from.
bool MatchesPasswordHash(std::string_view text, const std::string& passwordHash);
