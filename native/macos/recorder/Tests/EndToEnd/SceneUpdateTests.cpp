// `scenerun --update` on copies of bundled scenes whose expectations were
// broken: the update must write each scene back as it was, byte for byte, so
// that the check passes on it and a second update changes nothing; what no
// expectation may record (a broken bound, a scene that does not load) leaves
// its run as it is. Beside it, the editing of a scene's text on hand-written runs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "SceneEdit.hpp"

namespace {

namespace fs = std::filesystem;
using EndToEnd::readFile;
using OrderedJson = nlohmann::ordered_json;

const fs::path bin = RECORDER_BIN_DIR;
const fs::path scenes = RECORDER_SCENES_DIR;

// A text replaced at its one place in a scene.
struct Edit {
    std::string find;
    std::string replace;
};

std::string edited(std::string text, const std::vector<Edit>& edits) {
    for (const auto& edit : edits) {
        const auto at = text.find(edit.find);
        if (at == std::string::npos || text.find(edit.find, at + 1) != std::string::npos) {
            ADD_FAILURE() << "not in the scene exactly once: " << edit.find;
            continue;
        }
        text.replace(at, edit.find.size(), edit.replace);
    }
    return text;
}

// A scene copied into a fresh folder beside the scenes' media, with edits made
// to it; the folder is removed after.
struct SceneCopy {
    fs::path folder;
    fs::path path;

