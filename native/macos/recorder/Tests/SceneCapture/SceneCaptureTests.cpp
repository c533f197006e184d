/*
 * Tests scenecapture by running it on simulated desktops parsed from JSON scenes, then parsing
 * what it wrote back into a scene and checking the two read alike. CaptureRun and capture run the
 * tool once and keep its text. For the accessibility tree, Reader turns a desktop into canonical
 * text, so replay fidelity comes down to comparing two strings. Other tests read the simulator's
 * request counters after a run to pin how many platform calls a capture makes. They also cover
 * depth, element and time-out limits, trust, redaction of people's text and option parsing.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Desktop/sim/Scene.hpp"
#include "Desktop/sim/SimPlatform.hpp"
#include "SceneCapture/Redaction.hpp"
#include "SceneCapture/SceneCaptureMain.hpp"
#include "Support/PlatformWith.hpp"
#include "Support/TimeoutCheck.hpp"

namespace {

using Json = nlohmann::ordered_json;
using Desktop::AxValue;
using Desktop::Element;

// A desktop of the test's own, made from a scene, and what scenecapture wrote of it.
struct CaptureRun {
    // Runs scenecapture once on a desktop built from the scene, keeping the desktop so a test can
    // later read its journal and request counts. A nonzero exit code is only an expectation
    // failure, with the error stream attached, so the test still goes on with whatever text was
    // written.
    explicit CaptureRun(std::string_view scene, const std::vector<std::string>& arguments = {})
        : desktop(Desktop::Sim::parseScene(scene)) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(SceneCapture::run(arguments, desktop, out, err), 0) << err.str();
        text = out.str();
    }

    Desktop::Sim::SimPlatform desktop;
    std::string text;
};

// Keeps only the written text, for tests that do not look at the desktop afterwards.
std::string capture(std::string_view scene, const std::vector<std::string>& arguments = {}) {
    return CaptureRun(scene, arguments).text;
}

// Everything an Accessibility client can read of a desktop, in a canonical text:
// elements are named by the order a breadth-first walk over every element-valued
// attribute meets them, so two desktops describe alike exactly when no client
// could tell them apart by reading.
class Reader {
public:
    explicit Reader(Desktop::Accessibility& ax) : ax_(ax) {}

    // Each requested pid's application element is named first, so those get the lowest numbers in
    // pid order. The loop re-reads known_.size() on every pass, so elements named while describing
    // earlier ones are described in turn, giving a breadth-first walk. It ends once a pass names
    // nothing new, and an element reached twice or through a cycle is described once.
    std::string describe(const std::vector<Desktop::Pid>& pids) {
        for (const auto pid : pids)
            name(ax_.applicationElement(pid));
        std::ostringstream out;
        for (std::size_t i = 0; i < known_.size(); ++i) {
            const Element element = known_[i];  // describing it can name more elements
            out << "#" << i << " " << describeElement(element) << "\n";
        }
        return out.str();
    }

private:
    Desktop::Accessibility& ax_;
    std::vector<Element> known_;

    // Finds an element by asking the accessibility layer whether two handles are equal, not by
    // hash, because the tree deliberately gives different elements the same hash. A match returns
    // the existing number; otherwise the element is appended and its new index returned.
    std::size_t name(const Element& element) {
        for (std::size_t i = 0; i < known_.size(); ++i) {
            if (ax_.equal(known_[i], element)) return i;
        }
        known_.push_back(element);
        return known_.size() - 1;
    }

    // Prefixes every value with its type, so the string "1" reads as "s:1" and the integer 1 as
    // "i:1", and replay cannot silently change a type. An element value is replaced by its number
    // and may add to known_. A list recurses with a comma after every entry, so ["a", 1] becomes
    // "[s:a,i:1,]".
    std::string value(const AxValue& v) {
        return std::visit(
            [&](const auto& x) -> std::string {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>) return "s:" + x;
                if constexpr (std::is_same_v<T, std::int64_t>) return "i:" + std::to_string(x);
                // std::to_string prints six decimals, so 2.0 becomes "f:2.000000" and two doubles
                // differing below a millionth describe alike.
                if constexpr (std::is_same_v<T, double>) return "f:" + std::to_string(x);
                if constexpr (std::is_same_v<T, bool>) return x ? "b:1" : "b:0";
                if constexpr (std::is_same_v<T, Element>) return "#" + std::to_string(name(x));
                if constexpr (std::is_same_v<T, Desktop::AxList>) {
                    std::string list = "[";
                    for (const auto& entry : x)
                        list += value(entry) + ",";
                    return list + "]";
                }
                if constexpr (std::is_same_v<T, Desktop::Point>)
                    return "p:" + std::to_string(x.x) + "," + std::to_string(x.y);
                if constexpr (std::is_same_v<T, Desktop::Size>)
                    return "z:" + std::to_string(x.width) + "," + std::to_string(x.height);
                if constexpr (std::is_same_v<T, Desktop::Url>) return "u:" + x.absoluteString;
                if constexpr (std::is_same_v<T, Desktop::OtherValue>) return "o:" + x.typeName;
            },
            v.data);
    }

    // A nonzero code wins over any value. A read that succeeds with no value is written as "null",
    // which keeps an absent value apart from a failed read.
    std::string read(const Desktop::PlatformResult<AxValue>& r) {
        if (r.code != 0) return "error " + std::to_string(r.code);
        return r.value ? value(*r.value) : "null";
    }

    // Reads a fixed set of common attributes even when the element does not list them, so a replay
    // that answers an unlisted attribute differently still shows up. Every listed name is read as
    // well. The std::set keeps the output sorted whatever order the names came in. Non-string
    // entries of the names list are kept in the order they arrived.
    std::string describeElement(const Element& element) {
        std::string out = "hash " + std::to_string(ax_.hash(element));
        const auto names = ax_.copyAttributeNames(element);
        std::set<std::string> attributes = {
            "AXRole", "AXTitle",         "AXValue",   "AXChildren", "AXWindows", "AXURL",       "AXPosition",
            "AXSize", "AXFocusedWindow", "AXEnabled", "AXHelp",     "AXSubrole", "AXMainWindow"};
        std::set<std::string> listed;
        std::vector<std::string> others;
        // A failing names read is recorded but does not stop the walk; the fixed set is still
        // read.
        if (names.code != 0) out += " names error " + std::to_string(names.code);
        for (const auto& entry : names.value.value_or(Desktop::AxList{})) {
            if (const auto* text = std::get_if<std::string>(&entry.data)) {
                listed.insert(*text);
                attributes.insert(*text);
            } else {
                others.push_back(value(entry));
            }
        }
        out += " names {";
        for (const auto& n : listed)
            out += n + ",";
        for (const auto& o : others)
            out += o + ",";
        out += "}";
        for (const auto& attribute : attributes) {
            out += "\n  " + attribute + " = " + read(ax_.copyAttributeValue(element, attribute));
            const auto settable = ax_.isAttributeSettable(element, attribute);
            // Settability is printed only for listed attributes whose query succeeded and answered
            // true. A fixed-set attribute the element does not list never shows it.
            if (listed.contains(attribute) && settable.succeeded() && *settable.value) out += " (settable)";
        }
        const auto actions = ax_.copyActionNames(element);
        // A failing actions read shows its code; otherwise the list, possibly empty, goes through
        // value().
        out +=
            "\n  actions " + (actions.code != 0 ? "error " + std::to_string(actions.code)
                                                : value(AxValue{actions.value.value_or(Desktop::AxList{})}));
        return out;
    }
};

// Builds a fresh simulated desktop for each description, so reading one scene never changes
// another.
std::string describe(std::string_view scene, const std::vector<Desktop::Pid>& pids) {
    Desktop::Sim::SimPlatform desktop(Desktop::Sim::parseScene(scene));
    return Reader(desktop.accessibility()).describe(pids);
}

// Shared elements, a cycle, an element only an attribute names, values of every
// type, failing reads and names lists with odd entries.
constexpr const char* awkwardTree = R"json({"accessibilityTrusted": true, "frontmost": 10,
  "applications": [{"pid": 10, "name": "Zoom", "bundleId": "us.zoom.xos",
    "attributes": {"AXFocusedWindow": {"ref": "w"}, "AXExtrasMenuBar": {"ref": "extras"}},
    "children": [{"ref": "w"}, {"id": "menu", "role": "AXMenuBar",
        "attributes": {"AXChildren": [{"ref": "shared"}]},
        "children": [{"id": "extras", "role": "AXMenuBar", "title": "only named by an attribute"}]}],
    "windows": [
      {"id": "w", "role": "AXWindow", "title": "Zoom Meeting", "hash": 7,
       "attributes": {"AXInt": 42, "AXFloat": 2.0, "AXFlag": false, "AXList": ["a", 1, {"ref": "w"}],
         "AXPosition": {"point": [100, -50.5]}, "AXSize": {"size": [800, 601]},
         "AXLink": {"url": "https://zoom.us/j/123"}, "AXRange": {"other": "AXValue(CFRange)"},
         "AXHung": {"error": -25204}, "AXNothing": null, "AXTitleUIElement": {"ref": "label"}},
       "attributeNames": [{"int": 3}], "settable": ["AXTitle"],
       "children": [
         {"id": "shared", "role": "AXGroup", "hash": 7, "actions": {"error": "cannotComplete"},
          "children": [{"ref": "w"}, {"id": "label", "role": "AXStaticText", "value": "Meeting ID: 812 3456 7890"}]},
         {"role": "AXButton", "title": "Mute", "actions": ["AXPress", {"int": 1}], "settable": ["AXValue"],
          "attributeNames": {"error": "failure"}}
       ]}]},
    {"pid": 11, "name": "Notes", "windows": [{"title": "not captured"}]}],
  "windowList": [{"kCGWindowOwnerPID": 10, "kCGWindowLayer": 0, "kCGWindowName": "Zoom Meeting",
                  "kCGWindowAlpha": 1.0, "kCGWindowIsOnscreen": true, "kCGWindowBounds": {"X": 0},
                  "kCGWindowSharingState": {"other": "CFDate"}, "kCGWindowMemoryUsage": 18446744073709551615},
                 "not a dictionary"]})json";

TEST(SceneCapture, ReplayReadsTheSameAsTheDesktopItCaptured) {
    // Captures with no arguments, so only the default applications get their trees read; here that
    // includes pid 10, the frontmost.
    const std::string captured = capture(awkwardTree);
    ASSERT_NO_THROW(Desktop::Sim::parseScene(captured)) << captured;
    // Both sides describe only pid 10, whose tree holds the shared group, the cycle and the
    // element named only by an attribute.
    EXPECT_EQ(describe(captured, {10}), describe(awkwardTree, {10}));

    // Each element once: the shared group and the cycle back to the window are references.
    const auto scene = Json::parse(captured);
    // The captured text must contain no '#' character at all.
    EXPECT_EQ(std::count(captured.begin(), captured.end(), '#'), 0);
    const std::string text = scene["applications"][0].dump();
    // find equals rfind only when the title appears at most once. Its presence is already proven
    // by the equal descriptions above.
    EXPECT_EQ(text.find("\"title\":\"Zoom Meeting\""), text.rfind("\"title\":\"Zoom Meeting\""));
    EXPECT_NE(text.find("only named by an attribute"), std::string::npos);
    // An application outside the chosen ones is listed without its tree.
    EXPECT_EQ(scene["applications"][1]["name"], "Notes");
    // Pid 11 is neither frontmost nor asked for, so its windows are left out.
    EXPECT_FALSE(scene["applications"][1].contains("windows"));
}

TEST(SceneCapture, WindowListAndAudioReadBackAlike) {
    constexpr const char* desk = R"json({"windowList": [
        {"kCGWindowOwnerPID": 10, "kCGWindowName": "x", "kCGWindowAlpha": 1.0, "kCGWindowLayer": 0,
         "kCGWindowIsOnscreen": true, "kCGWindowBounds": {"X": 0}, "kCGWindowList": [1],
         "kCGWindowNull": null, "kCGWindowDate": {"other": "CFDate"}, "kCGWindowBig": 18446744073709551615},
        "not a dictionary", 5],
      "audio": {"defaultInput": {"error": "who?"}, "defaultOutput": 41, "devices": [
        {"id": 40, "name": {"error": "!obj"}, "uid": null, "inputChannels": [1, 1], "running": true,
         "transportType": 7},
        {"id": 41, "name": "MacBook Pro Speakers", "uid": "BuiltInSpeakerDevice", "outputChannels": {"error": "what"},
         "mute": {"error": "nope"}, "volume": 0.8500000238418579, "transportType": "bltn"}]}})json";
    const auto original = Desktop::Sim::parseScene(desk);
    CaptureRun run(desk);
    const auto replayed = Desktop::Sim::parseScene(run.text);
    // The whole window list must survive, including the entries that are not dictionaries and the
    // 64-bit maximum memory usage.
    EXPECT_EQ(replayed.windowList, original.windowList);
    ASSERT_EQ(replayed.audio.devices.size(), 2U);
    EXPECT_EQ(replayed.audio.defaultInput.readError, original.audio.defaultInput.readError);
    EXPECT_EQ(replayed.audio.defaultOutput.value, original.audio.defaultOutput.value);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& a = original.audio.devices[i];
        const auto& b = replayed.audio.devices[i];
        // Every field is compared both for its value and for its read error, so a replay that
        // turned a failed read into a missing one, or back, would fail here.
        EXPECT_EQ(b.name.readError, a.name.readError);
        EXPECT_EQ(b.name.value, a.name.value);
        EXPECT_EQ(b.uid.value, a.uid.value);
        EXPECT_EQ(b.inputChannels.buffers, a.inputChannels.buffers);
        EXPECT_EQ(b.outputChannels.error, a.outputChannels.error);
        EXPECT_EQ(b.running.value, a.running.value);
        EXPECT_EQ(b.mute.has_value(), a.mute.has_value());
        if (a.mute) {
            EXPECT_EQ(b.mute->readError, a.mute->readError);
        }
        EXPECT_EQ(b.volume.has_value(), a.volume.has_value());
        if (a.volume) {
            EXPECT_EQ(b.volume->value, a.volume->value);
        }
        ASSERT_TRUE(b.transportType.has_value());
        EXPECT_EQ(b.transportType->value, a.transportType->value);
    }
    // Core Audio's codes are written as their characters, other numbers as they are.
    const auto written = Json::parse(run.text);
    // Transport type 7 is kept as the number 7, while "bltn" stays a four-character string.
    EXPECT_EQ(written["audio"]["devices"][0]["transportType"], 7);
    EXPECT_EQ(written["audio"]["devices"][1]["transportType"], "bltn");
    EXPECT_TRUE(run.desktop.journal().empty());

    // A null window list must replay as no list at all, not as an empty one.
    const auto none = Desktop::Sim::parseScene(capture(R"({"windowList": null})"));
    EXPECT_FALSE(none.windowList.has_value());
}

// What callsense --microphone-users reads of each process, in every form a read
// can take, and the list itself there, failing or missing.
TEST(SceneCapture, AudioProcessesReadBackAlike) {
    constexpr const char* desk =
        R"json({"audio": {"devices": [{"id": 40, "inputChannels": [1]}], "processes": [
        {"id": 91, "pid": 812, "bundleId": "us.zoom.xos", "runningInput": true, "runningOutput": true},
        {"id": 92, "pid": {"error": "what"}, "bundleId": "", "runningInput": 1},
        {"id": 93, "bundleId": null, "runningInput": {"error": "!obj"}, "runningOutput": 5},
        {"id": 94, "pid": -1, "bundleId": {"error": "what"}, "runningOutput": {"value": 1, "readError": "nope"}}]}})json";
    const auto original = Desktop::Sim::parseScene(desk);
    CaptureRun run(desk);
    const auto replayed = Desktop::Sim::parseScene(run.text);
    // The source scene gives no list error, so the replay must report 0 alongside its processes.
    EXPECT_EQ(replayed.audio.processListError, 0);
    ASSERT_EQ(replayed.audio.processes.size(), original.audio.processes.size());
    const auto same = [](const auto& a, const auto& b) {
        return a.value == b.value && a.readError == b.readError;
    };
    for (std::size_t i = 0; i < original.audio.processes.size(); ++i) {
        const auto& a = original.audio.processes[i];
        const auto& b = replayed.audio.processes[i];
        SCOPED_TRACE(a.id);
        EXPECT_EQ(b.id, a.id);
        ASSERT_EQ(b.pid.has_value(), a.pid.has_value());
        if (a.pid) {
            EXPECT_EQ(b.pid->readError, a.pid->readError);
            // A pid's value is compared only when it was read without error.
            if (a.pid->readError == 0) {
                EXPECT_EQ(b.pid->value, a.pid->value);
            }
        }
        EXPECT_TRUE(same(b.bundleId, a.bundleId));
        EXPECT_EQ(b.runningInput.readError, a.runningInput.readError);
        EXPECT_EQ(b.runningOutput.readError, a.runningOutput.readError);
        if (a.runningInput.readError == 0) {
            EXPECT_EQ(b.runningInput.value, a.runningInput.value);
        }
        if (a.runningOutput.readError == 0) {
            EXPECT_EQ(b.runningOutput.value, a.runningOutput.value);
        }
    }
    // The capture must write -1 as it is and not as a large unsigned number.
    EXPECT_EQ(Json::parse(run.text)["audio"]["processes"][3]["pid"], -1) << "a pid_t is signed";
    EXPECT_TRUE(run.desktop.journal().empty());

    // Both error spellings go through the same check: a failing process list is written with its
    // error and without processes, even though the scene lists one.
    for (const char* error : {"what", "who?"}) {
        SCOPED_TRACE(error);
        const std::string scene = std::string(R"({"audio": {"processListError": ")") + error +
                                  R"(", "processes": [{"id": 91, "pid": 812}]}})";
        const auto failing = Desktop::Sim::parseScene(capture(scene));
        EXPECT_EQ(failing.audio.processListError, Desktop::Sim::parseScene(scene).audio.processListError);
        EXPECT_TRUE(failing.audio.processes.empty());
    }
}

// Builds nested AXGroup elements titled "level 1" to "level N", starting from the innermost. Each
// outer level takes the previous node as its one child, so chain(3) is level 1 holding level 2
// holding level 3.
Json chain(int levels) {
    Json node = {{"role", "AXGroup"}, {"title", "level " + std::to_string(levels)}};
    for (int level = levels - 1; level >= 1; --level)
        node = {{"role", "AXGroup"}, {"title", "level " + std::to_string(level)}, {"children", {node}}};
    return node;
}

TEST(SceneCapture, LimitsLeaveElementsUnreadAndSaySo) {
    Json scene = {{"accessibilityTrusted", true},
                  {"frontmost", 10},
                  {"applications", {{{"pid", 10}, {"name", "Deep"}, {"windows", {chain(6)}}}}}};
    // With --depth 3 the window is level 1, and levels 1 to 3 are read in full.
    const auto deep = Json::parse(capture(scene.dump(), {"--depth", "3"}));
    const Json& level3 = deep["applications"][0]["windows"][0]["children"][0]["children"][0];
    EXPECT_EQ(level3["title"], "level 3");
    const Json& level4 = level3["children"][0];
    // Level 4 is written as a placeholder holding only a comment. Levels 5 and 6 below it are
    // never listed, so the summary counts just one unread element.
    EXPECT_FALSE(level4.contains("title"));
    EXPECT_EQ(level4["comment"], "not read: deeper than 3 levels");
    EXPECT_NE(deep["comment"].get<std::string>().find("1 listed elements were left unread"),
              std::string::npos);

    // With --elements 3 the read stops after level 2, and level 3 becomes the placeholder.
    const auto few = Json::parse(capture(scene.dump(), {"--elements", "3"}));
    const Json& second = few["applications"][0]["windows"][0]["children"][0];
    EXPECT_EQ(second["title"], "level 2");
    EXPECT_EQ(second["children"][0]["comment"],
              "not read: the limit of 3 elements for the application was reached");
}

TEST(SceneCapture, ResponseTimesAndHungElementsAreKept) {
    Json windows = Json::array();
    // A response time of 0.3 s is under the capture's time-out, so that window answers. The twelve
    // 1000 s windows all exceed it.
    windows.push_back({{"title", "slow"}, {"responseTime", 0.3}});
    for (int i = 0; i < 12; ++i)
        windows.push_back({{"title", "hung " + std::to_string(i)}, {"responseTime", 1000}});
    Json scene = {
        {"accessibilityTrusted", true},
        {"frontmost", 10},
        {"applications", {{{"pid", 10}, {"name", "Busy"}, {"responseTime", 0.01}, {"windows", windows}}}}};
    CaptureRun run(scene.dump());
    const auto captured = Json::parse(run.text);
    const Json& app = captured["applications"][0];
    EXPECT_EQ(app["responseTime"], 0.01);
    EXPECT_EQ(app["windows"][0]["responseTime"], 0.3);
    EXPECT_EQ(app["windows"][0]["title"], "slow");
    // Every hung window, whether asked and timed out or never asked, is marked with
    // unansweredResponseTime and written without its title.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(app["windows"][i]["responseTime"], SceneCapture::unansweredResponseTime) << i;
        EXPECT_FALSE(app["windows"][i].contains("title"));
    }
    // Eight unanswered in a row, then the rest is not asked: one time-out each for eight.
    EXPECT_EQ(run.desktop.requestCount("accessibility.copyAttributeNames"), 2U + 8U);
    EXPECT_NE(captured["comment"].get<std::string>().find("Busy stopped answering"), std::string::npos);
}

// Whether an element left a request unanswered is told by the time-out it had,
// and the system's default is not documented: every element read is given the
// capture's own first, 6 s unless --timeout says otherwise.
TEST(SceneCapture, EveryElementReadHasTheCapturesTimeOutFirst) {
    // Each case pairs the arguments with the time-out, as a float, that every request must carry.
    for (const auto& [arguments, seconds] : {std::pair{std::vector<std::string>{}, 6.0F},
                                             std::pair{std::vector<std::string>{"--timeout", "2.5"}, 2.5F}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        Desktop::Sim::SimPlatform desktop(Desktop::Sim::parseScene(awkwardTree));
        // The check wraps the simulated accessibility layer and records each request's time-out,
        // and PlatformWith puts it in place of the desktop's own.
        Testing::TimeoutCheck check(desktop.accessibility());
        Testing::PlatformWith platform(desktop, {.accessibility = check});
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(SceneCapture::run(arguments, platform, out, err), 0) << err.str();
        // More than 20 recorded requests make sure the loop below checks a real walk and not an
        // empty one.
        ASSERT_GT(check.requestTimeouts.size(), 20U);
        for (const auto& timeout : check.requestTimeouts)
            EXPECT_EQ(timeout, seconds);
    }
}

TEST(SceneCapture, OneBatchReadPerElement) {
    Json children = Json::array();
    for (int i = 0; i < 50; ++i)
        children.push_back({{"role", "AXStaticText"}, {"value", "row " + std::to_string(i)}});
    Json scene = {
        {"accessibilityTrusted", true},
        {"frontmost", 10},
        {"applications", {{{"pid", 10}, {"windows", {{{"role", "AXWindow"}, {"children", children}}}}}}}};
    CaptureRun none(scene.dump(), {"--settable", "none"});
    // Each element costs exactly one names read, one batch value read and one actions read, with
    // no single-attribute reads.
    const std::uint64_t elements = 52;  // application, window, 50 texts
    EXPECT_EQ(none.desktop.requestCount("accessibility.copyAttributeNames"), elements);
    EXPECT_EQ(none.desktop.requestCount("accessibility.copyMultipleAttributeValues"), elements);
    EXPECT_EQ(none.desktop.requestCount("accessibility.copyActionNames"), elements);
    EXPECT_EQ(none.desktop.requestCount("accessibility.copyAttributeValue"), 0U);
    EXPECT_EQ(none.desktop.requestCount("accessibility.isAttributeSettable"), 0U);

    CaptureRun values(scene.dump(), {"--settable", "AXValue"});
    // Only the 50 texts are asked whether AXValue is settable; the application and the window are
    // not.
    EXPECT_EQ(values.desktop.requestCount("accessibility.isAttributeSettable"), 50U);
}

TEST(SceneCapture, NothingReadWithoutTrust) {
    Json untrusted = Json::parse(awkwardTree);
    untrusted["accessibilityTrusted"] = false;
    // The untrusted scene is the awkward tree with just its trust flag turned off.
    CaptureRun run(untrusted.dump());
    const auto bare = Json::parse(run.text);
    EXPECT_FALSE(bare["accessibilityTrusted"]);
    // Without trust, applications are still listed but no tree is read, and no names request is
    // ever made.
    EXPECT_FALSE(bare["applications"][0].contains("windows"));
    EXPECT_EQ(run.desktop.requestCount("accessibility.copyAttributeNames"), 0U);
}

TEST(SceneCaptureRedaction, MasksPeoplesWordsAndKeepsWhatTheRulesRead) {
    struct Case {
        std::string text;
        std::string written;
    } cases[] = {
        {"Anna Lopez", "xxxx xxxxx"},
        {"Jos\xC3\xA9 Mar\xC3\xAD\x61", "xxxx xxxxx"},  // one x per character, not per byte
        {"Could you send me the slides after this?", "xxxxx you xxxx xx the xxxxxx xxxxx this?"},
        {"Anna (Host, me)", "xxxx (Host, xx)"},          // roomcode passes over a text that names the host
        {"Chat with Ana Lopez", "Chat with xxx xxxxx"},  // the panel a text sits in stays readable
        {"00:12:34", "00:12:34"},
        {"", ""},
        // Words holding a rule's word, kept so that the rest can still be masked.
        {"Anna muted", "xxxx muted"},
        {"Participants: Anna", "Participants: xxxx"},
        {"Meetings with Anna", "Meetings with xxxx"},
        // A join link keeps the host, path and number its rules read; its passcode is masked.
        {"https://zoom.us/j/81234567890?pwd=abc", "xxxxx://zoom.us/j/81234567890?xxx=xxx"},
        // Whole, because masking would change what a rule reads.
        {"Meeting ID: 812 3456 7890", "Meeting ID: 812 3456 7890"},
        {"abc-defg-hij", "abc-defg-hij"},  // a Google Meet code, which the meeting's fingerprint holds
    };
    // The input text is printed with any failure, so a failing case can be found among the rest.
    for (const auto& c : cases)
        EXPECT_EQ(SceneCapture::redactedText(c.text), c.written) << c.text;
    // A text one character longer than longestMaskedText is written whole, unmasked.
    const std::string transcript(SceneCapture::longestMaskedText + 1, 'a');
    EXPECT_EQ(SceneCapture::redactedText(transcript), transcript);
    // Structural attributes such as AXIdentifier are kept, while a title counts as people's text.
    EXPECT_TRUE(SceneCapture::isStructuralAttribute("AXIdentifier"));
    EXPECT_FALSE(SceneCapture::isStructuralAttribute("AXTitle"));
}

// Every phrase and label the rules look for keeps all its words when masked, so
// it reads as the rules want while a name beside it is still masked. A new table
// listed with its module's tables, or a new phrase, is held to this as it is.
TEST(SceneCaptureRedaction, KeepsEveryWordOfTheRulesTables) {
    // Each table's phrases must pass through masking untouched, both alone and after a masked
    // name.
    for (const auto table : SceneCapture::ruleWordTables()) {
        for (const auto phrase : table) {
            const std::string text(phrase);
            SCOPED_TRACE(text);
            EXPECT_EQ(SceneCapture::maskedText(text), text);
            EXPECT_EQ(SceneCapture::redactedText("Anna Lopez: " + text), "xxxx xxxxx: " + text);
        }
    }
}

TEST(SceneCaptureRedaction, AppliesToTextsButNotToNamesOfTheInterface) {
    constexpr const char* chat = R"json({"accessibilityTrusted": true, "frontmost": 10,
      "applications": [{"pid": 10, "name": "zoom.us", "windows": [{"title": "Chat with Anna", "identifier": "chatWindow",
        "children": [{"role": "AXStaticText", "value": "Anna Lopez", "attributes": {"AXList": ["Bob Stone", 3]}},
                     {"role": "AXLink", "url": "https://example.com/u/anna"}]}]}],
      "windowList": [{"kCGWindowOwnerPID": 10, "kCGWindowLayer": 0, "kCGWindowOwnerName": "zoom.us",
                      "kCGWindowName": "Chat with Anna"}]})json";
    // Redaction masks the window title, the static text's value, strings inside an attribute list
    // and the link's URL. The application's name, the identifier, roles, numbers and the window
    // owner's name are left as they are.
    const auto redacted = Json::parse(capture(chat, {"--redact"}));
    const Json& app = redacted["applications"][0];
    EXPECT_EQ(app["title"], "zoom.us");
    EXPECT_EQ(app["windows"][0]["identifier"], "chatWindow");
    EXPECT_EQ(app["windows"][0]["title"], "Chat with xxxx");
    const Json& text = app["windows"][0]["children"][0];
    EXPECT_EQ(text["role"], "AXStaticText");
    EXPECT_EQ(text["value"], "xxxx xxxxx");
    // Only the string entry is masked; the number 3 in the same list is written unchanged.
    EXPECT_EQ(text["attributes"]["AXList"], Json::parse(R"(["xxx xxxxx", 3])"));
    EXPECT_EQ(app["windows"][0]["children"][1]["url"], "xxxxx://xxxxxxx.com/x/xxxx");
    EXPECT_EQ(redacted["windowList"][0]["kCGWindowName"], "Chat with xxxx");
    EXPECT_EQ(redacted["windowList"][0]["kCGWindowOwnerName"], "zoom.us");

    // Without --redact the same value is written as it is.
    const auto plain = Json::parse(capture(chat));
    EXPECT_EQ(plain["applications"][0]["windows"][0]["children"][0]["value"], "Anna Lopez");
}

TEST(SceneCaptureOptions, RefusesWhatItCannotUse) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--depth"}, "--depth needs a value"},
        {{"--depth", "-1"}, "--depth takes a whole number, 0 or more: -1"},
        {{"--elements", "0"}, "--elements takes a whole number, 1 or more: 0"},
        {{"--timeout", "0"}, "--timeout takes seconds, more than 0: 0"},
        {{"--timeout", "soon"}, "--timeout takes seconds, more than 0: soon"},
        {{"--only"}, "--only needs at least one --app"},
        {{"--press"}, "unknown argument --press"},
    };
    // Each bad argument list must give its exact error message.
    for (const auto& c : cases)
        EXPECT_EQ(SceneCapture::parseOptions(c.arguments).error, c.error);

    std::ostringstream out;
    std::ostringstream err;
    Desktop::Sim::SimPlatform empty;
    // A bad option makes run return 2, write nothing to the output stream and print the usage to
    // the error stream.
    EXPECT_EQ(SceneCapture::run({"--depth", "x"}, empty, out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_NE(err.str().find("usage: scenecapture"), std::string::npos);
}

TEST(SceneCaptureOptions, ChoosesApplications) {
    constexpr const char* desk = R"json({"accessibilityTrusted": true, "frontmost": 1000,
      "applications": [{"pid": 1000, "name": "Finder", "bundleId": "com.apple.finder"},
                       {"pid": 1001, "name": "zoom.us", "bundleId": "us.zoom.xos"},
                       {"pid": 1002, "name": "Slack"}, {"pid": 1003, "name": "Safari"}, {"pid": 1004, "name": "Mail"}],
      "windowList": [{"kCGWindowOwnerPID": 1002, "kCGWindowLayer": 0}, {"kCGWindowOwnerPID": 1003, "kCGWindowLayer": 8}]})json";
    // Collects the names of applications written with a hash, which here marks those whose tree
    // was read.
    const auto tree = [&](const std::vector<std::string>& arguments) {
        std::vector<std::string> names;
        const auto scene = Json::parse(capture(desk, arguments));
        for (const auto& app : scene["applications"]) {
            if (app.contains("hash")) names.push_back(app["name"]);
        }
        return names;
    };
    // The default reads the frontmost application (pid 1000), pid 1001 by its bundle id, and pid
    // 1002, which owns a layer-0 window. Pid 1003's window is on layer 8, so it does not count.
    EXPECT_EQ(tree({}), (std::vector<std::string>{"Finder", "zoom.us", "Slack"}));
    // --app adds to the defaults rather than replacing them.
    EXPECT_EQ(tree({"--app", "1004"}), (std::vector<std::string>{"Finder", "zoom.us", "Slack", "Mail"}));
    // With --only, an application may be chosen by name or by bundle id. Results follow the
    // application list's order, not the order the arguments were given.
    EXPECT_EQ(tree({"--only", "--app", "Safari", "--app", "com.apple.finder"}),
              (std::vector<std::string>{"Finder", "Safari"}));
    EXPECT_EQ(tree({"--all-apps"}).size(), 5U);
}

}  // namespace
