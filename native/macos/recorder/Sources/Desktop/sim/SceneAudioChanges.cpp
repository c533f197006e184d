// What happens to the audio devices and processes by itself while a tool runs.

#include <algorithm>
#include <variant>

#include "Desktop/sim/SceneReading.hpp"
#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim::SceneReading {

namespace {

namespace ChangeKey = SceneFormat::AudioChangeKey;

// Reads one change: an optional event name and delay, plus exactly one action key, whose reader
// builds the matching alternative of `change.what`.
AudioChange audioChange(const Json& j, const std::string& pointer) {
    AudioChange change;
    change.pointer = pointer;
    // Optional because the action is known only after readFields; it holds a value exactly when at
    // least one action key was read.
    std::optional<decltype(change.what)> what;
    int actions = 0;
    // Each key that says what happens; exactly one of them must be there.
    const auto does = [&](auto read) {
        // Each action reader is wrapped to count itself and store its result. With two action
        // keys, both run and the later one overwrites `what`, which the count then catches.
        return [&what, &actions, read](const Json& value, const std::string& at) {
            ++actions;
            what = read(value, at);
        };
    };
    readFields(j, pointer,
               {
                   field(ChangeKey::afterEvent, change.afterEvent, asString),
                   field(ChangeKey::after, change.after, asDuration),
                   {ChangeKey::removeDevice, does([](const Json& value, const std::string& at) {
                        // Only the reserved ids are checked here; whether the device exists is
                        // left to ChangeCheck, which sees every change.
                        return RemoveDevice{deviceId(value, at)};
                    })},
                   {ChangeKey::addDevice, does([](const Json& value, const std::string& at) {
                        return AddDevice{audioDevice(value, at)};
                    })},
                   {ChangeKey::setDefaultOutput, does([](const Json& value, const std::string& at) {
                        return SetDefaultOutput{deviceId(value, at)};
                    })},
                   {ChangeKey::removeProcess, does([](const Json& value, const std::string& at) {
                        return RemoveProcess{processId(value, at)};
                    })},
                   {ChangeKey::addProcess, does([](const Json& value, const std::string& at) {
                        return AddProcess{audioProcess(value, at)};
                    })},
               });
    // Zero actions and two or more actions fail alike.
    if (actions != 1) {
        using namespace ChangeKey;
        fail(pointer, "a change does one of " + inQuotes(removeDevice) + ", " + inQuotes(addDevice) + ", " +
                          inQuotes(setDefaultOutput) + ", " + inQuotes(removeProcess) + " or " +
                          inQuotes(addProcess));
    }
    // actions is 1 here, so `what` holds the one action that was read.
    change.what = std::move(*what);
    return change;
}

// A change that names an object the scene never has is a typo, not a test; and one
// id is never a device's and a process's, also not one after the other.
class ChangeCheck {
public:
    // Holds references to the scene's audio and to the full list of changes, so both must outlive
    // the check; readAudioChanges keeps them alive while it runs.
    ChangeCheck(const SceneAudio& audio, const std::vector<AudioChange>& changes)
        : audio_(audio), changes_(changes) {}

    void operator()(const AudioChange& change) const {
        // Dispatches on the action's type to the check overload for it.
        std::visit([&](const auto& what) { check(change, what); }, change.what);
    }

private:
    const SceneAudio& audio_;
    const std::vector<AudioChange>& changes_;

    void check(const AudioChange& change, const RemoveDevice& removed) const {
        if (!knownDevice(removed.id))
            fail(at(change.pointer, ChangeKey::removeDevice),
                 "no device has id " + std::to_string(removed.id));
    }

    void check(const AudioChange& change, const SetDefaultOutput& chosen) const {
        if (!knownDevice(chosen.id))
            fail(at(change.pointer, ChangeKey::setDefaultOutput),
                 "no device has id " + std::to_string(chosen.id));
    }

    void check(const AudioChange& change, const RemoveProcess& removed) const {
        if (!knownProcess(removed.id))
            fail(at(change.pointer, ChangeKey::removeProcess),
                 "no process has id " + std::to_string(removed.id));
    }

    // An added device may not take a process's id, whether that process is in the scene or is
    // added by any change, before or after this one.
    void check(const AudioChange& change, const AddDevice& added) const {
        if (knownProcess(added.device.id))
            fail(at(at(change.pointer, ChangeKey::addDevice), SceneFormat::DeviceKey::id),
                 "a process has id " + std::to_string(added.device.id));
    }

    // The mirror rule: an added process may not take the id of a scene device or of a device that
    // any change adds.
    void check(const AudioChange& change, const AddProcess& added) const {
        if (knownDevice(added.process.id))
            fail(at(at(change.pointer, ChangeKey::addProcess), SceneFormat::ProcessKey::id),
                 "a device has id " + std::to_string(added.process.id));
    }

    // An object that one of the scene's changes adds.
    template <typename Added, typename IdOf>
    bool addedByAChange(AudioObjectId id, IdOf idOf) const {
        // Scans every change, not only earlier ones, so a removal may name an object that a later
        // change adds: removing device 7 passes when any change adds device 7.
        return std::any_of(changes_.begin(), changes_.end(), [&](const AudioChange& c) {
            const auto* added = std::get_if<Added>(&c.what);
            return added != nullptr && idOf(*added) == id;
        });
    }

    // A device of the scene, or one a change adds.
    bool knownDevice(AudioObjectId id) const {
        return audio_.device(id) != nullptr ||
               addedByAChange<AddDevice>(id, [](const AddDevice& a) { return a.device.id; });
    }

    bool knownProcess(AudioObjectId id) const {
        return audio_.process(id) != nullptr ||
               addedByAChange<AddProcess>(id, [](const AddProcess& a) { return a.process.id; });
    }
};

}  // namespace

std::vector<AudioChange> readAudioChanges(const Json& j, const std::string& pointer,
                                          const SceneAudio& audio) {
    expectArray(j, pointer);
    std::vector<AudioChange> changes;
    for (std::size_t i = 0; i < j.size(); ++i)
        changes.push_back(audioChange(j[i], at(pointer, i)));
    // The checks run only after every change is parsed, because each check may look at all of
    // them.
    std::ranges::for_each(changes, ChangeCheck(audio, changes));
    return changes;
}

}  // namespace Desktop::Sim::SceneReading
