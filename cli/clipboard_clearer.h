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
// The process is started before the key phrase is read, so that nothing of
// the phrase or the password is ever in its memory: once the clipboard
// holds the password it is handed a salted, deliberately slow hash of it
// (PasswordHash), which is all it compares with. Not handed one (the
// object goes unarmed), it ends without touching the clipboard.
class ClipboardClearer {
public:
    ClipboardClearer(const ClipboardTool& tool, unsigned seconds);
    ClipboardClearer(const ClipboardClearer&) = delete;
    ClipboardClearer& operator=(const ClipboardClearer&) = delete;

    bool Started() const { return m_hashPipe.IsOpen(); }

    // Hands the process `passwordHash`; from now on it counts down. False
    // when it cannot take it.
    bool Arm(const std::string& passwordHash);

private:
    UniqueFd m_hashPipe;
};

// The system's crypt of `password` with a new random salt, by its default
// (slow) method; nothing when the system cannot make one.
std::optional<std::string> PasswordHash(std::string_view password);
// Whether `text` is the password `passwordHash` was made from.
bool MatchesPasswordHash(std::string_view text, const std::string& passwordHash);
