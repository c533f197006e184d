/*
 * Tests the simulated desktop's Core Audio hardware and audio playback against JSON scenes. Each
 * test first loads a scene or an empty desktop. It then checks the status codes and values that
 * size, read and write calls return, and the entries SimPlatform's journal records. A scene field
 * can take several forms (a plain value, {"value"}, {"error"}, {"readError"}, {"writeError"}), and
 * the tests pin how each form answers hasProperty, size and read calls. Timed behaviour is driven
 * by sleeping the simulated clock, which releases scheduled scene changes and pending
 * default-output switches and ends playback.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Desktop/Desktop.hpp"
#include "Desktop/sim/SimDesktop.hpp"
#include "Desktop/sim/SimPlatform.hpp"

namespace {

namespace CA = Desktop::CoreAudio;
using Desktop::PropertyAddress;
using nlohmann::json;

// Addresses given no scope use the global one, which the journal prints as "glob". Mute and volume
// here are output-scope addresses, so the same selector in input scope is absent.
constexpr PropertyAddress devices{.selector = CA::hardwareDevices};
constexpr PropertyAddress defaultOutput{.selector = CA::defaultOutputDevice};
constexpr PropertyAddress defaultInput{.selector = CA::defaultInputDevice};
constexpr PropertyAddress outputStreams{.selector = CA::streamConfiguration, .scope = CA::scopeOutput};
constexpr PropertyAddress inputStreams{.selector = CA::streamConfiguration, .scope = CA::scopeInput};
constexpr PropertyAddress objectName{.selector = CA::objectName};
constexpr PropertyAddress uid{.selector = CA::deviceUID};
constexpr PropertyAddress running{.selector = CA::deviceIsRunningSomewhere};
constexpr PropertyAddress mute{.selector = CA::mute, .scope = CA::scopeOutput};
constexpr PropertyAddress volume{.selector = CA::virtualMainVolume, .scope = CA::scopeOutput};
constexpr PropertyAddress transport{.selector = CA::transportType};
constexpr PropertyAddress processes{.selector = CA::processObjectList};
constexpr PropertyAddress pid{.selector = CA::processPID};
constexpr PropertyAddress bundleId{.selector = CA::processBundleID};
constexpr PropertyAddress runningInput{.selector = CA::processIsRunningInput};
constexpr PropertyAddress runningOutput{.selector = CA::processIsRunningOutput};

// Status codes are signed 32-bit, so the four-character code is cast to compare equal with write
// results and journal statuses.
constexpr std::int32_t nope = static_cast<std::int32_t>(Desktop::fourCharCode("nope"));

// One device per field form. Device 40 is input-only and running. 41 has plain values. 42 has an
// error or write error on nearly every field and a null uid. 43 has no uid, mute or volume, and
// gives its transport type as a raw number.
constexpr const char* studio = R"({"audio": {
    "defaultInput": {"error": "what"},
    "defaultOutput": 43,
    "devices": [
      {"id": 40, "name": "MacBook Pro Microphone", "uid": "BuiltInMicrophoneDevice", "inputChannels": [1],
       "running": true},
      {"id": 41, "name": "MacBook Pro Speakers", "uid": "BuiltInSpeakerDevice", "outputChannels": [2],
       "mute": 1, "volume": 0.25, "transportType": "bltn"},
      {"id": 42, "name": {"error": "who?"}, "uid": null, "outputChannels": [1, 1, 2], "inputChannels": {"error": 7},
       "mute": {"value": 0, "writeError": "nope"}, "volume": {"error": "what"}, "transportType": {"error": "what"}},
      {"id": 43, "name": "External Headphones", "outputChannels": [2], "transportType": 1970496032}]}})";

// Loads the scene before calling current(), so the returned reference is to the hardware of the
// scene just loaded.
Desktop::AudioHardware& audioOn(std::string_view scene) {
    Desktop::Sim::loadScene(scene);
    return Desktop::current().audioHardware();
}

TEST(SimAudioHardware, SizesAndStreamConfigurations) {
    auto& audio = audioOn(studio);
    // One expected outcome per object and address; size is checked only when code is 0.
    struct Case {
        Desktop::AudioObjectId object;
        PropertyAddress address;
        std::int32_t code;
        std::uint32_t size;
    };
    // Sizes follow the data. A device list takes 4 bytes per id, so four devices give 16. A stream
    // configuration takes 8 bytes plus 16 per buffer: one buffer gives 24, three give 56, and no
    // output channels give 0. A name takes 8 whatever its length. {"error": 7} reports code 7, and
    // a missing property or an id no object has reports the matching Core Audio error.
    for (const auto& c : {
             Case{CA::systemObject, devices, 0, 16},
             Case{CA::systemObject, defaultOutput, 0, 4},
             Case{40, inputStreams, 0, 24},
             Case{40, outputStreams, 0, 0},
             Case{42, outputStreams, 0, 56},
             Case{42, inputStreams, 7, 0},
             Case{41, objectName, 0, 8},
             Case{41, volume, 0, 4},
             Case{43, volume, CA::unknownPropertyError, 0},
             Case{99, objectName, CA::badObjectError, 0},
         }) {
        // Tags each failure with the object and selector, since every case runs inside one test.
        SCOPED_TRACE(testing::Message() << c.object << " " << c.address.selector);
        const auto size = audio.propertyDataSize(c.object, c.address);
        EXPECT_EQ(size.code, c.code);
        // The size only means something when the call succeeded, so failing cases check the code
        // alone.
        if (c.code == 0) {
            EXPECT_EQ(size.value, c.size);
        }
    }

    // readObjectIds takes a byte count. 16 bytes yield all four ids, and 8 bytes cut the list to
    // the first two.
    const auto ids = audio.readObjectIds(CA::systemObject, devices, 16);
    EXPECT_EQ(ids.value, (std::vector<Desktop::AudioObjectId>{40, 41, 42, 43}));
    EXPECT_EQ(audio.readObjectIds(CA::systemObject, devices, 8).value,
              (std::vector<Desktop::AudioObjectId>{40, 41}));
    EXPECT_EQ(audio.readStreamConfiguration(42, outputStreams, 56).value,
              (std::vector<std::uint32_t>{1, 1, 2}));
    EXPECT_NE(audio.readStreamConfiguration(42, outputStreams, 24).code, 0) << "the buffer is too small";
    // A device with no output channels reads back an empty configuration rather than an error,
    // even with a zero-byte buffer.
    EXPECT_EQ(audio.readStreamConfiguration(40, outputStreams, 0).value, std::vector<std::uint32_t>{});
}

TEST(SimAudioHardware, ReadsPresentMissingAndFailing) {
    auto& audio = audioOn(studio);
    // A value given as {"error": "what"} makes the read fail with that text's four-character code.
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultInput).code, Desktop::fourCharCode("what"));
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 43U);
    // running is a flag: true reads 1, and device 41, which lacks the field, reads 0 with no
    // error.
    EXPECT_EQ(audio.readUInt32(40, running).value, 1U);
    EXPECT_EQ(audio.readUInt32(41, running).value, 0U);
    EXPECT_EQ(audio.readString(41, objectName).value, "MacBook Pro Speakers");
    // The name of 42 is given as {"error": "who?"}, which reads back as unknownPropertyError.
    EXPECT_EQ(audio.readString(42, objectName).code, CA::unknownPropertyError);
    // A null uid succeeds with code 0 and no value; the uid left out on 43 also reads as no value.
    const auto nullUid = audio.readString(42, uid);
    EXPECT_EQ(nullUid.code, 0);
    EXPECT_FALSE(nullUid.value.has_value());
    EXPECT_EQ(audio.readString(43, uid).value, std::nullopt);

    // hasProperty reports whether the field is in the scene, not whether reading it works. 42's
    // volume is there but fails to read, and 43 has no mute at all.
    EXPECT_TRUE(audio.hasProperty(41, mute));
    EXPECT_TRUE(audio.hasProperty(42, volume)) << "present, though its reads fail";
    EXPECT_FALSE(audio.hasProperty(43, mute));
    EXPECT_FALSE(audio.hasProperty(41, PropertyAddress{.selector = CA::mute, .scope = CA::scopeInput}));
    EXPECT_FALSE(audio.hasProperty(99, objectName));
    EXPECT_EQ(audio.readFloat32(41, volume).value, 0.25F);
    EXPECT_EQ(audio.readFloat32(42, volume).code, Desktop::fourCharCode("what"));
    EXPECT_EQ(audio.readUInt32(43, mute).code, CA::unknownPropertyError);

    // Transport type may be given as four-character text or as a number; 43's number reads equal
    // to fourCharCode("usb "). A field given as an error is present but fails, and one left out is
    // absent and reads unknownPropertyError.
    EXPECT_EQ(audio.readUInt32(41, transport).value, Desktop::fourCharCode("bltn"));
    EXPECT_EQ(audio.readUInt32(43, transport).value, Desktop::fourCharCode("usb "))
        << "written as its number";
    EXPECT_EQ(audio.readUInt32(42, transport).code, Desktop::fourCharCode("what"));
    EXPECT_TRUE(audio.hasProperty(42, transport));
    EXPECT_FALSE(audio.hasProperty(40, transport));
    EXPECT_EQ(audio.readUInt32(40, transport).code, CA::unknownPropertyError);
}

TEST(SimAudioHardware, WritesChangeTheDeviceAndAreJournaledWithBeforeAndAfter) {
    auto& audio = audioOn(studio);
    // Each write returns a status. 42's mute has a writeError, so it fails with nope. 42's volume
    // write succeeds though its reads fail. Switching the default output to an id with no device
    // gives badObjectError, and writing mute on 43, which lacks it, fails.
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 41), 0);
    EXPECT_EQ(audio.writeUInt32(41, mute, 0), 0);
    EXPECT_EQ(audio.writeFloat32(41, volume, 0.85F), 0);
    EXPECT_EQ(audio.writeUInt32(42, mute, 1), nope);
    EXPECT_EQ(audio.writeFloat32(42, volume, 0.5F), 0);
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 77), CA::badObjectError);
    EXPECT_NE(audio.writeUInt32(43, mute, 0), 0);

    // Only successful writes change what later reads see; 42's mute keeps its scene value 0.
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 41U);
    EXPECT_EQ(audio.readUInt32(41, mute).value, 0U);
    EXPECT_EQ(audio.readFloat32(41, volume).value, 0.85F);
    EXPECT_EQ(audio.readUInt32(42, mute).value, 0U);

    // Every write is journaled in call order, failed ones included. before and after hold the
    // value around the write, so a refused write has the same value in both.
    const auto journal = Desktop::Sim::SimPlatform::instance().journal();
    ASSERT_EQ(journal.size(), 7U);
    EXPECT_EQ(journal[0],
              (json{{"event", "setDefaultOutput"}, {"before", 43}, {"after", 41}, {"status", 0}}));
    EXPECT_EQ(journal[1],
              (json{{"event", "setMute"}, {"device", 41}, {"before", 1}, {"after", 0}, {"status", 0}}));
    EXPECT_EQ(
        journal[2],
        (json{{"event", "setVolume"}, {"device", 41}, {"before", 0.25}, {"after", 0.85}, {"status", 0}}));
    EXPECT_EQ(journal[3],
              (json{{"event", "setMute"}, {"device", 42}, {"before", 0}, {"after", 0}, {"status", nope}}));
    EXPECT_EQ(journal[4], (json{{"event", "setVolume"}, {"device", 42}, {"after", 0.5}, {"status", 0}}))
        << "an unreadable volume has no before";
    EXPECT_EQ(
        journal[5],
        (json{{"event", "setDefaultOutput"}, {"before", 41}, {"after", 41}, {"status", CA::badObjectError}}));
    // The mute write to 43, which has no mute, is journaled as a generic audioWrite rather than
    // setMute.
    EXPECT_EQ(journal[6]["event"], "audioWrite");
}

TEST(SimAudioHardware, DefaultOutputSwitchThatFails) {
    // A writeError on the default output makes the switch fail with that code and leaves the old
    // default in place.
    auto& audio = audioOn(R"({"audio": {"defaultOutput": {"value": 43, "writeError": "nope"},
        "devices": [{"id": 41, "outputChannels": [2]}, {"id": 43, "outputChannels": [2]}]}})");
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 41), nope);
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 43U);
}

// Where the HAL delivers its notices is no change a user sees: the setting is
// counted, never journaled, and only the system object has it.
TEST(SimAudioHardware, TheNotificationRunLoopIsSetWithoutAJournalEntry) {
    auto& audio = audioOn(studio);
    constexpr PropertyAddress runLoop{.selector = CA::hardwareRunLoop};
    EXPECT_EQ(audio.writeNullRunLoop(CA::systemObject, runLoop), 0);
    // requestCount counts calls under the method's name, so the run-loop write shows up there
    // though it leaves no journal entry.
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().requestCount("audioHardware.writeNullRunLoop"), 1U);
    EXPECT_TRUE(Desktop::Sim::SimPlatform::instance().journal().empty());

    // A device refuses the run-loop address with unknownPropertyError.
    EXPECT_EQ(audio.writeNullRunLoop(41, runLoop), CA::unknownPropertyError);
    EXPECT_NE(audio.writeUInt32(CA::systemObject, runLoop, 0), 0) << "a run loop is no 4-byte value";
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal().size(), 2U) << "refused writes are journaled";
}

// The platform makes a switch of the default output a moment after it is
// asked. Reads see each write only after the scene's delay, in the order they
// were made and among the scene's own changes; the journal has each write when
// it is made, after the last value written.
TEST(SimAudioHardware, AWriteOfTheDefaultOutputIsSeenOnlyAfterTheSwitchDelay) {
    // Timeline: the write of 41 at 0 s is seen at 0.3 s, and the write of 43 at 0.2 s is seen at
    // 0.5 s. The scene's change, counted from load, lands at 0.4 s. Each read below falls between
    // two of these moments.
    auto& audio = audioOn(R"({"audio": {"defaultOutput": {"value": 42, "switchDelay": 0.3},
        "devices": [{"id": 41, "outputChannels": [2]}, {"id": 42, "outputChannels": [2]},
                    {"id": 43, "outputChannels": [2]}],
        "changes": [{"after": 0.4, "setDefaultOutput": 42}]}})");
    auto& clock = Desktop::current().clock();
    const auto reads = [&] { return audio.readUInt32(CA::systemObject, defaultOutput).value; };

    // Right after the write the old default 42 still reads back, though the write returned
    // success.
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 41), 0);
    EXPECT_EQ(reads(), 42U);
    clock.sleep(0.2);
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 43), 0);
    EXPECT_EQ(reads(), 42U);
    clock.sleep(0.1);
    EXPECT_EQ(reads(), 41U);
    clock.sleep(0.15);
    EXPECT_EQ(reads(), 42U) << "the scene's change at 0.4 s";
    clock.sleep(0.05);
    EXPECT_EQ(reads(), 43U) << "the second write, seen at 0.5 s, comes after the change";
    // The second write's before is 41, the value last written, not the 42 that reads still showed.
    // The change entry comes last because it happened at 0.4 s, after both writes.
    EXPECT_EQ(
        Desktop::Sim::SimPlatform::instance().journal(),
        (std::vector<json>{{{"event", "setDefaultOutput"}, {"before", 42}, {"after", 41}, {"status", 0}},
                           {{"event", "setDefaultOutput"}, {"before", 41}, {"after", 43}, {"status", 0}},
                           {{"event", "change"}, {"setDefaultOutput", 42}}}));
}

TEST(SimAudioHardware, NoDeviceListAtAll) {
    // deviceListError fails the device list itself, for its size and its read alike, even though
    // the scene lists a device.
    auto& audio = audioOn(R"({"audio": {"deviceListError": "what", "devices": [{"id": 41}]}})");
    EXPECT_EQ(audio.propertyDataSize(CA::systemObject, devices).code, Desktop::fourCharCode("what"));
    EXPECT_EQ(audio.readObjectIds(CA::systemObject, devices, 4).code, Desktop::fourCharCode("what"));
}

// Core Audio's client processes, each field in each of its forms. Their ids
// share one space with the devices'.
constexpr const char* clients = R"({"audio": {
    "defaultOutput": 41,
    "devices": [{"id": 40, "inputChannels": [1], "running": true}, {"id": 41, "outputChannels": [2]}],
    "processes": [
      {"id": 91, "pid": 812, "bundleId": "us.zoom.xos", "runningInput": true, "runningOutput": true},
      {"id": 92, "pid": {"value": 900, "readError": "what"}, "bundleId": "", "runningInput": 1},
      {"id": 93, "bundleId": null, "runningInput": {"error": "!obj"},
       "runningOutput": {"value": 1, "readError": "nope"}},
      {"id": 94, "pid": -1, "bundleId": {"error": "what"}, "runningInput": {"value": null}},
      {"id": 95, "pid": {"error": "who?"}, "bundleId": {"value": "com.apple.Siri"}, "runningOutput": 7}]}})";

// Sizes the list first and reads exactly that many bytes, so it returns the whole list; a failed
// read gives an empty vector.
std::vector<Desktop::AudioObjectId> listed(Desktop::AudioHardware& audio, const PropertyAddress& list) {
    const auto size = audio.propertyDataSize(CA::systemObject, list);
    return audio.readObjectIds(CA::systemObject, list, *size.value)
        .value.value_or(std::vector<Desktop::AudioObjectId>{});
}

TEST(SimAudioProcesses, EachFieldReadsInEachOfItsForms) {
    auto& audio = audioOn(clients);
    // Cast to signed so it compares with the int32 status codes.
    constexpr auto what = static_cast<std::int32_t>(Desktop::fourCharCode("what"));
    struct Case {
        Desktop::AudioObjectId object;
        PropertyAddress address;
        std::int32_t code;
        std::optional<std::uint32_t> value;
    };
    // Each process shows one form. {"value", "readError"} fails reads with the readError though a
    // value is given. A pid of -1 reads back as 0xFFFFFFFF, and runningOutput 7 reads 7 rather
    // than 1. {"value": null} and a flag left out read 0, a pid left out reads
    // unknownPropertyError, and {"error": "!obj"} reads badObjectError.
    for (const auto& c : {
             Case{91, pid, 0, 812},
             Case{91, runningInput, 0, 1},
             Case{91, runningOutput, 0, 1},
             Case{92, pid, what, std::nullopt},
             Case{92, runningInput, 0, 1},
             Case{92, runningOutput, 0, 0},
             Case{93, pid, CA::unknownPropertyError, std::nullopt},
             Case{93, runningInput, CA::badObjectError, std::nullopt},
             Case{93, runningOutput, nope, std::nullopt},
             Case{94, pid, 0, 0xFFFFFFFFU},
             Case{94, runningInput, 0, 0},
             Case{95, pid, CA::unknownPropertyError, std::nullopt},
             Case{95, runningOutput, 0, 7},
         }) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.address.selector);
        const auto read = audio.readUInt32(c.object, c.address);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.value, c.value);
    }

    // Bundle ids are strings, so code and optional text are checked together.
    struct StringCase {
        Desktop::AudioObjectId object;
        std::int32_t code;
        std::optional<std::string> value;
    };
    // Empty text is a value. null succeeds with no value, an error form fails with its code, and
    // {"value": text} reads like plain text.
    for (const auto& c : {
             StringCase{91, 0, "us.zoom.xos"},
             StringCase{92, 0, ""},
             StringCase{93, 0, std::nullopt},
             StringCase{94, what, std::nullopt},
             StringCase{95, 0, "com.apple.Siri"},
         }) {
        SCOPED_TRACE(c.object);
        const auto read = audio.readString(c.object, bundleId);
        EXPECT_EQ(read.code, c.code);
        EXPECT_EQ(read.value, c.value);
    }

    // A process left without a pid lacks the property; one whose read fails has it.
    EXPECT_FALSE(audio.hasProperty(93, pid));
    EXPECT_TRUE(audio.hasProperty(95, pid));
    EXPECT_TRUE(audio.hasProperty(92, bundleId));
}

TEST(SimAudioProcesses, EachKindOfObjectAnswersForItsOwnProperties) {
    auto& audio = audioOn(clients);
    // Processes and devices are listed separately, each in scene order, though their ids share one
    // space.
    EXPECT_EQ(listed(audio, processes), (std::vector<Desktop::AudioObjectId>{91, 92, 93, 94, 95}));
    EXPECT_EQ(listed(audio, devices), (std::vector<Desktop::AudioObjectId>{40, 41}));
    EXPECT_EQ(audio.readObjectIds(CA::systemObject, processes, 8).value,
              (std::vector<Desktop::AudioObjectId>{91, 92}))
        << "cut to the caller's buffer";

    struct Case {
        Desktop::AudioObjectId object;
        PropertyAddress address;
        std::int32_t code;
        std::uint32_t size;
    };
    // The process list takes 4 bytes per id, so five give 20. A bundle id takes 8 like other
    // strings, and a pid or a flag takes 4. Any element other than 0 is refused, on processes and
    // on the system's process list alike.
    for (const auto& c : {
             Case{CA::systemObject, processes, 0, 20},
             Case{91, bundleId, 0, 8},
             Case{91, pid, 0, 4},
             Case{92, pid, 0, 4},
             Case{93, runningOutput, 0, 4},
             Case{93, pid, CA::unknownPropertyError, 0},
             // Neither kind has the other's properties, nor a process any outside the global scope.
             Case{91, objectName, CA::unknownPropertyError, 0},
             Case{91, running, CA::unknownPropertyError, 0},
             Case{40, runningInput, CA::unknownPropertyError, 0},
             Case{91, {.selector = CA::processPID, .scope = CA::scopeInput}, CA::unknownPropertyError, 0},
             Case{91, {.selector = CA::processPID, .element = 1}, CA::unknownPropertyError, 0},
             Case{CA::systemObject,
                  {.selector = CA::processObjectList, .element = 1},
                  CA::unknownPropertyError,
                  0},
             Case{99, pid, CA::badObjectError, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.object << " " << c.address.selector);
        const auto size = audio.propertyDataSize(c.object, c.address);
        EXPECT_EQ(size.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(size.value, c.size);
        }
        // hasProperty is true exactly where the size call succeeds, in every case above.
        EXPECT_EQ(audio.hasProperty(c.object, c.address), c.code == 0);
    }

    // Reads of the wrong type fail rather than converting.
    EXPECT_NE(audio.readString(91, pid).code, 0) << "a pid is no string";
    EXPECT_NE(audio.readUInt32(91, bundleId).code, 0) << "a bundle identifier is no number";
    EXPECT_NE(audio.readObjectIds(CA::systemObject, pid, 4).code, 0);
    // An id no object has fails with badObjectError for process properties, as for device ones.
    EXPECT_EQ(audio.readUInt32(99, runningInput).code, CA::badObjectError);

    // Nothing of a process can be written, and a process is no device to play on.
    EXPECT_EQ(audio.writeUInt32(91, runningInput, 0), CA::illegalOperationError);
    // The refused process write leaves runningInput at 1. The default output likewise stays 41
    // after a process id is refused for it.
    EXPECT_EQ(audio.readUInt32(91, runningInput).value, 1U);
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 91), CA::badObjectError);
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 41U);
    // Both refused writes are journaled. The process write appears as a generic audioWrite with
    // the object, the selector and scope as four-character text, the value and the status.
    const auto journal = Desktop::Sim::SimPlatform::instance().journal();
    ASSERT_EQ(journal.size(), 2U);
    EXPECT_EQ(journal[0], (json{{"event", "audioWrite"},
                                {"object", 91},
                                {"selector", "piri"},
                                {"scope", "glob"},
                                {"value", 0},
                                {"status", CA::illegalOperationError}}));
}

// Without "processes" a scene's list is there and empty, as on a Mac where no
// client uses audio; "processListError" makes it fail, and "who?" takes it
// away, as on a system from before the list.
TEST(SimAudioProcesses, TheListItselfExistsFailsOrIsMissing) {
    constexpr auto what = static_cast<std::int32_t>(Desktop::fourCharCode("what"));
    struct Case {
        const char* scene;
        bool has;
        std::int32_t code;
    };
    for (const auto& c : {
             // A scene with no audio section at all still has an empty process list.
             Case{R"({})", true, 0},
             Case{R"({"audio": {"processListError": "what", "processes": [{"id": 91}]}})", true, what},
             Case{R"({"audio": {"processListError": "who?", "processes": [{"id": 91}]}})", false,
                  CA::unknownPropertyError},
         }) {
        SCOPED_TRACE(c.scene);
        // Each case loads its own scene, so hasProperty, size and read all see the same list
        // state.
        auto& audio = audioOn(c.scene);
        EXPECT_EQ(audio.hasProperty(CA::systemObject, processes), c.has);
        const auto size = audio.propertyDataSize(CA::systemObject, processes);
        EXPECT_EQ(size.code, c.code);
        // 64 bytes is more than any case needs, so a failing code comes from the list's state, not
        // the buffer.
        const auto ids = audio.readObjectIds(CA::systemObject, processes, 64);
        EXPECT_EQ(ids.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(size.value, 0U);
            EXPECT_EQ(ids.value, std::vector<Desktop::AudioObjectId>{});
        }
    }
    // The objects are still there for a client that kept their ids.
    auto& audio = audioOn(R"({"audio": {"processListError": "what", "processes": [{"id": 91, "pid": 5}]}})");
    EXPECT_EQ(audio.readUInt32(91, pid).value, 5U);
}

// A headset that drops out during playback and comes back with a new ID, and
// the user choosing an output of their own, timed from the play.
constexpr const char* changingDesk = R"({
  "files": {"/virtual/notice.wav": {"duration": 1}},
  "audio": {
    "defaultOutput": 42,
    "devices": [
      {"id": 41, "name": "MacBook Pro Speakers", "uid": "BuiltInSpeakerDevice", "outputChannels": [2]},
      {"id": 42, "name": "AirPods Pro", "uid": "AirPodsPro-1", "outputChannels": [2]}],
    "changes": [
      {"afterEvent": "change", "after": 0.2, "addDevice": {"id": 50, "name": "AirPods Pro", "uid": "AirPodsPro-1",
                                                         "outputChannels": [2]}},
      {"afterEvent": "play", "after": 0.3, "removeDevice": 42},
      {"afterEvent": "play", "after": 0.9, "setDefaultOutput": 50}]}})";

// Same as listed, for the device list only.
std::vector<Desktop::AudioObjectId> listedDevices(Desktop::AudioHardware& audio) {
    const auto size = audio.propertyDataSize(CA::systemObject, devices);
    return audio.readObjectIds(CA::systemObject, devices, *size.value)
        .value.value_or(std::vector<Desktop::AudioObjectId>{});
}

TEST(SimAudioChanges, HappenOnTheClockFromTheirEventEarliestFirstAndAreJournaled) {
    auto& audio = audioOn(changingDesk);
    auto& clock = Desktop::current().clock();
    // Play starts at 5 s. The removal is due at 5.3 s, and the add waits for that first change,
    // landing 0.2 s later at 5.5 s. The default switch is due at 5.9 s. Changes tied to an event
    // wait for it, so 5 s of sleep moves nothing.
    clock.sleep(5);
    EXPECT_EQ(listedDevices(audio), (std::vector<Desktop::AudioObjectId>{41, 42}))
        << "nothing before the play";
    // This write is journaled but is no scene change, so it does not start the add that waits for
    // a change.
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 41), 0);

    // createPlayer returns either a player or error text; std::get throws if the path failed to
    // load, which fails the test.
    auto player = std::get<std::unique_ptr<Desktop::AudioPlayer>>(
        Desktop::current().audioPlayback().createPlayer("/virtual/notice.wav"));
    ASSERT_TRUE(player->play());
    // 0.29 s after play the removal, due at 0.3 s, has not happened; 0.02 s more passes it.
    clock.sleep(0.29);
    EXPECT_EQ(listedDevices(audio), (std::vector<Desktop::AudioObjectId>{41, 42}));
    clock.sleep(0.02);
    EXPECT_EQ(listedDevices(audio), (std::vector<Desktop::AudioObjectId>{41}));
    EXPECT_EQ(audio.readString(42, uid).code, CA::badObjectError) << "a removed device is gone";
    // Both remaining changes are due by now; the re-added headset comes first.
    clock.sleep(1.0);
    // Both due changes ran in time order: 50 was added at 5.5 s before the default moved to it at
    // 5.9 s. The new device carries the removed headset's uid.
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 50U);
    EXPECT_EQ(listedDevices(audio), (std::vector<Desktop::AudioObjectId>{41, 50}));
    EXPECT_EQ(audio.readString(50, uid).value, "AirPodsPro-1");
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 41), 0)
        << "after a user's choice, writes still work";
    // 42 was removed, so it can no longer be chosen, and this refused write is journaled too.
    EXPECT_EQ(audio.writeUInt32(CA::systemObject, defaultOutput, 42), CA::badObjectError);

    const auto journal = Desktop::Sim::SimPlatform::instance().journal();
    std::vector<json> events;
    // Strips timing, status and file fields so the list compares only which events happened and in
    // what order. Erasing a key an entry lacks leaves it as is.
    for (const auto& entry : journal) {
        auto event = entry;
        event.erase("before");
        event.erase("after");
        event.erase("status");
        event.erase("path");
        event.erase("duration");
        events.push_back(event);
    }
    EXPECT_EQ(events, (std::vector<json>{{{"event", "setDefaultOutput"}},
                                         {{"event", "play"}},
                                         {{"event", "change"}, {"removeDevice", 42}},
                                         {{"event", "change"}, {"addDevice", 50}},
                                         {{"event", "change"}, {"setDefaultOutput", 50}},
                                         {{"event", "setDefaultOutput"}},
                                         {{"event", "setDefaultOutput"}}}));
}

TEST(SimAudioChanges, RemovingTheDefaultOutputFallsBackToADeviceThatCanPlay) {
    auto& audio = audioOn(R"({"audio": {"defaultOutput": 42, "devices": [
        {"id": 40, "inputChannels": [1]}, {"id": 41, "outputChannels": [2]}, {"id": 42, "outputChannels": [2]}],
        "changes": [{"after": 0.5, "removeDevice": 42}, {"after": 0.6, "removeDevice": 41}]}})");
    auto& clock = Desktop::current().clock();
    clock.sleep(0.5);
    // The removal counts from scene load, so it lands at 0.5 s. The default falls to 41, skipping
    // 40, which has no output channels.
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 41U) << "counted from the start";
    clock.sleep(0.1);
    // With no output device left the default reads unknownObject, and the journal records 0.
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, CA::unknownObject);
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal(),
              (std::vector<json>{{{"event", "change"}, {"removeDevice", 42}, {"defaultOutput", 41}},
                                 {{"event", "change"}, {"removeDevice", 41}, {"defaultOutput", 0}}}));
}

TEST(SimAudioChanges, WaitForTheirEventHoweverLongItTakes) {
    auto& audio = audioOn(R"({"audio": {"defaultOutput": 41, "devices": [{"id": 41, "outputChannels": [2]},
        {"id": 42, "outputChannels": [2]}], "changes": [{"afterEvent": "play", "setDefaultOutput": 42}]}})");
    // A change tied to play, with no delay given, never runs without a play, however far the clock
    // moves.
    Desktop::current().clock().sleep(100);
    EXPECT_EQ(audio.readUInt32(CA::systemObject, defaultOutput).value, 41U);
    EXPECT_TRUE(Desktop::Sim::SimPlatform::instance().journal().empty());
}

// An application that takes the microphone while a tool runs, then gives it up
// and quits: a change of the same id replaces the process in its place.
TEST(SimAudioChanges, AddAndRemoveProcessesOnTheClock) {
    // Both addProcess changes are due at 1 s, and the one for 91 replaces the existing 91 in
    // place. 91 is removed at 2 s. The last change, 1.5 s after the first change at 1 s, brings 91
    // back at 2.5 s at the list's end with only a pid.
    auto& audio = audioOn(R"({"audio": {
        "processes": [{"id": 91, "pid": 812, "bundleId": "us.zoom.xos"},
                      {"id": 92, "pid": 900, "bundleId": "com.apple.Music", "runningOutput": true}],
        "changes": [
          {"after": 1, "addProcess": {"id": 91, "pid": 812, "bundleId": "us.zoom.xos", "runningInput": true}},
          {"after": 1, "addProcess": {"id": 93, "pid": 77, "bundleId": "com.apple.Siri"}},
          {"after": 2, "removeProcess": 91},
          {"afterEvent": "change", "after": 1.5, "addProcess": {"id": 91, "pid": 1200}}]}})");
    auto& clock = Desktop::current().clock();
    // The scene's first 91 has no runningInput, which reads 0 until its replacement sets it.
    EXPECT_EQ(audio.readUInt32(91, runningInput).value, 0U);
    clock.sleep(1);
    EXPECT_EQ(listed(audio, processes), (std::vector<Desktop::AudioObjectId>{91, 92, 93}));
    EXPECT_EQ(audio.readUInt32(91, runningInput).value, 1U);
    clock.sleep(1);
    EXPECT_EQ(listed(audio, processes), (std::vector<Desktop::AudioObjectId>{92, 93}));
    EXPECT_EQ(audio.readUInt32(91, pid).code, CA::badObjectError) << "a removed process is gone";
    EXPECT_FALSE(audio.hasProperty(91, bundleId));
    clock.sleep(0.5);
    EXPECT_EQ(listed(audio, processes), (std::vector<Desktop::AudioObjectId>{92, 93, 91}))
        << "counted from the first change, an id may come back";
    EXPECT_EQ(audio.readUInt32(91, pid).value, 1200U);
    // The re-added 91 carries only what its own change gave; the earlier bundle id does not come
    // back.
    EXPECT_EQ(audio.readString(91, bundleId).value, std::nullopt);
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal(),
              (std::vector<json>{{{"event", "change"}, {"addProcess", 91}},
                                 {{"event", "change"}, {"addProcess", 93}},
                                 {{"event", "change"}, {"removeProcess", 91}},
                                 {{"event", "change"}, {"addProcess", 91}}}));
}

// Fixture for tests that play real files. Each test gets its own temporary directory, named from
// the run's random seed and the test's name so they do not collide, and TearDown removes it.
class SimAudioPlaybackTest : public testing::Test {
protected:
    std::filesystem::path dir_;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("sim-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Writes the bytes in binary mode, replacing any file of that name, and returns the full path.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // path is used.
    std::string write(const std::string& file, const std::string& bytes) {
        const auto path = (dir_ / file).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Little-endian 32-bit field, as RIFF stores its sizes.
    static std::string le32(std::uint32_t v) {
        return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    }

    // 16-bit stereo at 8000 Hz (32000 bytes a second), with a chunk before "fmt " to skip.
    static std::string wav(std::uint32_t dataBytes) {
        // The two four-byte strings hold little-endian 16-bit fields. The first gives format and
        // channel count before the rate and byte rate; the second gives block align and bits per
        // sample after them.
        std::string fmt = std::string("\x01\x00\x02\x00", 4) + le32(8000) + le32(32000) +
                          std::string("\x04\x00\x10\x00", 4);
        // The LIST chunk has an odd size of 3 and is followed by one pad byte, as RIFF pads chunks
        // to even length. A reader must round up to reach "fmt ".
        std::string body = "WAVE" + std::string("LIST") + le32(3) + "abc" + std::string(1, '\0') + "fmt " +
                           le32(16) + fmt + "data" + le32(dataBytes) + std::string(dataBytes, '\0');
        // The RIFF size counts everything after the size field, which is the body built above.
        return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
    }
};

TEST_F(SimAudioPlaybackTest, WavPlaysForItsDurationOnTheClock) {
    // 16000 data bytes at 32000 bytes a second last 0.5 s. The journal records that as the
    // duration, and the clock checks bracket it at 0.49 and 0.51 s.
    const auto path = write("notice.wav", wav(16000));
    Desktop::Sim::loadEmptyDesktop();
    auto created = Desktop::current().audioPlayback().createPlayer(path);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Desktop::AudioPlayer>>(created));
    auto& player = *std::get<std::unique_ptr<Desktop::AudioPlayer>>(created);
    EXPECT_FALSE(player.isPlaying());
    player.setVolume(1.0F);
    EXPECT_TRUE(player.prepareToPlay());
    EXPECT_TRUE(player.play());
    EXPECT_TRUE(player.isPlaying());
    Desktop::current().clock().sleep(0.49);
    EXPECT_TRUE(player.isPlaying());
    Desktop::current().clock().sleep(0.02);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal(),
              (std::vector<json>{{{"event", "play"}, {"path", path}, {"duration", 0.5}}}));
}

TEST_F(SimAudioPlaybackTest, FilesThatAreNotAudioFailWithThePlatformsText) {
    // Every unreadable file gets this one text, however it is malformed.
    const std::string notAudio = "The operation couldn\u2019t be completed. (OSStatus error 1954115647.)";
    Desktop::Sim::loadEmptyDesktop();
    auto& playback = Desktop::current().audioPlayback();
    // The cases are text, an empty file, a header cut off at 20 bytes right after the LIST chunk's
    // size (before any fmt), and a RIFF whose WAVE form has no chunks.
    for (const auto& bytes : {std::string("plain text, not audio"), std::string(), wav(0).substr(0, 20),
                              std::string("RIFF") + le32(4) + "WAVE"}) {
        // Each case overwrites the same file.
        const auto created = playback.createPlayer(write("bad.wav", bytes));
        ASSERT_TRUE(std::holds_alternative<std::string>(created));
        EXPECT_EQ(std::get<std::string>(created), notAudio);
    }
    // A missing file fails with a different text, told apart here by the number it contains.
    const auto missing = playback.createPlayer((dir_ / "absent.wav").string());
    EXPECT_NE(std::get<std::string>(missing).find("2003334207"), std::string::npos);
}

TEST_F(SimAudioPlaybackTest, SceneOverridesWhatAPathPlays) {
    // File entries in the scene take the place of the real file system. exists false hides a path,
    // playReturns false makes play fail, and loadError becomes the text createPlayer returns.
    Desktop::Sim::loadScene(R"({"files": {
        "/virtual/two.wav": {"duration": 2},
        "/virtual/refused.wav": {"duration": 1, "playReturns": false},
        "/virtual/broken.wav": {"loadError": "The file is damaged."},
        "/virtual/gone.wav": {"exists": false}}})");
    auto& desktop = Desktop::current();
    EXPECT_TRUE(desktop.fileSystem().exists("/virtual/two.wav"));
    EXPECT_FALSE(desktop.fileSystem().exists("/virtual/gone.wav"));
    // An unlisted path is looked up on the real file system, where this one does not exist.
    EXPECT_FALSE(desktop.fileSystem().exists("/virtual/unlisted.wav"));
    EXPECT_TRUE(desktop.fileSystem().exists(dir_.string())) << "unlisted paths are looked up for real";

    auto two = std::get<std::unique_ptr<Desktop::AudioPlayer>>(
        desktop.audioPlayback().createPlayer("/virtual/two.wav"));
    EXPECT_TRUE(two->play());
    // 1.9 s into a 2 s file it still plays.
    desktop.clock().sleep(1.9);
    EXPECT_TRUE(two->isPlaying());
    auto refused = std::get<std::unique_ptr<Desktop::AudioPlayer>>(
        desktop.audioPlayback().createPlayer("/virtual/refused.wav"));
    EXPECT_FALSE(refused->play());
    EXPECT_FALSE(refused->isPlaying());
    EXPECT_EQ(std::get<std::string>(desktop.audioPlayback().createPlayer("/virtual/broken.wav")),
              "The file is damaged.");
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal().size(), 1U)
        << "only a started play is journaled";
}

TEST_F(SimAudioPlaybackTest, AStallingPlayerPlaysUntilStopped) {
    Desktop::Sim::loadScene(R"({"files": {"/virtual/stuck.wav": {"duration": 0.5, "stalls": true}}})");
    auto& desktop = Desktop::current();
    auto stuck = std::get<std::unique_ptr<Desktop::AudioPlayer>>(
        desktop.audioPlayback().createPlayer("/virtual/stuck.wav"));
    // duration reports the scene value, even though stalls keeps the player going past it.
    EXPECT_EQ(stuck->duration(), 0.5);
    EXPECT_FALSE(stuck->isPlaying());
    ASSERT_TRUE(stuck->play());
    // Sixty seconds, far past the 0.5 s duration, still finds the stalled player playing until
    // stop is called.
    desktop.clock().sleep(60);
    EXPECT_TRUE(stuck->isPlaying());
    stuck->stop();
    EXPECT_FALSE(stuck->isPlaying());
    // A second stop on a stopped player is allowed and adds no journal entry.
    stuck->stop();
    EXPECT_EQ(Desktop::Sim::SimPlatform::instance().journal(),
              (std::vector<json>{{{"event", "play"}, {"path", "/virtual/stuck.wav"}, {"duration", 0.5}},
                                 {{"event", "stop"}, {"path", "/virtual/stuck.wav"}}}))
        << "only the stop of a playing player is journaled";
}

}  // namespace
