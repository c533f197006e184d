#pragma once

// The words of a scene file: every key an object of a scene may hold and the
// names of the value forms it writes. The scene reader of the simulated desktop
// and scenecapture's writer both spell them from here, so that a file one writes
// is a file the other reads; a new key is one entry here, used by both.

#include <array>
#include <cstdint>
#include <string_view>

#include "Desktop/Accessibility.hpp"

namespace SceneFormat {

// Any object may carry it; the reader skips it.
inline constexpr std::string_view commentKey = "comment";

// The whole file.
namespace SceneKey {
inline constexpr std::string_view description = "description";
inline constexpr std::string_view clock = "clock";
inline constexpr std::string_view accessibilityTrusted = "accessibilityTrusted";
inline constexpr std::string_view frontmost = "frontmost";
inline constexpr std::string_view applications = "applications";
inline constexpr std::string_view windowList = "windowList";
inline constexpr std::string_view audio = "audio";
inline constexpr std::string_view files = "files";
inline constexpr std::string_view runs = "runs";
}  // namespace SceneKey

// The values of "clock".
namespace ClockName {
inline constexpr std::string_view virtualTime = "virtual";
inline constexpr std::string_view realTime = "real";
}  // namespace ClockName

// What an application object holds besides what any element holds.
namespace ApplicationKey {
inline constexpr std::string_view pid = "pid";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view bundleId = "bundleId";
inline constexpr std::string_view responseTime = "responseTime";
inline constexpr std::string_view quitAfterRequests = "quitAfterRequests";
inline constexpr std::string_view windows = "windows";
}  // namespace ApplicationKey

// An element, an application's included (all but the last five).
namespace ElementKey {
inline constexpr std::string_view id = "id";
inline constexpr std::string_view attributes = "attributes";
inline constexpr std::string_view attributeNames = "attributeNames";
inline constexpr std::string_view actions = "actions";
inline constexpr std::string_view settable = "settable";
inline constexpr std::string_view setError = "setError";
inline constexpr std::string_view hash = "hash";
inline constexpr std::string_view children = "children";
inline constexpr std::string_view responseTime = "responseTime";
inline constexpr std::string_view hidden = "hidden";
inline constexpr std::string_view press = "press";
inline constexpr std::string_view focused = "focused";
inline constexpr std::string_view main = "main";
}  // namespace ElementKey

// An attribute an element may give by a short key of its own.
struct AttributeShorthand {
    std::string_view key;
    std::string_view attribute;
};

// The string attributes, in the order an element's names list gives them.
inline constexpr auto stringShorthands = std::to_array<AttributeShorthand>({
    {"role", "AXRole"},
    {"subrole", "AXSubrole"},
    {"roleDescription", "AXRoleDescription"},
    {"title", "AXTitle"},
    {"description", "AXDescription"},
    {"help", "AXHelp"},
    {"identifier", "AXIdentifier"},
    {"value", "AXValue"},
});

// After the string shorthands; a plain string under it is a URL.
inline constexpr AttributeShorthand urlShorthand = {"url", "AXURL"};

// An application element has this role, and its name as its title, unless its
// attributes say otherwise; a writer marks one it read without them.
inline constexpr std::string_view applicationRole = "AXApplication";
inline constexpr std::string_view roleAttribute = stringShorthands[0].attribute;
inline constexpr std::string_view titleAttribute = stringShorthands[3].attribute;

// What a press does.
namespace PressKey {
inline constexpr std::string_view show = "show";
inline constexpr std::string_view hide = "hide";
inline constexpr std::string_view toggle = "toggle";
inline constexpr std::string_view error = "error";
}  // namespace PressKey

// The one key of a typed value ({"int": 5}); "error" also stands for a failed
// read of a whole attribute, an audio property, a names list or a stream configuration.
namespace ValueForm {
inline constexpr std::string_view string = "string";
inline constexpr std::string_view integer = "int";
inline constexpr std::string_view floating = "float";
inline constexpr std::string_view boolean = "bool";
inline constexpr std::string_view ref = "ref";
inline constexpr std::string_view list = "list";
inline constexpr std::string_view point = "point";
inline constexpr std::string_view size = "size";
inline constexpr std::string_view url = "url";
inline constexpr std::string_view other = "other";
inline constexpr std::string_view error = "error";
}  // namespace ValueForm

// A generated string: `repeat` `count` times between `prefix` and `suffix`.
namespace GeneratedStringKey {
inline constexpr std::string_view repeat = "repeat";
inline constexpr std::string_view count = "count";
inline constexpr std::string_view prefix = "prefix";
inline constexpr std::string_view suffix = "suffix";
}  // namespace GeneratedStringKey

// A window-list rectangle, as CGRectCreateDictionaryRepresentation writes it and
// CGRectMakeWithDictionaryRepresentation reads it: X, Y, Width, Height.
inline constexpr auto rectangleKeys = std::to_array<std::string_view>({"X", "Y", "Width", "Height"});

// The audio object.
namespace AudioKey {
inline constexpr std::string_view deviceListError = "deviceListError";
inline constexpr std::string_view defaultInput = "defaultInput";
inline constexpr std::string_view defaultOutput = "defaultOutput";
inline constexpr std::string_view devices = "devices";
inline constexpr std::string_view processes = "processes";
inline constexpr std::string_view processListError = "processListError";
inline constexpr std::string_view changes = "changes";
// Only in the default output's long form.
inline constexpr std::string_view switchDelay = "switchDelay";
}  // namespace AudioKey

namespace DeviceKey {
inline constexpr std::string_view id = "id";
inline constexpr std::string_view name = "name";
inline constexpr std::string_view uid = "uid";
inline constexpr std::string_view inputChannels = "inputChannels";
inline constexpr std::string_view outputChannels = "outputChannels";
inline constexpr std::string_view running = "running";
inline constexpr std::string_view mute = "mute";
inline constexpr std::string_view volume = "volume";
inline constexpr std::string_view transportType = "transportType";
}  // namespace DeviceKey

namespace ProcessKey {
inline constexpr std::string_view id = "id";
inline constexpr std::string_view pid = "pid";
inline constexpr std::string_view bundleId = "bundleId";
inline constexpr std::string_view runningInput = "runningInput";
inline constexpr std::string_view runningOutput = "runningOutput";
}  // namespace ProcessKey

// An audio property's long form; its short failed form is {"error": status}.
namespace PropertyKey {
inline constexpr std::string_view value = "value";
inline constexpr std::string_view readError = "readError";
inline constexpr std::string_view writeError = "writeError";
}  // namespace PropertyKey

// An entry of the audio changes: when, and exactly one of what.
namespace AudioChangeKey {
inline constexpr std::string_view afterEvent = "afterEvent";
inline constexpr std::string_view after = "after";
inline constexpr std::string_view removeDevice = "removeDevice";
inline constexpr std::string_view addDevice = "addDevice";
inline constexpr std::string_view setDefaultOutput = "setDefaultOutput";
inline constexpr std::string_view removeProcess = "removeProcess";
inline constexpr std::string_view addProcess = "addProcess";
}  // namespace AudioChangeKey

// What playing one path of "files" does.
namespace FileKey {
inline constexpr std::string_view duration = "duration";
inline constexpr std::string_view loadError = "loadError";
inline constexpr std::string_view playReturns = "playReturns";
inline constexpr std::string_view stalls = "stalls";
inline constexpr std::string_view exists = "exists";
}  // namespace FileKey

// An AXError by name, written with or without this prefix ("cannotComplete",
// "kAXErrorCannotComplete"); a writer may as well write its number.
inline constexpr std::string_view axErrorPrefix = "kAXError";

struct NamedAxError {
    std::string_view name;
    std::int32_t code;
};

inline constexpr NamedAxError axErrorNames[] = {
    {"failure", Desktop::AxError::failure},
    {"illegalArgument", Desktop::AxError::illegalArgument},
    {"invalidUIElement", Desktop::AxError::invalidUIElement},
    {"invalidUIElementObserver", Desktop::AxError::invalidUIElementObserver},
    {"cannotComplete", Desktop::AxError::cannotComplete},
    {"attributeUnsupported", Desktop::AxError::attributeUnsupported},
    {"actionUnsupported", Desktop::AxError::actionUnsupported},
    {"notificationUnsupported", Desktop::AxError::notificationUnsupported},
    {"notImplemented", Desktop::AxError::notImplemented},
    {"notificationAlreadyRegistered", Desktop::AxError::notificationAlreadyRegistered},
    {"notificationNotRegistered", Desktop::AxError::notificationNotRegistered},
    {"apiDisabled", Desktop::AxError::apiDisabled},
    {"noValue", Desktop::AxError::noValue},
    {"parameterizedAttributeUnsupported", Desktop::AxError::parameterizedAttributeUnsupported},
    {"notEnoughPrecision", Desktop::AxError::notEnoughPrecision},
};

}  // namespace SceneFormat
