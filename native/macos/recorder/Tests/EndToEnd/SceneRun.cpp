// scenerun: runs the built programs on the desktop scenes and checks what they
// print, their exit status and what they changed on the desktop.
//
//   scenerun --bin DIR (--scenes DIR | SCENE.json ...)            compare every run
//   scenerun --demo --bin DIR (--scenes DIR | SCENE.json ...)     show every run
//   scenerun --update --bin DIR (--scenes DIR | SCENE.json ...)   rewrite what differs
//
// Exit status: 0 when every run matched, 1 when one did not or a scene is
// broken, 77 when runs were given but none of their programs is built.
// --update writes each run's stdout, exitStatus, stderr and journal as the
// program gave them into the scene file, where they differ; it exits 1 when a
// scene is broken or a run went wrong in a way no expectation may record (it did
// not start or end, or it broke a bound), and that run keeps its expectations.

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChildProcess.hpp"
#include "Desktop/sim/Scene.hpp"
#include "SceneEdit.hpp"

namespace fs = std::filesystem;
using EndToEnd::readFile;
using Json = nlohmann::json;
// Runs and journal entries keep the order of their keys, so that what an update
// writes back reads as the scene or the program wrote it.
using OrderedJson = nlohmann::ordered_json;

namespace {

constexpr int skippedStatus = 77;

enum class Mode { check, demo, update };

struct Run {
    std::string description;
    std::string tool;
    std::vector<std::string> args;
    std::optional<std::string> stdoutBytes;
    int exitStatus = 0;
    std::string stderrBytes;
    std::optional<OrderedJson> journal;  // an array, as the scene writes it
    std::optional<int> signal;
    double signalAfter = 0;
    std::optional<std::string> signalAfterEvent;
    // Bounds on what the run cost the desktop: virtual seconds, and
    // Accessibility requests of every kind together.
    std::optional<double> virtualSecondsAtMost;
    std::optional<std::uint64_t> accessibilityRequestsAtMost;
};

struct RunError {
    std::string message;
};

int signalNumber(const OrderedJson& j) {
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (name == "SIGINT") return SIGINT;
        if (name == "SIGTERM") return SIGTERM;
        if (name == "SIGHUP") return SIGHUP;
        if (name == "SIGQUIT") return SIGQUIT;
        if (name == "SIGKILL") return SIGKILL;
    }
    throw RunError{"signal/send: expected \"SIGINT\", \"SIGTERM\" or a signal number"};
}

Run parseRun(const OrderedJson& j) {
    if (!j.is_object()) throw RunError{"a run is an object"};
    Run run;
    for (const auto& [key, value] : j.items()) {
        if (key == "description" || key == "comment") {
            if (!value.is_string()) throw RunError{key + ": expected a string"};
            if (key == "description") run.description = value.get<std::string>();
        } else if (key == "tool") {
            if (!value.is_string()) throw RunError{"tool: expected a string"};
            run.tool = value.get<std::string>();
        } else if (key == "args") {
            if (!value.is_array()) throw RunError{"args: expected an array of strings"};
            for (const auto& arg : value) {
                if (!arg.is_string()) throw RunError{"args: expected an array of strings"};
                run.args.push_back(arg.get<std::string>());
            }
        } else if (key == "stdout" || key == "stderr") {
            if (!value.is_string()) throw RunError{key + ": expected a string"};
            (key == "stdout" ? run.stdoutBytes.emplace() : run.stderrBytes) = value.get<std::string>();
        } else if (key == "exitStatus") {
            if (!value.is_number_integer()) throw RunError{"exitStatus: expected an integer"};
            run.exitStatus = value.get<int>();
        } else if (key == "journal") {
            if (!value.is_array()) throw RunError{"journal: expected an array of objects"};
            run.journal = value;
        } else if (key == "signal") {
            if (!value.is_object() || !value.contains("send")) {
                throw RunError{
                    "signal: expected {\"send\": \"SIGINT\", \"after\": seconds, \"afterEvent\": event}"};
            }
            run.signal = signalNumber(value["send"]);
            if (value.contains("after")) {
                if (!value["after"].is_number()) throw RunError{"signal/after: expected seconds"};
                run.signalAfter = value["after"].get<double>();
            }
            if (value.contains("afterEvent")) {
                if (!value["afterEvent"].is_string())
                    throw RunError{"signal/afterEvent: expected an event name"};
                run.signalAfterEvent = value["afterEvent"].get<std::string>();
            }
        } else if (key == "virtualSecondsAtMost") {
            if (!value.is_number() || !(value.get<double>() >= 0) || !std::isfinite(value.get<double>())) {
                throw RunError{"virtualSecondsAtMost: expected a number of seconds, 0 or more"};
            }
            run.virtualSecondsAtMost = value.get<double>();
        } else if (key == "accessibilityRequestsAtMost") {
            if (!value.is_number_unsigned()) {
                throw RunError{"accessibilityRequestsAtMost: expected an integer, 0 or more"};
            }
            run.accessibilityRequestsAtMost = value.get<std::uint64_t>();
        } else {
            throw RunError{"unknown key \"" + key + "\""};
        }
    }
    if (run.tool.empty()) throw RunError{"a run needs a \"tool\""};
    if (run.tool.find('/') != std::string::npos) throw RunError{"tool: a program name, not a path"};
    if (run.virtualSecondsAtMost && run.signal) {
        throw RunError{"virtualSecondsAtMost: a run that is sent a signal needs the real clock"};
    }
    return run;
}

