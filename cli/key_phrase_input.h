#pragma once

#include <cstddef>
#include <string>

// The longest key phrase taken, in bytes of UTF-8 without the line ending:
// far more than any text of the dialog's fields (they are tested with a
// million bytes, at most three million once in UTF-8), while an endless line
// cannot take the memory.
inline constexpr std::size_t kMaxKeyPhraseBytes = 16 * 1024 * 1024;

// What reading the key phrase (the first line of its input) gave.
struct KeyPhraseRead {
    enum class Status {
        Read,      // `text` is the line, without its line ending
        Missing,   // the input ended before its first byte
        TooLong,   // more than the most bytes allowed, before any line end
        Failed,    // a read failed: `error` is its errno
        EchoStaysOn, // the terminal's echo could not be turned off (`error`): nothing was read
    };
    Status status = Status::Missing;
    std::string text;
    int error = 0;
};

// The first line of `fd` without its line ending (LF, or CR LF), of at most
// `maxBytes` bytes; the input may also end without a line end. Waits for
// more input when `fd` is non-blocking, and reads again when a signal
// interrupts a read: a line is never cut short. May read past the first line.
KeyPhraseRead ReadFirstLine(int fd, std::size_t maxBytes);

// The key phrase: asked for on the terminal with echo off when standard input
// is one ("Key phrase: "), and not read at all when the echo stays on; else
// the first line of standard input; at most kMaxKeyPhraseBytes either way. The terminal's settings come back on every
// way out, a signal included (the process then dies by that signal).
KeyPhraseRead ReadKeyPhrase();
