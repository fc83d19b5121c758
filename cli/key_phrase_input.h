#pragma once

#include <istream>
#include <optional>
#include <string>

// The first line of `in` without its line ending (LF, or CR LF); nothing when
// the input ends before its first byte.
std::optional<std::string> ReadFirstLine(std::istream& in);

// The key phrase: asked for on the terminal with echo off when standard input
// is one ("Key phrase: "), else the first line of standard input. The
// terminal's settings come back on every way out, a signal included (the
// process then dies by that signal). Nothing when no line could be read.
std::optional<std::string> ReadKeyPhrase();