std::string shellQuoted(const std::string& arg) {
    if (!arg.empty() &&
        arg.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:,+@") ==
            std::string::npos) {
        return arg;
    }
    std::string quoted = "'";
    for (char c : arg) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

std::string commandLine(const fs::path& scene, const Run& run) {
    std::string line = "DESKTOP_SCENE=" + shellQuoted(scene.filename().string()) + " " + run.tool;
    for (const auto& arg : run.args)
        line += " " + shellQuoted(arg);
    if (run.signal) {
        line += "   # " + std::string(strsignal(*run.signal)) + " after " + std::to_string(run.signalAfter) +
                " s" +
                (run.signalAfterEvent ? " from the first \"" + *run.signalAfterEvent + "\" event" : "");
    }
    return line;
}

// Bytes as a JSON string, so that line feeds and stray characters show.
std::string visible(const std::string& bytes) {
    return Json(bytes).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Outcome {
    int ran = 0;
    int skipped = 0;
    int failed = 0;
    int updatedRuns = 0;
    int updatedScenes = 0;
};

// What a program did in one run.
struct Actual {
    EndToEnd::ChildResult result;
    double timeout = 0;
    std::vector<std::string> journalLines;
    std::vector<std::string> clockLines;
    std::vector<std::string> countLines;
};

// A key of a run whose expectation is not what the program did, with what it did.
struct Difference {
    std::string key;
    OrderedJson actual;
};

struct RunUpdate {
    std::size_t index;
    std::vector<Difference> differences;
};

// The journal's entries, or nothing when a line is not JSON (a fault of the run).
std::optional<OrderedJson> journalEntries(const std::vector<std::string>& lines) {
    OrderedJson entries = OrderedJson::array();
    for (const auto& line : lines) {
        auto entry = OrderedJson::parse(line, nullptr, false);
        if (entry.is_discarded()) return std::nullopt;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The journal an update writes: an entry the scene already expects keeps its
// form there (2 or 2.0, the order of its keys), so that only what changed shows.
OrderedJson journalToWrite(const Run& run, const OrderedJson& actual) {
    const OrderedJson& expected = *run.journal;
    OrderedJson written = OrderedJson::array();
    auto next = expected.begin();
    for (const auto& entry : actual) {
        const auto same =
            std::find_if(next, expected.end(), [&](const OrderedJson& e) { return Json(e) == Json(entry); });
        if (same == expected.end()) {
            written.push_back(entry);
            continue;
        }
        written.push_back(*same);
        next = same + 1;
    }
    return written;
}

// What the check compares; a key left out of the run counts as its default, so
// that an update adds a key only when the program did something else.
std::vector<Difference> differences(const Run& run, const Actual& actual) {
    const auto& result = actual.result;
    std::vector<Difference> found;
    if (result.stdoutBytes != run.stdoutBytes) found.push_back({"stdout", result.stdoutBytes});
    if (result.exitStatus != run.exitStatus) found.push_back({"exitStatus", result.exitStatus});
    if (result.stderrBytes != run.stderrBytes) found.push_back({"stderr", result.stderrBytes});
    // A run without a journal does not compare it, so it gets none.
    if (run.journal) {
        const auto journal = journalEntries(actual.journalLines);
        if (journal && Json(*journal) != Json(*run.journal)) {
            found.push_back({"journal", journalToWrite(run, *journal)});
        }
    }
    return found;
}

std::string describe(const Run& run, const Difference& difference) {
    if (difference.key == "exitStatus") {
        return "exit status: expected " + std::to_string(run.exitStatus) + ", actual " +
               difference.actual.dump();
    }
    if (difference.key == "journal") {
        std::string text = "journal\n    expected:";
        for (const auto& entry : *run.journal)
            text += "\n      " + entry.dump();
        text += "\n    actual:";
        for (const auto& entry : difference.actual)
            text += "\n      " + entry.dump();
        return text;
    }
    const std::optional<std::string>& expected =
        difference.key == "stdout" ? run.stdoutBytes : std::optional(run.stderrBytes);
    return difference.key + "\n    expected " + (expected ? visible(*expected) : "none") + "\n    actual   " +
           visible(difference.actual.get<std::string>());
}

// Only a program that ends through exit or a return from main leaves the reading.
std::optional<Json> readingAtExit(const std::vector<std::string>& lines) {
    if (lines.size() != 1) return std::nullopt;
    try {
        return Json::parse(lines.front());
    } catch (const Json::parse_error&) {
        return std::nullopt;
    }
}

void checkVirtualSeconds(double atMost, const std::vector<std::string>& lines,
                         std::vector<std::string>& faults) {
    const auto seconds = readingAtExit(lines);
    if (!seconds || !seconds->is_number()) {
        faults.push_back("virtual clock: the program left no reading of it at exit");
        return;
    }
    // The clock sums floating-point seconds, so 0.4 + 0.25 + 0.2 may read a
    // hair above 0.85; a nanosecond is far below any step the sim takes.
    if (seconds->get<double>() > atMost + 1e-9) {
        faults.push_back("virtual clock: expected at most " + Json(atMost).dump() + " s at exit, actual " +
                         seconds->dump() + " s");
    }
}

void checkAccessibilityRequests(std::uint64_t atMost, const std::vector<std::string>& lines,
                                std::vector<std::string>& faults) {
    const auto counts = readingAtExit(lines);
    if (!counts || !counts->is_object()) {
        faults.push_back("request counts: the program left none at exit");
        return;
    }
    // Setting an element's messaging time-out is local to the process: it asks
    // the application nothing.
    std::uint64_t total = 0;
    for (const auto& [kind, count] : counts->items()) {
        if (kind.starts_with("accessibility.") && kind != "accessibility.setMessagingTimeout")
            total += count.get<std::uint64_t>();
    }
    if (total > atMost) {
        faults.push_back("Accessibility requests: expected at most " + std::to_string(atMost) + ", actual " +
                         std::to_string(total) + " (" + counts->dump() + ")");
    }
}

// What went wrong with the run itself, which no expectation may record: an
// update leaves such a run as it is.
std::vector<std::string> runFaults(const Run& run, const Actual& actual) {
    std::vector<std::string> faults;
    if (actual.result.startError) faults.push_back(*actual.result.startError);
    if (actual.result.timedOut) faults.push_back("timed out after " + std::to_string(actual.timeout) + " s");
    if (run.journal) {
        for (const auto& line : actual.journalLines) {
            if (OrderedJson::accept(line)) continue;
            faults.push_back("journal: a line is not JSON: " + visible(line));
            break;
        }
    }
    if (run.virtualSecondsAtMost) checkVirtualSeconds(*run.virtualSecondsAtMost, actual.clockLines, faults);
    if (run.accessibilityRequestsAtMost)
        checkAccessibilityRequests(*run.accessibilityRequestsAtMost, actual.countLines, faults);
    return faults;
}

// Writes what the runs did into the scene's text, every other byte as it was.
void writeUpdates(const fs::path& scene, const std::vector<RunUpdate>& updates, Outcome& outcome) {
    std::string text = readFile(scene);
    std::string changed;
    try {
        for (const auto& [index, found] : updates) {
            std::string keys;
            for (const auto& difference : found) {
                text = EndToEnd::setRunValue(text, index, difference.key, difference.actual);
                keys += (keys.empty() ? "" : ", ") + difference.key;
            }
            changed += (changed.empty() ? " run " : ", run ") + std::to_string(index) + " (" + keys + ")";
        }
    } catch (const OrderedJson::type_error& error) {
        // Output that is not UTF-8 has no JSON string to hold it.
        std::cout << "FAIL " << scene.string() << ": left as it is: " << error.what() << "\n";
        ++outcome.failed;
        return;
    }
    std::ofstream out(scene, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        std::cout << "FAIL " << scene.string() << ": could not be written\n";
        ++outcome.failed;
        return;
    }
    std::cout << "updated " << scene.string() << ":" << changed << "\n";
    ++outcome.updatedScenes;
    outcome.updatedRuns += static_cast<int>(updates.size());
}

class SceneRunner {
public:
    SceneRunner(fs::path bin, Mode mode) : bin_(std::move(bin)), mode_(mode) {}

    void runScene(const fs::path& scene, Outcome& outcome) {
        const auto runs = readRuns(scene, outcome);
        if (!runs) return;
        std::vector<RunUpdate> updates;
        for (std::size_t i = 0; i < runs->size(); ++i) {
            auto found = runOne(scene, (*runs)[i], i, outcome);
            if (!found.empty()) updates.push_back({i, std::move(found)});
        }
        if (!updates.empty()) writeUpdates(scene, updates, outcome);
    }

private:
    fs::path bin_;
    Mode mode_;

    // The scene's runs, or nothing when the scene or one of its runs is broken.
    std::optional<std::vector<Run>> readRuns(const fs::path& scene, Outcome& outcome) const {
        // The scene must load, whether or not any program is run on it.
        bool realClock = false;
        try {
            realClock = Desktop::Sim::readSceneFile(scene.string()).realClock;
        } catch (const Desktop::Sim::SceneError& error) {
            std::cout << "FAIL " << Desktop::Sim::describeSceneError(scene.string(), error) << "\n";
            ++outcome.failed;
            return std::nullopt;
        }
        OrderedJson root;
        {
            std::ifstream in(scene);
            root = OrderedJson::parse(in);
        }
        std::vector<Run> runs;
        if (root.contains("runs")) {
            for (std::size_t i = 0; i < root["runs"].size(); ++i) {
                try {
                    runs.push_back(parseRun(root["runs"][i]));
                    if (realClock && runs.back().virtualSecondsAtMost) {
                        throw RunError{"virtualSecondsAtMost: the scene runs on the real clock"};
                    }
                } catch (const RunError& error) {
                    std::cout << "FAIL " << scene.string() << ": /runs/" << i << ": " << error.message
                              << "\n";
                    ++outcome.failed;
                    return std::nullopt;
                }
            }
        }
        if (runs.empty() && mode_ == Mode::demo) {
            // A scene without expectations still shows what the tools make of it.
            for (const char* tool : {"callsense", "roomcode"}) {
                Run run;
                run.tool = tool;
                runs.push_back(std::move(run));
            }
        }
        return runs;
    }

    // Runs one run and reports it; in update mode, gives what to write instead.
    std::vector<Difference> runOne(const fs::path& scene, const Run& run, std::size_t index,
                                   Outcome& outcome) const {
        const fs::path program = fs::absolute(bin_ / run.tool);
        const std::string label = scene.filename().string() + " run " + std::to_string(index) +
                                  (run.description.empty() ? "" : " (" + run.description + ")");
        if (::access(program.c_str(), X_OK) != 0) {
            std::cout << (mode_ == Mode::demo ? "" : "skip ") << label << ": " << run.tool
                      << " is not built yet\n";
            ++outcome.skipped;
            return {};
        }
        // An update writes the stdout of a run that has none yet.
        if (mode_ == Mode::check && !run.stdoutBytes) {
            std::cout << "FAIL " << label << ": the run gives no \"stdout\"\n";
            ++outcome.failed;
            return {};
        }
        const Actual actual = execute(program, scene, run);
        ++outcome.ran;
        if (mode_ == Mode::demo) {
            show(scene, run, actual.result);
            return {};
        }
        auto faults = runFaults(run, actual);
        auto found = differences(run, actual);
        if (mode_ == Mode::update && faults.empty()) return found;
        for (const auto& difference : found)
            faults.push_back(describe(run, difference));
        if (faults.empty()) {
            std::cout << "ok   " << label << "\n";
            return {};
        }
        ++outcome.failed;
        std::cout << "FAIL " << label
                  << (mode_ == Mode::update ? ": its expectations are left as they are" : "") << "\n  $ "
                  << commandLine(scene, run) << "\n";
        for (const auto& fault : faults)
            std::cout << "  " << fault << "\n";
        return {};
    }

    // The same run for a check and an update: the scene, a fresh journal, and
    // the clock and request counts only where the run bounds them.
    static Actual execute(const fs::path& program, const fs::path& scene, const Run& run) {
        const std::string suffix = std::to_string(::getpid());
        const fs::path journal = fs::temp_directory_path() / ("scenerun-journal-" + suffix);
        const fs::path clockAtExit = fs::temp_directory_path() / ("scenerun-clock-" + suffix);
        const fs::path requestCounts = fs::temp_directory_path() / ("scenerun-requests-" + suffix);
        fs::remove(journal);
        fs::remove(clockAtExit);
        fs::remove(requestCounts);
        EndToEnd::ChildRun child;
        child.program = program.string();
        child.args = run.args;
        child.workingDirectory = scene.parent_path().string();
        child.setEnvironment = {{"DESKTOP_SCENE", fs::absolute(scene).string()},
                                {"DESKTOP_JOURNAL", journal.string()}};
        // What the run does not ask for must not leak in from scenerun's own environment.
        if (run.virtualSecondsAtMost) {
            child.setEnvironment["DESKTOP_CLOCK_AT_EXIT"] = clockAtExit.string();
        } else {
            child.unsetEnvironment.push_back("DESKTOP_CLOCK_AT_EXIT");
        }
        if (run.accessibilityRequestsAtMost) {
            child.setEnvironment["DESKTOP_REQUEST_COUNTS"] = requestCounts.string();
        } else {
            child.unsetEnvironment.push_back("DESKTOP_REQUEST_COUNTS");
        }
        child.signal = run.signal;
        child.signalAfter = run.signalAfter;
        child.signalAfterEvent = run.signalAfterEvent;
        child.journalPath = journal.string();
        Actual actual{.result = EndToEnd::runChild(child),
                      .timeout = child.timeout,
                      .journalLines = readLines(journal.string()),
                      .clockLines = readLines(clockAtExit.string()),
                      .countLines = readLines(requestCounts.string())};
        fs::remove(journal);
        fs::remove(clockAtExit);
        fs::remove(requestCounts);
        return actual;
    }

    static void show(const fs::path& scene, const Run& run, const EndToEnd::ChildResult& result) {
        std::cout << "$ " << commandLine(scene, run) << "\n" << result.stdoutBytes << result.stderrBytes;
        if (result.startError) std::cout << *result.startError << "\n";
        std::cout << "(exit status " << result.exitStatus << (result.timedOut ? ", timed out" : "")
                  << ")\n\n";
    }
};

int usage() {
    std::cerr << "usage: scenerun [--demo | --update] --bin DIR (--scenes DIR | SCENE.json ...)\n";
    return 2;
}

bool addScenes(const fs::path& dir, std::vector<fs::path>& scenes) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().extension() == ".json") scenes.push_back(entry.path());
    }
    if (error) std::cerr << "scenerun: " << dir.string() << ": " << error.message() << "\n";
    return !error;
}

// Prints the summary and gives scenerun's exit status.
int finish(Mode mode, const Outcome& outcome) {
    if (mode == Mode::demo) return 0;
    std::cout << outcome.ran << " run(s), ";
    if (mode == Mode::update) {
        std::cout << outcome.updatedRuns << " updated in " << outcome.updatedScenes << " scene(s), ";
    }
    std::cout << outcome.failed << " failed, " << outcome.skipped << " skipped\n";
    if (outcome.failed > 0) return 1;
    if (mode == Mode::check && outcome.ran == 0 && outcome.skipped > 0) return skippedStatus;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Mode> chosen;
    std::optional<fs::path> bin;
    std::vector<fs::path> scenes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--demo" || arg == "--update") && !chosen) {
            chosen = arg == "--demo" ? Mode::demo : Mode::update;
        } else if (arg == "--bin" && i + 1 < argc) {
            bin = argv[++i];
        } else if (arg == "--scenes" && i + 1 < argc) {
            if (!addScenes(argv[++i], scenes)) return 2;
        } else if (!arg.starts_with("--")) {
            scenes.emplace_back(arg);
        } else {
            return usage();
        }
    }
    if (!bin) return usage();
    std::sort(scenes.begin(), scenes.end());

    const Mode mode = chosen.value_or(Mode::check);
    SceneRunner runner(*bin, mode);
    Outcome outcome;
    for (const auto& scene : scenes)
        runner.runScene(scene, outcome);
    return finish(mode, outcome);
}
