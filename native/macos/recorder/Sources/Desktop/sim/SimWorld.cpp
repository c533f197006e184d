#include "Desktop/sim/SimWorld.hpp"

#include <algorithm>
#include <variant>

#include "SceneFormat/SceneKeys.hpp"

namespace Desktop::Sim {

void SimWorld::load(Scene next) {
    std::lock_guard lock(mutex);
    ++generation;
    hidden.assign(next.elements.size(), false);
    for (NodeIndex node = 0; node < next.elements.size(); ++node)
        hidden[node] = next.elements[node].hidden;
    written.clear();
    applicationRequests.assign(next.applications.size(), 0);
    asked.assign(next.elements.size(), false);
    elementsAsked = 0;
    audio = next.audio;
    audioChangesMade.assign(next.audioChanges.size(), false);
    pendingDefaultOutput.clear();
    clock.reset(next.realClock);
    loadedAt = clock.now();
    journal.clearMemory();
    counts.clear();
    scene = std::make_shared<const Scene>(std::move(next));
}

namespace {

bool hasOutputChannels(const SceneDevice& device) {
    for (const auto channels : device.outputChannels.buffers) {
        if (channels > 0) return true;
    }
    return false;
}

}  // namespace

void SimWorld::makeDueAudioChanges() {
    if (scene->audioChanges.empty() && pendingDefaultOutput.empty()) return;
    // The scene's changes and the writes coming into sight happen in the order of
    // their moments, each one a step, so every read finds the world as it is then.
    for (;;) {
        const auto change = dueAudioChange();
        const bool writeDue =
            !pendingDefaultOutput.empty() && pendingDefaultOutput.front().seenFrom <= clock.now();
        if (writeDue && (!change || pendingDefaultOutput.front().seenFrom <= change->second)) {
            const auto id = pendingDefaultOutput.front().id;
            pendingDefaultOutput.erase(pendingDefaultOutput.begin());
            // A device that left meanwhile cannot become the default.
            if (audio.device(id) != nullptr) audio.defaultOutput.value = id;
            continue;
        }
        if (!change) return;
        audioChangesMade[change->first] = true;
        // A change is journaled under the key the scene gives it.
        nlohmann::ordered_json entry{{"event", "change"}};
        std::visit([&](const auto& what) { apply(what, entry); }, scene->audioChanges[change->first].what);
        journal.record(entry);
    }
}

std::optional<std::pair<std::size_t, double>> SimWorld::dueAudioChange() const {
    const auto& changes = scene->audioChanges;
    const double now = clock.now();
    std::optional<std::pair<std::size_t, double>> next;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (audioChangesMade[i]) continue;
        const auto from = changes[i].afterEvent ? journal.firstRecorded(*changes[i].afterEvent) : loadedAt;
        if (!from) continue;
        const double at = *from + changes[i].after;
        if (at <= now && (!next || at < next->second)) next = {i, at};
    }
    return next;
}

void SimWorld::writeDefaultOutput(AudioObjectId id) {
    if (scene->audio.switchDelay > 0) {
        pendingDefaultOutput.push_back({.seenFrom = clock.now() + scene->audio.switchDelay, .id = id});
    } else {
        audio.defaultOutput.value = id;
    }
}

std::uint32_t SimWorld::defaultOutputOnceSeen() const {
    return pendingDefaultOutput.empty() ? audio.defaultOutput.value.value_or(0)
                                        : pendingDefaultOutput.back().id;
}

void SimWorld::apply(const RemoveDevice& change, nlohmann::ordered_json& entry) {
    entry[SceneFormat::AudioChangeKey::removeDevice] = change.id;
    std::erase_if(audio.devices, [&](const SceneDevice& d) { return d.id == change.id; });
    // As the system does when the default output goes away: it falls back to
    // another device that can play.
    if (audio.defaultOutput.value == change.id) {
        const auto fallback = std::find_if(audio.devices.begin(), audio.devices.end(), hasOutputChannels);
        audio.defaultOutput.value = fallback == audio.devices.end() ? CoreAudio::unknownObject : fallback->id;
        entry["defaultOutput"] = *audio.defaultOutput.value;
    }
}

void SimWorld::apply(const AddDevice& change, nlohmann::ordered_json& entry) {
    entry[SceneFormat::AudioChangeKey::addDevice] = change.device.id;
    if (auto* present = audio.device(change.device.id)) {
        *present = change.device;
    } else {
        audio.devices.push_back(change.device);
    }
}

void SimWorld::apply(const SetDefaultOutput& change, nlohmann::ordered_json& entry) {
    entry[SceneFormat::AudioChangeKey::setDefaultOutput] = change.id;
    audio.defaultOutput.value = change.id;
}

void SimWorld::apply(const RemoveProcess& change, nlohmann::ordered_json& entry) {
    entry[SceneFormat::AudioChangeKey::removeProcess] = change.id;
    std::erase_if(audio.processes, [&](const SceneProcess& p) { return p.id == change.id; });
}

void SimWorld::apply(const AddProcess& change, nlohmann::ordered_json& entry) {
    entry[SceneFormat::AudioChangeKey::addProcess] = change.process.id;
    if (auto* present = audio.process(change.process.id)) {
        *present = change.process;
    } else {
        audio.processes.push_back(change.process);
    }
}

std::string SimWorld::elementName(NodeIndex node) const {
    const auto& element = scene->elements[node];
    return element.id ? *element.id : element.pointer;
}

}  // namespace Desktop::Sim
