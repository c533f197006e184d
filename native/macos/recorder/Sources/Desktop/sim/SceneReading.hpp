#pragma once

// What the parts of the scene reader share: the place of a fault as a JSON
// pointer, the one way an object's keys are checked and read, the plain value
// readers, and each part's entry. Only the reader's own sources include it.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Desktop/sim/Scene.hpp"

namespace Desktop::Sim::SceneReading {

using Json = nlohmann::ordered_json;

// The pointer of a key or an index below `pointer`.
std::string at(const std::string& pointer, std::string_view key);
std::string at(const std::string& pointer, std::size_t index);

[[noreturn]] void fail(const std::string& pointer, const std::string& message);

std::string inQuotes(std::string_view text);
// A JSON value's kind as a fault names it.
const char* typeName(const Json& j);

// An object whose keys (but "comment") are all among `keys`.
void expectObject(const Json& j, const std::string& pointer, std::initializer_list<std::string_view> keys);
void expectArray(const Json& j, const std::string& pointer);

// One key a scene object may hold, and what reading it does.
struct Field {
    std::string_view key;
    // Empty for a key that the tree reader's first pass, which lays out the trees, reads.
    std::function<void(const Json& value, const std::string& pointer)> read;
    // For a key the object cannot do without: the fault when it is missing.
    std::string missing = {};
};

// A field read into `target` by `read`, which checks its value and says where it is wrong.
template <typename T, typename Read>
Field field(std::string_view key, T& target, Read read) {
    return {key, [&target, read](const Json& value, const std::string& pointer) {
                target = read(value, pointer);
            }};
}

Field readByTheTreePass(std::string_view key);
Field required(Field known, std::string missing);

// The one way an object of the scene is read, so that the keys it may hold are
// the keys that are read: any other key (but "comment") is a fault, then every
// required key must be there, then each field present is read in the order given.
void readFields(const Json& j, const std::string& pointer, const std::vector<Field>& fields);

const std::string& asString(const Json& j, const std::string& pointer);
bool asBool(const Json& j, const std::string& pointer);
double asNumber(const Json& j, const std::string& pointer);
// Seconds, 0 or more.
double asDuration(const Json& j, const std::string& pointer);

template <typename Int>
Int asInteger(const Json& j, const std::string& pointer) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) return static_cast<Int>(v);
        fail(pointer, "integer out of range");
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v >= static_cast<std::int64_t>(std::numeric_limits<Int>::min()) &&
            (v < 0 ||
             static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))) {
            return static_cast<Int>(v);
        }
        fail(pointer, "integer out of range");
    }
    fail(pointer, std::string("expected an integer, found ") + typeName(j));
}

// An AXError: its number, or its name with or without the "kAXError" prefix.
std::int32_t axErrorCode(const Json& j, const std::string& pointer);
// An OSStatus: its number, or its four characters ("nope", "who?").
std::int32_t osStatus(const Json& j, const std::string& pointer);

struct Entry {
    std::string key;
    const Json* value = nullptr;
};

// An object with exactly one key, as typed values and errors are written.
std::optional<Entry> singleKey(const Json& j);

// A text written short (`{"repeat": ...}`); an object with a "repeat" key is always one.
bool isGeneratedString(const Json& j);
std::string generatedString(const Json& j, const std::string& pointer);

// The parts of a scene, each read by its own source.
using ElementIds = std::map<std::string, NodeIndex>;

// SceneTrees.cpp: the applications, their elements and the frontmost one.
void readApplications(const Json& j, const std::string& pointer, Scene& scene);
void readFrontmost(const Json& j, const std::string& pointer, Scene& scene);

// SceneValues.cpp: attribute values, whose references name elements by id.
NodeIndex reference(const Json& j, const std::string& pointer, const ElementIds& ids);
std::vector<NodeIndex> references(const Json& j, const std::string& pointer, const ElementIds& ids);
SceneValue sceneValue(const Json& j, const std::string& pointer, const ElementIds& ids);
AttributeRead attributeRead(const Json& j, const std::string& pointer, const ElementIds& ids);

// SceneWindowList.cpp: the window server's list, null when the call gives nothing.
std::optional<std::vector<std::optional<WindowDictionary>>> readWindowList(const Json& j,
                                                                           const std::string& pointer);

// SceneAudio.cpp: devices, defaults and client processes, then their changes.
void readAudio(const Json& j, const std::string& pointer, Scene& scene);
SceneDevice audioDevice(const Json& j, const std::string& pointer);
SceneProcess audioProcess(const Json& j, const std::string& pointer);
AudioObjectId deviceId(const Json& j, const std::string& pointer);
AudioObjectId processId(const Json& j, const std::string& pointer);

// SceneAudioChanges.cpp: what happens to the audio objects while a tool runs.
std::vector<AudioChange> readAudioChanges(const Json& j, const std::string& pointer, const SceneAudio& audio);

// SceneFiles.cpp: what playing a path does.
std::map<std::string, SceneFile> readFiles(const Json& j, const std::string& pointer);

}  // namespace Desktop::Sim::SceneReading
