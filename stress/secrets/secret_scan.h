#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Looking for secrets in files: each secret as the bytes it would have in
// the encodings a program could write it in.

struct Needle {
    std::string name;   // what it is and how encoded; never the secret itself
    std::string bytes;
};

// `utf8` as UTF-8, in code page 1252, as UTF-16LE and as UTF-16BE (each
// encoding that can hold it and gives other bytes than those before),
// named "<what> as <encoding>".
std::vector<Needle> EncodedNeedles(const std::string& what, const std::string& utf8);
// Bytes as they are (a text already in a code page), in UTF-16LE and
// UTF-16BE as that code page's characters.
std::vector<Needle> CodePageNeedles(const std::string& what, const std::string& bytes, const char* codePage);

struct ScanHit {
    std::string needle;
    std::string path;
    std::uintmax_t offset = 0;
};

struct ScanSummary {
    std::size_t files = 0;
    std::uintmax_t bytes = 0;
    std::vector<std::string> unreadable;
    std::vector<ScanHit> hits;
};

// Searches every regular file under `root` for every needle. Symbolic links
// are neither followed nor read (a Wine prefix links to the whole file
// system).
void ScanTree(const std::string& root, const std::vector<Needle>& needles, ScanSummary& summary);

// Whether `haystack` holds any needle (for output captured from a program).
bool HoldsAny(std::string_view haystack, const std::vector<Needle>& needles);
