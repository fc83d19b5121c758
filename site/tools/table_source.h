#pragma once

#include <string>

// What the build-time tools write for the native build: a table's bytes as
// the C++ array `name` (and `name`Size), in a source that includes `header`
// and says how it was generated (`origin`: "by TOOL from FILE").
std::string TableSource(const std::string& bytes, const std::string& header, const std::string& name,
                        const std::string& origin);

bool WriteBinaryFile(const std::string& path, const std::string& bytes);
