// The built programs asked for their version or their usage alone: each answers
// on standard output and does nothing else, on a scene where a real run would
// report, press Zoom's information button or read every tree, with no scene at
// all, and with a scene that cannot be read, which ends any program that takes
// up the desktop. Beside them, argument lists that hold "--version" or "--help"
// among others, which must run exactly as they always did.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Callsense/CallsenseMain.hpp"
#include "ChildProcess.hpp"
#include "Noticeplay/NoticeplayMain.hpp"
#include "ProgramInfo/ProgramInfo.hpp"
#include "RoomcodeCLI/RoomcodeMain.hpp"
#include "SceneCapture/SceneCaptureMain.hpp"

namespace {

namespace fs = std::filesystem;
using EndToEnd::readFile;
using Json = nlohmann::json;

const fs::path bin = RECORDER_BIN_DIR;
const fs::path scenes = RECORDER_SCENES_DIR;

std::vector<Json> journalEntries(const fs::path& path) {
    std::vector<Json> entries;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        entries.push_back(Json::parse(line, nullptr, false));
    return entries;
}

struct Program {
    std::string name;
    std::string help;
    // Where a real run acts: callsense reports a meeting, roomcode presses the
    // information button, scenecapture reads every tree.
    std::string scene;
};

const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"callsense", Callsense::helpText, "callsense-zoom-trusted.json"},
        {"roomcode", RoomcodeCLI::helpText, "roomcode-info-popover.json"},
        {"noticeplay", Noticeplay::helpText, "noticeplay-play.json"},
        {"scenecapture", SceneCapture::helpText(), "callsense-zoom-trusted.json"},
    };
    return all;
}

// What a run must give.
enum class Answer {
    version,  // the version line, status 0, the desktop never taken up
    help,     // the program's usage, status 0, the desktop never taken up
};
// What the scene says the program prints with these arguments instead.
struct AsSceneRun {
    std::vector<std::string> args;
};
// The program's own refusal of the arguments, with nothing changed on the desktop.
struct Refusal {
    std::string stdoutBytes;
    std::string stderrStart;
    int exitStatus;
};

struct Case {
    std::string name;
    std::string program;
    std::vector<std::string> args;
    std::optional<fs::path> scene;  // none: no DESKTOP_SCENE
    std::variant<Answer, AsSceneRun, Refusal> expected;
};

std::vector<Case> cases() {
    std::vector<Case> all;
    struct Desktop {
        std::string name;
        std::optional<fs::path> scene;
    };
    for (const auto& program : programs()) {
        const std::vector<Desktop> desktops = {
            {"onItsScene", scenes / program.scene},
            {"withoutAScene", std::nullopt},
            {"onAnUnreadableScene", scenes / "no-such-scene.json"},
        };
        for (const auto& desktop : desktops) {
            all.push_back({.name = program.name + "_version_" + desktop.name,
                           .program = program.name,
                           .args = {"--version"},
                           .scene = desktop.scene,
                           .expected = Answer::version});
            all.push_back({.name = program.name + "_help_" + desktop.name,
                           .program = program.name,
                           .args = {"--help"},
                           .scene = desktop.scene,
                           .expected = Answer::help});
        }
    }
    const auto unchanged = {
        Case{.name = "callsense_versionBesideMicrophoneUsers_isTheReport",
             .program = "callsense",
             .args = {"--version", "--microphone-users"},
             .scene = scenes / "callsense-mic-zoom-trusted.json",
             .expected = AsSceneRun{{"--microphone-users"}}},
        Case{.name = "callsense_helpBesideFocusPoint_isThePoint",
             .program = "callsense",
             .args = {"--focus-point", "--help"},
             .scene = scenes / "callsense-focus-negative.json",
             .expected = AsSceneRun{{"--focus-point"}}},
        Case{.name = "roomcode_helpBesideAnother_readsTheMeeting",
             .program = "roomcode",
             .args = {"--help", "--verbose"},
             .scene = scenes / "roomcode-info-popover.json",
             .expected = AsSceneRun{{}}},
        Case{.name = "noticeplay_helpBeforeAFile_isAnUnknownCommand",
             .program = "noticeplay",
             .args = {"--help", "--file", "x"},
             .scene = scenes / "noticeplay-play.json",
             .expected =
                 Refusal{.stdoutBytes =
                             R"({"errorCode":"USAGE","errorMessage":"Unknown command: --help","ok":false})"
                             "\n",
                         .stderrStart = "",
                         .exitStatus = 1}},
        Case{.name = "noticeplay_versionAfterTheCommand_isAnUnexpectedArgument",
             .program = "noticeplay",
             .args = {"play-speakers", "--version"},
             .scene = scenes / "noticeplay-play.json",
             .expected =
                 Refusal{
                     .stdoutBytes =
                         R"({"errorCode":"USAGE","errorMessage":"Unexpected argument: --version","ok":false})"
                         "\n",
                     .stderrStart = "",
                     .exitStatus = 1}},
        Case{.name = "scenecapture_versionBesideAnOption_isAnUnknownArgument",
             .program = "scenecapture",
             .args = {"--version", "--redact"},
             .scene = scenes / "callsense-zoom-trusted.json",
             .expected =
                 Refusal{.stdoutBytes = "",
                         .stderrStart = "scenecapture: unknown argument --version\nusage: scenecapture",
                         .exitStatus = 2}},
    };
    all.insert(all.end(), unchanged.begin(), unchanged.end());
    return all;
}

// A fresh folder for one run's journal and request counts, removed after it.
struct RunFolder {
    fs::path path;

