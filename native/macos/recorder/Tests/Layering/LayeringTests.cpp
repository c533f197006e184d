#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Every module, a folder under Sources named as its headers are included, and
// what it may include besides itself. A folder inside another module's folder
// is a module of its own: "RoomcodeCore/system" is not "RoomcodeCore".
//
// The tests and the benchmarks have rows of their own, named from the recorder's
// folder: every test folder, every part of Tests/Support and every benchmark, a
// part or a benchmark being its files of one name ("Tests/Support/FakeAccessibility"
// is its header and its source). A row may name a module, a part, or one header of
// a module without its extension ("Desktop/sim/Scene": the scene reader, not the
// simulated desktop). Whatever a suite includes beyond the module it tests, what
// that module may include and the parts of Tests/Support says why beside it.
struct Module {
    std::string_view name;
    std::vector<std::string_view> mayInclude;
};

const std::vector<Module> modules = {
    {"Text", {}},
    // What every program answers to "--version" and "--help" alone, before the desktop is taken up.
    {"ProgramInfo", {}},
    {"ConferenceEvidence", {"Text"}},
    // The seam: its interfaces include nothing of ours; each implementation only the interfaces,
    // and the macOS one the text conversions its converters share.
    {"Desktop", {}},
    {"Desktop/macos", {"Desktop", "Text"}},
    // The simulated one reads scene files, in the words of SceneFormat.
    {"Desktop/sim", {"Desktop", "SceneFormat"}},
    // The words of a scene file, which the simulated desktop reads and scenecapture writes;
    // it names AXErrors by the seam's codes.
    {"SceneFormat", {"Desktop"}},
    {"AccessibilityValues", {"Desktop", "Text"}},
    // How the programs that change the desktop end after SIGTERM or SIGINT; it knows none of them.
    {"SignalExit", {"Desktop"}},
    // Everything that decides in roomcode works on its own node and runtime interfaces;
    // only the system adapters reach the seam.
    {"RoomcodeCore", {"Text"}},
    {"RoomcodeCore/system", {"RoomcodeCore", "AccessibilityValues", "Desktop", "Text"}},
    // The programs: none includes another's module.
    {"Callsense", {"ConferenceEvidence", "AccessibilityValues", "Desktop", "Text", "ProgramInfo"}},
    {"RoomcodeCLI", {"RoomcodeCore", "RoomcodeCore/system", "Desktop", "SignalExit", "Text", "ProgramInfo"}},
    {"Noticeplay", {"Desktop", "SignalExit", "Text", "ProgramInfo"}},
    // It keeps a text whole where masking it would change what a tool's rule answers.
    {"SceneCapture",
     {"ConferenceEvidence", "RoomcodeCore", "AccessibilityValues", "Desktop", "Text", "ProgramInfo",
      // It writes a scene in the words the simulated desktop reads.
      "SceneFormat"}},

    // What the suites share. SceneDesktop alone builds a simulated desktop; the others
    // stand in for one service of a desktop, or start a built program on a scene.
    {"Tests/Support/Failures", {}},
    {"Tests/Support/FakeAccessibility", {"Desktop"}},
    // One clock drives both a hand-built desktop and roomcode's reader above it.
    {"Tests/Support/ManualClock", {"Desktop", "RoomcodeCore/Clock"}},
    {"Tests/Support/PlatformWith", {"Desktop"}},
    {"Tests/Support/ProgramOnScene", {}},
    {"Tests/Support/RecordingSignals", {"Desktop"}},
    {"Tests/Support/SceneDesktop", {"Desktop/sim"}},
    {"Tests/Support/SignalStorm", {}},
    {"Tests/Support/TimeoutCheck", {"Desktop"}},

    // Suites on no desktop, or on hand-built services of one.
    {"Tests/Text", {"Text"}},
    {"Tests/ProgramInfo", {"ProgramInfo"}},
    {"Tests/SignalExit", {"SignalExit", "Desktop", "Tests/Support/RecordingSignals"}},
    {"Tests/ConferenceEvidence", {"ConferenceEvidence"}},
    {"Tests/AccessibilityValues", {"AccessibilityValues", "Tests/Support/FakeAccessibility"}},
    {"Tests/RoomcodeCore",
     {"RoomcodeCore",
      // Its system adapters are tested here too, on a hand-built Accessibility interface.
      "RoomcodeCore/system", "Tests/Support/Failures", "Tests/Support/FakeAccessibility",
      "Tests/Support/ManualClock"}},
    {"Tests/Noticeplay",
     {"Noticeplay", "Desktop", "Tests/Support/ManualClock", "Tests/Support/RecordingSignals",
      // Its run is tested whole, on a desktop built from a scene written in the test.
      "Tests/Support/SceneDesktop",
      // Its signal storm runs the built program as a child process, on a scene it writes.
      "Tests/Support/ProgramOnScene", "Tests/Support/SignalStorm"}},

    // Suites that build simulated desktops of their own, in the test's process: from a
    // scene written in the test (Tests/Support/SceneDesktop) or from Scenes/ (Desktop/sim).
    {"Tests/Desktop",
     {"Desktop",
      // The simulated desktop is what is tested here; the macOS one is compiled by MacSyntax.
      "Desktop/sim",
      // Its probe runs as a child process, started the way scenerun starts the programs.
      "Tests/EndToEnd/ChildProcess"}},
    {"Tests/Callsense",
     {"Callsense",
      // The messaging time-out is checked against every scene of Scenes/.
      "Desktop/sim", "Tests/Support/PlatformWith", "Tests/Support/SceneDesktop",
      "Tests/Support/TimeoutCheck"}},
    {"Tests/RoomcodeCLI",
     {"RoomcodeCLI", "RoomcodeCore", "RoomcodeCore/system", "Desktop",
      // HungElementMemory is tested here, on elements reached through the values it reads.
      "AccessibilityValues",
      // Reading each element once per state is counted on every scene of Scenes/.
      "Desktop/sim", "Tests/Support/ManualClock", "Tests/Support/PlatformWith",
      "Tests/Support/RecordingSignals", "Tests/Support/SceneDesktop",
      // Its signal storm runs the built program as a child process, on a scene it writes.
      "Tests/Support/ProgramOnScene", "Tests/Support/SignalStorm"}},
    {"Tests/SceneCapture",
     {"SceneCapture",
      // A capture is read back as a scene, and replayed on a desktop of its own.
      "Desktop/sim", "Tests/Support/PlatformWith", "Tests/Support/TimeoutCheck"}},
    // Each target feeds one module's rules arbitrary input.
    {"Tests/Fuzz",
     {"Text", "ConferenceEvidence", "RoomcodeCore", "RoomcodeCore/system", "Callsense",
      // The scene reader and the tree walkers get theirs as simulated desktops of their own.
      "Desktop/sim", "Tests/Support/ManualClock", "Tests/Support/PlatformWith"}},

    // Tests and benchmarks that only run the built programs, as child processes, each on
    // the simulated desktop of the scene it is started with; none builds a desktop.
    {"Tests/EndToEnd",
     {// scenerun reads each scene for its clock, and reports one that cannot be read, before running it.
      "Desktop/sim/Scene",
      // Each program's usage, compared with what the built program prints.
      "Callsense/CallsenseMain", "RoomcodeCLI/RoomcodeMain", "Noticeplay/NoticeplayMain",
      "SceneCapture/SceneCaptureMain",
      // The status a program ends with when it cannot write its line.
      "ProgramInfo"}},
    // The generated Zoom clients it starts the programs on.
    {"Benchmarks/ZoomBench", {"Benchmarks/ZoomClientScene"}},
    // Generated scenes are written as JSON for the programs to read, not through the scene reader.
    {"Benchmarks/ZoomClientScene", {}},

    // They read or compile the sources, and include nothing of ours.
    {"Tests/Layering", {}},
    {"Tests/MacSyntax", {}},
    // The text rules, measured in-process on no desktop.
    {"Benchmarks/HotPaths", {"Text", "ConferenceEvidence", "RoomcodeCore"}},
};

