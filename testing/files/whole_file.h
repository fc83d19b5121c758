#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole files by path, for tests on either system.

// The file's bytes, or nothing when it cannot be read (there is none, say).
std::optional<std::string> ReadWholeFile(const std::string& path);

// The same for comparing with the bytes a file should hold: a file that
// cannot be read gives "(cannot read PATH)", so a failure names it.
std::string FileText(const std::string& path);

// Replaces the file's contents with `bytes`, making the file if need be;
// false when it cannot.
bool WriteWholeFile(const std::string& path, std::string_view bytes);