    RunFolder() {
        std::string name = (fs::temp_directory_path() / "information-request-XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) path = name;
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
};

// The one run of the scene's `runs` with these arguments.
Json sceneRun(const fs::path& scene, const std::string& tool, const std::vector<std::string>& args) {
    std::ifstream in(scene);
    const Json root = Json::parse(in);
    for (const auto& run : root.at("runs")) {
        if (run.at("tool") == tool && run.value("args", Json::array()) == Json(args)) return run;
    }
    ADD_FAILURE() << scene.filename() << " has no run of " << tool << " with " << Json(args).dump();
    return Json::object();
}

void expectTheFormOfAHelp(const std::string& program, const std::string& help) {
    const std::string firstLine = help.substr(0, help.find('\n'));
    EXPECT_TRUE(firstLine == "usage: " + program || firstLine.starts_with("usage: " + program + " ")) << help;
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--help"), std::string::npos);
    EXPECT_NE(help.find("Exit status"), std::string::npos);
    ASSERT_TRUE(help.ends_with("\n"));
    // Plain text, whatever the terminal's encoding.
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        for (const char c : line)
            EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
}

void expectAnswer(const std::string& programName, Answer answer, const EndToEnd::ChildResult& result) {
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.stderrBytes, "");
    if (answer == Answer::version) {
        std::string version = readFile(RECORDER_VERSION_FILE);
        if (version.ends_with("\n")) version.pop_back();
        EXPECT_EQ(result.stdoutBytes, programName + " " + version + " (simulated desktop)\n");
        // What the host client takes for an answer.
        static const std::regex clientForm(
            R"(^(callsense|roomcode|noticeplay|scenecapture) (\d+\.\d+\.\d+)( \(simulated desktop\))?\n$)");
        EXPECT_TRUE(std::regex_match(result.stdoutBytes, clientForm)) << result.stdoutBytes;
        return;
    }
    const auto& program = *std::find_if(programs().begin(), programs().end(), [&](const Program& candidate) {
        return candidate.name == programName;
    });
    EXPECT_EQ(result.stdoutBytes, program.help);
    expectTheFormOfAHelp(programName, result.stdoutBytes);
}

// Failures name the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class InformationRequest : public testing::TestWithParam<Case> {};

TEST_P(InformationRequest, AnswersOrRunsAsBefore) {
    const Case& c = GetParam();
    RunFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const fs::path journal = folder.path / "journal";
    const fs::path requestCounts = folder.path / "requests";

    EndToEnd::ChildRun child;
    child.program = (bin / c.program).string();
    child.args = c.args;
    child.workingDirectory = scenes.string();
    child.setEnvironment = {{"DESKTOP_JOURNAL", journal.string()},
                            {"DESKTOP_REQUEST_COUNTS", requestCounts.string()}};
    child.unsetEnvironment = {"DESKTOP_CLOCK_AT_EXIT"};
    if (c.scene) {
        child.setEnvironment["DESKTOP_SCENE"] = c.scene->string();
    } else {
        child.unsetEnvironment.push_back("DESKTOP_SCENE");
    }
    child.journalPath = journal.string();
    const auto result = EndToEnd::runChild(child);
    ASSERT_FALSE(result.startError) << *result.startError;
    ASSERT_FALSE(result.timedOut);

    if (const auto* answer = std::get_if<Answer>(&c.expected)) {
        expectAnswer(c.program, *answer, result);
        // The simulated desktop opens the journal, and counts requests from then
        // on, as soon as a program takes it up.
        EXPECT_FALSE(fs::exists(journal)) << "the desktop was taken up";
        EXPECT_FALSE(fs::exists(requestCounts)) << "the desktop was taken up";
    } else if (const auto* same = std::get_if<AsSceneRun>(&c.expected)) {
        const Json expected = sceneRun(*c.scene, c.program, same->args);
        EXPECT_EQ(result.stdoutBytes, expected.value("stdout", std::string()));
        EXPECT_EQ(result.exitStatus, expected.value("exitStatus", 0));
        EXPECT_EQ(result.stderrBytes, expected.value("stderr", std::string()));
        if (expected.contains("journal")) {
            EXPECT_EQ(Json(journalEntries(journal)), expected.at("journal"));
        }
    } else {
        const auto& refusal = std::get<Refusal>(c.expected);
        EXPECT_EQ(result.stdoutBytes, refusal.stdoutBytes);
        EXPECT_TRUE(result.stderrBytes.starts_with(refusal.stderrStart)) << result.stderrBytes;
        EXPECT_EQ(result.exitStatus, refusal.exitStatus);
        EXPECT_EQ(journalEntries(journal), std::vector<Json>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, InformationRequest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& testInfo) { return testInfo.param.name; });

// A host reading "--version" must not take a lost answer for one.
TEST(InformationRequests, AnAnswerThatCannotBeWrittenIsAFailure) {
    for (const auto& program : programs()) {
        for (const std::string request : {"--version", "--help"}) {
            SCOPED_TRACE(program.name + " " + request);
            EndToEnd::ChildRun child;
            child.program = (bin / program.name).string();
            child.args = {request};
            child.unsetEnvironment = {"DESKTOP_SCENE", "DESKTOP_JOURNAL", "DESKTOP_REQUEST_COUNTS",
                                      "DESKTOP_CLOCK_AT_EXIT"};
            child.stdoutUnread = true;
            const auto result = EndToEnd::runChild(child);
            ASSERT_FALSE(result.startError) << *result.startError;
            EXPECT_EQ(result.exitStatus, ProgramInfo::outputFailedStatus);
        }
    }
}

}  // namespace