const fs::path recorder = fs::path(RECORDER_SOURCES_DIR).parent_path();

// How the table names a file, given its path from the recorder's folder: under
// Sources as its module's headers are included, elsewhere from the recorder's folder.
std::string nameOf(const fs::path& path) {
    const std::string name = path.lexically_normal().generic_string();
    return name.starts_with("Sources/") ? name.substr(std::string_view("Sources/").size()) : name;
}

// A file's name without its extension, which names a part, a benchmark or one header.
std::string stemOf(const std::string& name) {
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(0, dot)
                                                                                   : name;
}

// Whether a row's name is a folder of the named file, or the file itself without its extension.
bool isIn(const std::string& name, std::string_view row) {
    return name.starts_with(std::string(row) + "/") || stemOf(name) == row;
}

// The row a file or an include belongs to: the longest row name it is in.
const Module* moduleOf(const std::string& name) {
    const Module* found = nullptr;
    for (const auto& module : modules) {
        if (isIn(name, module.name) && (found == nullptr || module.name.size() > found->name.size())) {
            found = &module;
        }
    }
    return found;
}

bool mayInclude(const Module& module, const Module& included, const std::string& include) {
    return &included == &module ||
           std::any_of(module.mayInclude.begin(), module.mayInclude.end(),
                       [&](auto entry) { return entry == included.name || entry == stemOf(include); });
}

