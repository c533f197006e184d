// Core Audio as a scene gives it: devices, the defaults and the client processes,
// each property a value or the statuses its reads and writes fail with.

#include <iterator>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

namespace AudioKey = SceneFormat::AudioKey;
namespace DeviceKey = SceneFormat::DeviceKey;
namespace ProcessKey = SceneFormat::ProcessKey;
namespace PropertyKey = SceneFormat::PropertyKey;

// A property's value, or {"error": status}, or its value and statuses spelt
// out, with the `more` fields a property of its own may have.
template <typename T, typename ReadValue>
AudioProperty<T> audioProperty(const Json& j, const std::string& pointer, ReadValue readValue,
                               std::vector<Field> more = {}) {
    // Three shapes are accepted. An object whose only key is the error form sets readError alone.
    // Any other object is the long form, read through readFields with value, readError, writeError
    // and then the caller's `more` fields. Anything else is the bare value. A null value, bare or
    // in the long form, leaves `value` empty, and an empty object gives an empty property.
    AudioProperty<T> property;
    // Tried before the long form because the error form is an object too; an object holding the
    // error key beside other keys reaches readFields, where that key is unknown and fails.
    if (const auto entry = singleKey(j); entry && entry->key == SceneFormat::ValueForm::error) {
        property.readError = osStatus(*entry->value, at(pointer, SceneFormat::ValueForm::error));
        return property;
    }
    if (j.is_object()) {
        std::vector<Field> fields{
            {PropertyKey::value,
             [&](const Json& value, const std::string& at) {
                 // The lambda refers to `property`; `fields` and its readers are used only within
                 // this call, so the reference does not outlive it.
                 if (!value.is_null()) property.value = readValue(value, at);
             }},
            field(PropertyKey::readError, property.readError, osStatus),
            field(PropertyKey::writeError, property.writeError, osStatus),
        };
        // The extra fields go after the three standard ones, so readFields reads them in that
        // order; moving avoids copying their std::function readers.
        fields.insert(fields.end(), std::make_move_iterator(more.begin()),
                      std::make_move_iterator(more.end()));
        readFields(j, pointer, fields);
        return property;
    }
    // A bare value; null stays unset here and is left to the caller's default.
    if (!j.is_null()) property.value = readValue(j, pointer);
    return property;
}

std::uint32_t uint32Value(const Json& j, const std::string& pointer) {
    // Flags may be written as true or false: true gives 1 and false gives 0; any other value must
    // be an integer that fits in 32 bits.
    if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
    return asInteger<std::uint32_t>(j, pointer);
}

float float32Value(const Json& j, const std::string& pointer) {
    return static_cast<float>(asNumber(j, pointer));
}

std::string stringValue(const Json& j, const std::string& pointer) {
    return asString(j, pointer);
}

// A four-character code ("bltn") or its number.
std::uint32_t fourCharValue(const Json& j, const std::string& pointer) {
    // Non-strings go through the 32-bit integer check, so a negative number fails as out of range.
    if (!j.is_string()) return asInteger<std::uint32_t>(j, pointer);
    const auto& text = j.get_ref<const std::string&>();
    if (text.size() != 4) fail(pointer, "expected four characters or an integer, found " + inQuotes(text));
    // Copied into a NUL-terminated buffer so the four characters reach fourCharCode as a C string;
    // text has exactly four bytes here.
    const char chars[5] = {text[0], text[1], text[2], text[3], 0};
    return fourCharCode(chars);
}

AudioProperty<std::uint32_t> uint32PropertyWith(const Json& j, const std::string& pointer,
                                                std::vector<Field> more) {
    auto property = audioProperty<std::uint32_t>(j, pointer, uint32Value, std::move(more));
    // osStatus never returns 0, so readError 0 means no read error was given. With no value either
    // (key absent, null, or a long form holding only writeError), the value becomes 0, so {} reads
    // as 0. An error-form property keeps no value.
    if (!property.value && property.readError == 0) property.value = 0;
    return property;
}

AudioProperty<std::uint32_t> uint32Property(const Json& j, const std::string& pointer) {
    return uint32PropertyWith(j, pointer, {});
}

