#pragma once

// Sets one key of one run in a scene file's text and leaves every other byte as
// it was, so that an updated expectation shows in a diff as the lines that
// changed, whether the file was written by hand or pretty-printed.

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace EndToEnd {

// `text` is a scene that parses, `run` an index into its "runs". An existing key
// gets the new value in its place; a missing one is added after the key that
// precedes it in tool, args, stdout, exitStatus, stderr. The value is written as
// the scene files are pretty-printed (two spaces a level), indented under its key.
std::string setRunValue(const std::string& text, std::size_t run, const std::string& key,
                        const nlohmann::ordered_json& value);

}  // namespace EndToEnd