bool isSource(const fs::path& path) {
    static const std::vector<std::string> extensions = {".cpp", ".hpp", ".h", ".mm"};
    return std::find(extensions.begin(), extensions.end(), path.extension().string()) != extensions.end();
}

// Every source file of the programs, the tests and the benchmarks, from the recorder's folder.
std::vector<fs::path> sourceFiles() {
    std::vector<fs::path> files;
    for (const auto* folder : {"Sources", "Tests", "Benchmarks"}) {
        for (const auto& entry : fs::recursive_directory_iterator(recorder / folder)) {
            if (entry.is_regular_file() && isSource(entry.path())) {
                files.push_back(entry.path().lexically_relative(recorder));
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The quoted includes and imports of a file; the angle-bracket ones are the
// system's and the platform's.
std::vector<std::string> quotedIncludes(const fs::path& file) {
    static const std::regex include(R"re(^\s*#\s*(?:include|import)\s*"([^"]+)")re");
    std::vector<std::string> includes;
    std::ifstream in(recorder / file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include)) includes.push_back(match[1].str());
    }
    return includes;
}

// The file a quoted include names, from the recorder's folder, found as the compiler
// finds it: beside the including file, then under Sources, which every target has
// on its include path, then under Tests, which the suites add for Tests/Support.
std::optional<fs::path> includedFile(const fs::path& file, const std::string& include) {
    for (const auto& folder : {file.parent_path(), fs::path("Sources"), fs::path("Tests")}) {
        const fs::path candidate = (folder / include).lexically_normal();
        if (fs::is_regular_file(recorder / candidate)) return candidate;
    }
    return std::nullopt;
}

TEST(Layering, EveryFileBelongsToAModule) {
    const auto files = sourceFiles();
    ASSERT_GT(files.size(), 50U);
    for (const auto& file : files) {
        EXPECT_NE(moduleOf(nameOf(file)), nullptr)
            << file.generic_string()
            << " is in no row of the table: add one for its module, test folder or benchmark, saying what it "
               "may include";
    }
}

TEST(Layering, EachModuleIncludesOnlyWhatItMay) {
    for (const auto& file : sourceFiles()) {
        const Module* module = moduleOf(nameOf(file));
        if (module == nullptr) continue;
        SCOPED_TRACE(file.generic_string());
        for (const auto& include : quotedIncludes(file)) {
            // Every fault of every file is told, not only the first.
            const auto found = includedFile(file, include);
            if (!found.has_value()) {
                ADD_FAILURE() << "includes \"" << include
                              << "\", which is no file beside it, under Sources or under Tests";
                continue;
            }
            const std::string name = nameOf(*found);
            const Module* included = moduleOf(name);
            if (included == nullptr) {
                ADD_FAILURE() << "includes \"" << include << "\", which is in no row";
                continue;
            }
            EXPECT_TRUE(mayInclude(*module, *included, name))
                << module->name << " may not include \"" << include << "\" (" << included->name << ")";
        }
    }
}

TEST(Layering, TheTableNamesOnlyModulesThatExist) {
    std::vector<std::string> names;
    for (const auto& file : sourceFiles())
        names.push_back(nameOf(file));
    for (const auto& module : modules) {
        SCOPED_TRACE(module.name);
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return isIn(name, module.name);
        })) << "no file is in it";
        for (const auto entry : module.mayInclude) {
            const bool aRow = std::any_of(modules.begin(), modules.end(),
                                          [&](const Module& other) { return other.name == entry; });
            const bool aHeader = std::any_of(names.begin(), names.end(),
                                             [&](const std::string& name) { return stemOf(name) == entry; });
            EXPECT_TRUE(aRow || aHeader) << entry << " is neither a row nor a header";
        }
    }
}

}  // namespace
