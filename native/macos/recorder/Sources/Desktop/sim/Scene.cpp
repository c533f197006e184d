#include "Desktop/sim/Scene.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim {

const AttributeRead* SceneElement::attribute(std::string_view name) const {
    for (const auto& [attributeName, read] : attributes) {
        if (attributeName == name) return &read;
    }
    return nullptr;
}

const SceneApplication* Scene::application(Pid pid) const {
    for (const auto& app : applications) {
        if (app.pid == pid) return &app;
    }
    return nullptr;
}

namespace {

template <typename Objects>
auto* objectWithId(Objects& objects, AudioObjectId id) {
    const auto found =
        std::find_if(objects.begin(), objects.end(), [id](const auto& o) { return o.id == id; });
    return found == objects.end() ? nullptr : &*found;
}

}  // namespace

SceneDevice* SceneAudio::device(AudioObjectId id) {
    return objectWithId(devices, id);
}

const SceneDevice* SceneAudio::device(AudioObjectId id) const {
    return objectWithId(devices, id);
}

SceneProcess* SceneAudio::process(AudioObjectId id) {
    return objectWithId(processes, id);
}

const SceneProcess* SceneAudio::process(AudioObjectId id) const {
    return objectWithId(processes, id);
}

const SceneDevice* Scene::device(AudioObjectId id) const {
    return audio.device(id);
}

using namespace SceneReading;

namespace {

namespace SceneKey = SceneFormat::SceneKey;
namespace ClockName = SceneFormat::ClockName;

bool realClock(const Json& j, const std::string& pointer) {
    const auto& clock = asString(j, pointer);
    if (clock != ClockName::realTime && clock != ClockName::virtualTime) {
        fail(pointer, "expected " + inQuotes(ClockName::virtualTime) + " or " +
                          inQuotes(ClockName::realTime) + ", found " + inQuotes(clock));
    }
    return clock == ClockName::realTime;
}

// The whole file; each part is read by a source of its own (SceneReading.hpp).
Scene load(const Json& root) {
    Scene scene;
    readFields(
        root, "",
        {
            field(SceneKey::description, scene.description, asString),
            field(SceneKey::clock, scene.realClock, realClock),
            field(SceneKey::accessibilityTrusted, scene.accessibilityTrusted, asBool),
            {SceneKey::applications,
             [&scene](const Json& j, const std::string& p) { readApplications(j, p, scene); }},
            {SceneKey::frontmost,
             [&scene](const Json& j, const std::string& p) { readFrontmost(j, p, scene); }},
            field(SceneKey::windowList, scene.windowList, readWindowList),
            {SceneKey::audio, [&scene](const Json& j, const std::string& p) { readAudio(j, p, scene); }},
            field(SceneKey::files, scene.files, readFiles),
            // The runs belong to the scene's tests, not to the desktop.
            {SceneKey::runs, expectArray},
        });
    return scene;
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Scene parseScene(std::string_view json) {
    Json root;
    try {
        root = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& error) {
        // nlohmann reports the byte just past the fault, and its own explanation after the place.
        std::string what = error.what();
        if (const auto place = what.find("column "); place != std::string::npos) {
            if (const auto cut = what.find(": ", place); cut != std::string::npos)
                what = what.substr(cut + 2);
        }
        const std::size_t byte = error.byte > 0 ? error.byte - 1 : 0;
        fail("", "not valid JSON at " + lineAndColumn(json, byte) + ": " + what);
    }
    return load(root);
}

Scene readSceneFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) fail("", std::string("cannot be read: ") + std::strerror(errno));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) fail("", std::string("cannot be read: ") + std::strerror(errno));
    return parseScene(text.str());
}

std::string describeSceneError(const std::string& path, const SceneError& error) {
    std::string line = "desktop scene " + path + ": ";
    if (!error.pointer().empty()) line += error.pointer() + ": ";
    return line + error.what();
}

}  // namespace Desktop::Sim
