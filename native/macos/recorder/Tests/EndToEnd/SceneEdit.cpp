/*
 * Changes one value inside a run of a JSON scene while leaving all other text untouched. valueEnd
 * and entries locate values by walking the raw text, following only strings and bracket depth,
 * because the text is assumed to be valid JSON. The parser is used only to decode key strings and
 * to render the new value. setRunValue descends from the root to "runs" and then to the chosen
 * run, and makes one edit whose indentation is taken from its neighbour's column.
 */
#include "SceneEdit.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace EndToEnd {

namespace {

using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view space = " \t\r\n";

// find_first_not_of returns npos past the last non-space, and min clamps it to size, so callers
// can compare the result with text.size().
std::size_t skipSpace(std::string_view text, std::size_t at) {
    return std::min(text.find_first_not_of(space, at), text.size());
}

// One past the end of the value that starts at `at`; the text is valid JSON, so
// only strings and brackets need following.
std::size_t valueEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an inner \" does not end the string.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']' || (depth == 0 && (c == ',' || space.find(c) != space.npos))) {
            if (depth == 0) return i;  // the end of a number, true, false or null
            if (--depth == 0) return i + 1;
        }
    }
    return text.size();
}

// An entry of an object or an array: where its key (if any) and its value lie.
struct Entry {
    std::string key;
    std::size_t keyAt = 0;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// `open` must index a '{' or '['. Entries come back in text order and stop at the matching close.
std::vector<Entry> entries(std::string_view text, std::size_t open) {
    std::vector<Entry> list;
    const bool object = text[open] == '{';
    std::size_t i = skipSpace(text, open + 1);
    while (i < text.size() && text[i] != '}' && text[i] != ']') {
        Entry entry{.key = {}, .keyAt = i};
        if (object) {
            const std::size_t keyEnd = valueEnd(text, i);
            entry.key = OrderedJson::parse(text.substr(i, keyEnd - i)).get<std::string>();
            // The colon may have spaces on either side.
            i = skipSpace(text, text.find(':', keyEnd) + 1);
        }
        entry.begin = i;
        entry.end = valueEnd(text, i);
        list.push_back(entry);
        i = skipSpace(text, entry.end);
        if (i < text.size() && text[i] == ',') i = skipSpace(text, i + 1);
    }
    return list;
}

std::size_t columnOf(std::string_view text, std::size_t at) {
    const std::size_t lineStart = text.rfind('\n', at);
    // For example, with "ab\n  k" and at=5, lineStart is 2 and the column is 5-2-1=2.
    return lineStart == std::string_view::npos ? at : at - lineStart - 1;
}

std::string rendered(const OrderedJson& value, std::size_t column) {
    std::string out;
    for (const char c : value.dump(2)) {
        out += c;
        // Pads every line after the first, so the closing brackets of the rendered value line up
        // under its key.
        if (c == '\n') out.append(column, ' ');
    }
    return out;
}

const Entry* find(const std::vector<Entry>& list, std::string_view key) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.key == key; });
    return found == list.end() ? nullptr : &*found;
}

// The entry a new key goes after: the nearest present one of those before it.
const Entry& predecessor(const std::vector<Entry>& run, const std::string& key) {
    static constexpr auto order =
        std::to_array<std::string_view>({"tool", "args", "stdout", "exitStatus", "stderr"});
    const auto* at = std::find(order.begin(), order.end(), key);
    while (at != order.begin()) {
        if (const Entry* entry = find(run, *--at)) return *entry;
    }
    // A key outside the order, such as "journal", is placed after the last present of the five.
    return run.back();
}

}  // namespace

std::string setRunValue(const std::string& text, std::size_t run, const std::string& key,
                        const OrderedJson& value) {
    const auto root = entries(text, skipSpace(text, 0));
    const auto runs = entries(text, find(root, "runs")->begin);
    // Throws std::out_of_range when `run` is past the last run.
    const auto members = entries(text, runs.at(run).begin);
    std::string updated = text;
    if (const Entry* entry = find(members, key)) {
        updated.replace(entry->begin, entry->end - entry->begin,
                        rendered(value, columnOf(text, entry->keyAt)));
    } else {
        const Entry& after = predecessor(members, key);
        const std::size_t column = columnOf(text, after.keyAt);
        // Inserted before any comma that follows the predecessor's value. For example, with column
        // 4 this writes `,\n    "stdout": …`.
        updated.insert(after.end, ",\n" + std::string(column, ' ') + OrderedJson(key).dump() + ": " +
                                      rendered(value, column));
    }
    return updated;
}

}  // namespace EndToEnd
