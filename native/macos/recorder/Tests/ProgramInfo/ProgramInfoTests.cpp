/*
 * Checks the program's identity helpers: the built-in version must equal the version file, and
 * requestedText answers only a lone `--version` or `--help` after the program path, with nullopt
 * for every other argument list. argumentsAfterPath is checked on full, path-only and empty
 * argument vectors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramInfo/ProgramInfo.hpp"

namespace {

// Fixture whose usage text is what a lone `--help` must return verbatim.
const ProgramInfo::Program program{.name = "callsense", .usage = "usage: callsense\n"};

std::string versionFile() {
    // Binary mode keeps the file's bytes, trailing newline included, exactly as stored.
    std::ifstream in(RECORDER_VERSION_FILE, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The built-in version is the file's, not a copy that can fall behind it.
TEST(ProgramInfo, TheVersionIsTheVersionFile) {
    // version() carries no line end, and the file holds exactly one more newline than it.
    EXPECT_EQ(std::string(ProgramInfo::version()) + "\n", versionFile());
}

struct Request {
    std::vector<std::string> argv;  // the program path first
    std::optional<std::string> text;
};

class RequestedText : public testing::TestWithParam<Request> {};

TEST_P(RequestedText, OnlyTheOneArgumentAlone) {
    // Rebuilds a C-style argv whose pointers borrow from GetParam(), which outlives the call.
    std::vector<const char*> argv;
    for (const auto& argument : GetParam().argv)
        argv.push_back(argument.c_str());
    // A real argv ends in a null pointer; argc is the count before it.
    argv.push_back(nullptr);
    EXPECT_EQ(ProgramInfo::requestedText(program, static_cast<int>(GetParam().argv.size()), argv.data()),
              GetParam().text);
}

// Only the first two lists name exactly one recognised argument alone; every near miss (case,
// suffix, extra or short form) must give nullopt.
INSTANTIATE_TEST_SUITE_P(
    ArgumentLists, RequestedText,
    testing::Values(Request{{"callsense", "--version"}, ProgramInfo::versionLine("callsense")},
                    Request{{"callsense", "--help"}, "usage: callsense\n"},
                    // The program's own argument lists, however close.
                    Request{{"callsense"}, std::nullopt}, Request{{}, std::nullopt},
                    Request{{"--version"}, std::nullopt},
                    Request{{"callsense", "--version", "--version"}, std::nullopt},
                    Request{{"callsense", "--help", "--version"}, std::nullopt},
                    Request{{"callsense", "--microphone-users", "--help"}, std::nullopt},
                    Request{{"callsense", "-h"}, std::nullopt}, Request{{"callsense", "-v"}, std::nullopt},
                    Request{{"callsense", "--Version"}, std::nullopt},
                    Request{{"callsense", "--version="}, std::nullopt},
                    Request{{"callsense", "--help "}, std::nullopt},
                    Request{{"callsense", "help"}, std::nullopt}, Request{{"callsense", ""}, std::nullopt}));

// A process may be started with an empty argv; its arguments are then none, not
// a read before the start of argv.
TEST(ProgramInfo, ArgumentsAfterThePath) {
    const char* const full[] = {"roomcode", "--verbose", "", nullptr};
    // argc 3 yields the two entries after the path, the empty string kept.
    EXPECT_EQ(ProgramInfo::argumentsAfterPath(3, full), (std::vector<std::string>{"--verbose", ""}));
    EXPECT_EQ(ProgramInfo::argumentsAfterPath(1, full), std::vector<std::string>{});
    const char* const empty[] = {nullptr};
    // argc 0 yields nothing, not a read of a path that is not there.
    EXPECT_EQ(ProgramInfo::argumentsAfterPath(0, empty), std::vector<std::string>{});
}

}  // namespace