    SceneCopy(const std::string& scene, const std::vector<Edit>& edits) {
        std::string name = (fs::temp_directory_path() / "scene-update-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) return;
        folder = name;
        fs::create_directory_symlink(scenes / "Media", folder / "Media");
        path = folder / scene;
        std::ofstream(path, std::ios::binary) << edited(readFile(scenes / scene), edits);
    }
    ~SceneCopy() {
        std::error_code ignored;
        if (!folder.empty()) fs::remove_all(folder, ignored);
    }
    SceneCopy(const SceneCopy&) = delete;
    SceneCopy& operator=(const SceneCopy&) = delete;
};

EndToEnd::ChildResult scenerun(const std::vector<std::string>& options, const fs::path& scene) {
    EndToEnd::ChildRun child;
    child.program = (bin / "scenerun").string();
    child.args = options;
    child.args.insert(child.args.end(), {"--bin", bin.string(), scene.string()});
    child.timeout = 120;
    auto result = EndToEnd::runChild(child);
    EXPECT_FALSE(result.startError) << *result.startError;
    return result;
}

struct Restore {
    std::string name;
    std::string scene;
    std::vector<Edit> breakages;
};

void PrintTo(const Restore& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<Restore> restores = {
    {.name = "stdoutExitStatusAndAJournalEntry",
     .scene = "noticeplay-switch-failed.json",
     .breakages = {{"SWITCH_FAILED", "SWITCHED"},
                   {R"("exitStatus": 1,)", R"("exitStatus": 0,)"},
                   // the second of two identical entries
                   {"},\n        {\n          \"event\": \"setDefaultOutput\",\n          \"before\": 42,\n"
                    "          \"after\": 42,\n          \"status\": 1852797029\n        }\n      ]",
                    "}\n      ]"}}},
    // The run is sent its signal on the real clock, and the journal entries
    // that stay keep their form ("duration": 2 where the program writes 2.0).
    {.name = "aSignalledRunOnTheRealClock",
     .scene = "noticeplay-signals.json",
     .breakages =
         {{R"("exitStatus": 130,)", R"("exitStatus": 0,)"},
          // the first entry of the first run's journal
          {"\"SIGINT\",\n        \"afterEvent\": \"play\",\n        \"after\": 0.3\n      },\n"
           "      \"journal\": [\n        {\n          \"event\": \"setDefaultOutput\",\n"
           "          \"before\": 42,\n          \"after\": 41,\n          \"status\": 0\n        },\n",
           "\"SIGINT\",\n        \"afterEvent\": \"play\",\n        \"after\": 0.3\n      },\n"
           "      \"journal\": [\n"}}},
    // A key left out for its default comes back after the key before it.
    {.name = "aMissingExitStatusInTheSecondRun",
     .scene = "callsense-no-frontmost.json",
     .breakages = {{"\"stdout\": \"\",\n      \"exitStatus\": 1\n", "\"stdout\": \"\"\n"}}},
    {.name = "aHandWrittenScene",
     .scene = "zoom-in-meeting.json",
     .breakages = {{R"(\"meetingId\":\"81234567890\")", R"(\"meetingId\":\"1\")"},
                   {R"("exitStatus": 0,)", R"("exitStatus": 2,)"}}},
    // Its exit status is left out, as 0.
    {.name = "anUnbrokenScene", .scene = "callsense-arc-teams-tab.json", .breakages = {}},
};

class SceneUpdate : public testing::TestWithParam<Restore> {};

TEST_P(SceneUpdate, WritesTheSceneBackAsItWas) {
    const Restore& c = GetParam();
    const std::string original = readFile(scenes / c.scene);
    SceneCopy copy(c.scene, c.breakages);
    ASSERT_FALSE(copy.folder.empty());
    ASSERT_EQ(readFile(copy.path) == original, c.breakages.empty());

    const auto update = scenerun({"--update"}, copy.path);
    EXPECT_EQ(update.exitStatus, 0) << update.stdoutBytes;
    EXPECT_EQ(update.stdoutBytes.starts_with("updated " + copy.path.string() + ": run "),
              !c.breakages.empty())
        << update.stdoutBytes;
    EXPECT_EQ(readFile(copy.path), original);

    const auto check = scenerun({}, copy.path);
    EXPECT_EQ(check.exitStatus, 0) << check.stdoutBytes;

    const auto again = scenerun({"--update"}, copy.path);
    EXPECT_EQ(again.exitStatus, 0) << again.stdoutBytes;
    EXPECT_NE(again.stdoutBytes.find(" 0 updated in 0 scene(s)"), std::string::npos) << again.stdoutBytes;
    EXPECT_EQ(readFile(copy.path), original);
}

INSTANTIATE_TEST_SUITE_P(BrokenCopies, SceneUpdate, testing::ValuesIn(restores),
                         [](const testing::TestParamInfo<Restore>& testInfo) { return testInfo.param.name; });

struct Refusal {
    std::string name;
    std::string scene;
    std::vector<Edit> kept;   // breakages the update must leave in the file
    std::vector<Edit> fixed;  // breakages it must repair all the same
    std::vector<std::string> reported;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<Refusal> refusals = {
    // The first run breaks its bound and keeps what it expected; the second is updated.
    {.name = "aBrokenBound",
     .scene = "hostile-cyclic-tree.json",
     .kept = {{R"("accessibilityRequestsAtMost": 806)", R"("accessibilityRequestsAtMost": 10)"},
              {R"(\"subtitle\":\"Zoom\")", R"(\"subtitle\":\"Teams\")"}},
     .fixed = {{R"(\"meetingId\":\"1234567890\")", R"(\"meetingId\":\"1\")"}},
     .reported = {"FAIL hostile-cyclic-tree.json run 0", "its expectations are left as they are",
                  "Accessibility requests: expected at most 10", "run 1 (stdout)"}},
    {.name = "aSceneThatDoesNotLoad",
     .scene = "callsense-empty-desktop.json",
     .kept = {{R"("description":)", R"("descripton":)"}, {R"(\"confidence\":\"none\")", R"(\"x\")"}},
     .fixed = {},
     .reported = {"unknown key"}},
};

class SceneUpdateRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(SceneUpdateRefusal, LeavesTheRunAsItIs) {
    const Refusal& c = GetParam();
    std::vector<Edit> breakages = c.kept;
    breakages.insert(breakages.end(), c.fixed.begin(), c.fixed.end());
    SceneCopy copy(c.scene, breakages);
    ASSERT_FALSE(copy.folder.empty());

    const auto update = scenerun({"--update"}, copy.path);
    EXPECT_EQ(update.exitStatus, 1);
    for (const auto& text : c.reported)
        EXPECT_NE(update.stdoutBytes.find(text), std::string::npos) << text << "\n" << update.stdoutBytes;
    EXPECT_EQ(readFile(copy.path), edited(readFile(scenes / c.scene), c.kept));
}

INSTANTIATE_TEST_SUITE_P(BrokenCopies, SceneUpdateRefusal, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& testInfo) { return testInfo.param.name; });

// setRunValue on runs written by hand, packed several keys to a line.
TEST(SceneEdit, TouchesOnlyTheValueOrAddsTheKeyUnderItsNeighbour) {
    struct Case {
        std::string text;
        std::size_t run;
        std::string key;
        OrderedJson value;
        std::string expected;
    };
    const std::vector<Case> cases = {
        // Brackets, quotes and backslashes inside the strings of the run before.
        {R"({"runs": [{"tool": "a", "stdout": "]}\\\"{", "args": ["]"]}, {"tool": "b", "stdout": ""}]})", 1,
         "stdout", "y\n",
         R"({"runs": [{"tool": "a", "stdout": "]}\\\"{", "args": ["]"]}, {"tool": "b", "stdout": "y\n"}]})"},
        // A number that ends its object, then a journal that spans lines under its key.
        {"{\n  \"runs\": [\n    {\"tool\": \"a\", \"exitStatus\": 1}\n  ]\n}\n", 0, "exitStatus", 0,
         "{\n  \"runs\": [\n    {\"tool\": \"a\", \"exitStatus\": 0}\n  ]\n}\n"},
        {"{\"runs\": [\n  {\"tool\": \"a\",\n   \"journal\": []}]}", 0, "journal",
         OrderedJson::parse(R"([{"event": "perform", "status": 0}])"),
         "{\"runs\": [\n  {\"tool\": \"a\",\n   \"journal\": [\n     {\n       \"event\": \"perform\",\n"
         "       \"status\": 0\n     }\n   ]}]}"},
        // A missing key goes after the nearest key before it, at that key's column.
        {"{\"runs\": [\n  {\"tool\": \"a\", \"args\": [],\n   \"stdout\": \"x\", \"comment\": \"c\"}]}", 0,
         "exitStatus", 2,
         "{\"runs\": [\n  {\"tool\": \"a\", \"args\": [],\n   \"stdout\": \"x\",\n   \"exitStatus\": 2, "
         "\"comment\": \"c\"}]}"},
        {R"({"runs": [{"description": "d", "tool": "a", "args": ["--x"], "comment": "c"}]})", 0, "stdout", "",
         "{\"runs\": [{\"description\": \"d\", \"tool\": \"a\", \"args\": [\"--x\"],\n" +
             std::string(44, ' ') + "\"stdout\": \"\", \"comment\": \"c\"}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EndToEnd::setRunValue(c.text, c.run, c.key, c.value), c.expected);
    }
}

}  // namespace