AudioProperty<std::uint32_t> fourCharProperty(const Json& j, const std::string& pointer) {
    auto property = audioProperty<std::uint32_t>(j, pointer, fourCharValue);
    // Same default as the 32-bit properties: no value and no read error reads as 0.
    if (!property.value && property.readError == 0) property.value = 0;
    return property;
}

// Either the error form, which sets only `error`, or an array of channel counts, one per buffer:
// [2, 2] gives two buffers of two channels each, and [] gives none. There is no long form, and
// null fails.
ChannelLayout channels(const Json& j, const std::string& pointer) {
    ChannelLayout layout;
    if (const auto entry = singleKey(j); entry && entry->key == SceneFormat::ValueForm::error) {
        layout.error = osStatus(*entry->value, at(pointer, SceneFormat::ValueForm::error));
        return layout;
    }
    if (!j.is_array()) fail(pointer, "expected an array of channel counts, one per buffer, or an error");
    for (std::size_t i = 0; i < j.size(); ++i)
        layout.buffers.push_back(asInteger<std::uint32_t>(j[i], at(pointer, i)));
    return layout;
}

AudioProperty<std::string> stringProperty(const Json& j, const std::string& pointer) {
    // No default: a string property with no value stays empty, unlike the numeric ones.
    return audioProperty<std::string>(j, pointer, stringValue);
}

AudioProperty<float> float32Property(const Json& j, const std::string& pointer) {
    auto property = audioProperty<float>(j, pointer, float32Value);
    // As with the integer properties, no value and no read error reads as 0.0.
    if (!property.value && property.readError == 0) property.value = 0.0F;
    return property;
}

// A process's properties cannot be written, so their long form has no writeError.
template <typename Read>
auto readOnly(Read read) {
    // The check runs before the wrapped reader, so a writeError key in a process's long form fails
    // at that key instead of being read.
    return [read](const Json& j, const std::string& pointer) {
        if (j.is_object() && j.contains(PropertyKey::writeError))
            fail(at(pointer, PropertyKey::writeError), "a process's properties cannot be written");
        return read(j, pointer);
    };
}

// A pid_t, kept as the 32 bits the HAL hands over.
std::uint32_t pidValue(const Json& j, const std::string& pointer) {
    // Read as a signed 32-bit integer, then kept as its bit pattern: -1 is stored as 4294967295.
    return static_cast<std::uint32_t>(asInteger<std::int32_t>(j, pointer));
}

AudioProperty<std::uint32_t> pidProperty(const Json& j, const std::string& pointer) {
    auto property = audioProperty<std::uint32_t>(j, pointer, pidValue);
    // Unlike the other numeric properties, a pid with neither a value nor a read error does not
    // default to 0; a process without a pid leaves the key out.
    if (!property.value && property.readError == 0)
        fail(pointer, "a pid is an integer; leave it out for a process without one");
    return property;
}

std::vector<SceneDevice> devices(const Json& j, const std::string& pointer) {
    // The scratch SceneAudio is there only for its device() lookup by id; the list it builds is
    // moved out at the end.
    expectArray(j, pointer);
    SceneAudio audio;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto next = audioDevice(j[i], at(pointer, i));
        // Each device is checked against those before it, so the fault points at the later of two
        // devices that share an id.
        if (audio.device(next.id) != nullptr) {
            fail(at(at(pointer, i), DeviceKey::id), "another device has id " + std::to_string(next.id));
        }
        audio.devices.push_back(std::move(next));
    }
    return std::move(audio.devices);
}

// After the devices, whose ids a process may not take.
std::vector<SceneProcess> processes(const Json& j, const std::string& pointer, const SceneAudio& audio) {
    expectArray(j, pointer);
    // Ids are checked against the devices already in `audio`, so those must be read first, and
    // against the processes listed before this one.
    SceneAudio listed;
    for (std::size_t i = 0; i < j.size(); ++i) {
        auto next = audioProcess(j[i], at(pointer, i));
        const auto idPointer = at(at(pointer, i), ProcessKey::id);
        if (audio.device(next.id) != nullptr) fail(idPointer, "a device has id " + std::to_string(next.id));
        if (listed.process(next.id) != nullptr)
            fail(idPointer, "another process has id " + std::to_string(next.id));
        listed.processes.push_back(std::move(next));
    }
    return std::move(listed.processes);
}

}  // namespace

SceneDevice audioDevice(const Json& j, const std::string& pointer) {
    SceneDevice device;
    device.pointer = pointer;
    // Only `running` gets a default here: a device without that key has value 0 rather than none.
    device.running.value = 0;
    // A missing id is reported before any field is read, because readFields checks required keys
    // first.
    readFields(j, pointer,
               {
                   required(field(DeviceKey::id, device.id, deviceId),
                            "a device needs an " + inQuotes(DeviceKey::id)),
                   field(DeviceKey::name, device.name, stringProperty),
                   field(DeviceKey::uid, device.uid, stringProperty),
                   field(DeviceKey::inputChannels, device.inputChannels, channels),
                   field(DeviceKey::outputChannels, device.outputChannels, channels),
                   field(DeviceKey::running, device.running, uint32Property),
                   field(DeviceKey::mute, device.mute, uint32Property),
                   field(DeviceKey::volume, device.volume, float32Property),
                   field(DeviceKey::transportType, device.transportType, fourCharProperty),
               });
    return device;
}

SceneProcess audioProcess(const Json& j, const std::string& pointer) {
    SceneProcess process;
    process.pointer = pointer;
    // Both running flags default to 0 when their keys are left out.
    process.runningInput.value = 0;
    process.runningOutput.value = 0;
    // Every key but id is wrapped in readOnly, so no process property accepts a writeError.
    readFields(j, pointer,
               {
                   required(field(ProcessKey::id, process.id, processId),
                            "a process needs an " + inQuotes(ProcessKey::id)),
                   field(ProcessKey::pid, process.pid, readOnly(pidProperty)),
                   field(ProcessKey::bundleId, process.bundleId, readOnly(stringProperty)),
                   field(ProcessKey::runningInput, process.runningInput, readOnly(uint32Property)),
                   field(ProcessKey::runningOutput, process.runningOutput, readOnly(uint32Property)),
               });
    return process;
}

// Used for device ids both in the scene and in changes; it rejects the ids of
// CoreAudio::unknownObject and CoreAudio::systemObject.
AudioObjectId deviceId(const Json& j, const std::string& pointer) {
    const auto id = asInteger<AudioObjectId>(j, pointer);
    if (id == CoreAudio::unknownObject || id == CoreAudio::systemObject) {
        fail(pointer, "device ids 0 and 1 belong to the system");
    }
    return id;
}

// The same rule as deviceId, applied to process ids here and in changes.
AudioObjectId processId(const Json& j, const std::string& pointer) {
    const auto id = asInteger<AudioObjectId>(j, pointer);
    if (id == CoreAudio::unknownObject || id == CoreAudio::systemObject) {
        fail(pointer, "process ids 0 and 1 belong to the system");
    }
    return id;
}

// readFields runs the readers in the order listed, not the JSON's order. Devices come before
// processes, which check against device ids, and changes come last, which check against both
// through scene.audio.
void readAudio(const Json& j, const std::string& pointer, Scene& scene) {
    auto& audio = scene.audio;
    readFields(
        j, pointer,
        {
            field(AudioKey::deviceListError, audio.deviceListError, osStatus),
            field(AudioKey::defaultInput, audio.defaultInput, uint32Property),
            {AudioKey::defaultOutput,
             [&audio](const Json& value, const std::string& at) {
                 // The long form of defaultOutput may also hold the switch-delay key, a duration
                 // that is stored in audio.switchDelay rather than in the property.
                 audio.defaultOutput = uint32PropertyWith(
                     value, at, {field(AudioKey::switchDelay, audio.switchDelay, asDuration)});
             }},
            {AudioKey::devices,
             [&audio](const Json& value, const std::string& at) { audio.devices = devices(value, at); }},
            {AudioKey::processes,
             [&audio](const Json& value, const std::string& at) {
                 audio.processes = processes(value, at, audio);
             }},
            field(AudioKey::processListError, audio.processListError, osStatus),
            {AudioKey::changes,
             [&scene](const Json& value, const std::string& at) {
                 scene.audioChanges = readAudioChanges(value, at, scene.audio);
             }},
        });
}

}  // namespace Desktop::Sim::SceneReading
