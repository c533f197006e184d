#include "ProgramInfo/ProgramInfo.hpp"

#include <cstdio>

// The build decides both: the version from the VERSION file, and which desktop
// the programs are linked against.
#if !defined(RECORDER_VERSION) || !defined(RECORDER_SIMULATED_DESKTOP)
#error "the build defines RECORDER_VERSION and RECORDER_SIMULATED_DESKTOP"
#endif

namespace ProgramInfo {

namespace {

constexpr std::string_view versionArgument = "--version";
constexpr std::string_view helpArgument = "--help";

#if RECORDER_SIMULATED_DESKTOP
constexpr std::string_view buildNote = " (simulated desktop)";
#else
constexpr std::string_view buildNote;
#endif

}  // namespace

std::string_view version() {
    return RECORDER_VERSION;
}

std::string versionLine(std::string_view name) {
    std::string line(name);
    line += ' ';
    line += version();
    line += buildNote;
    line += '\n';
    return line;
}

std::optional<std::string> requestedText(const Program& program, int argc, const char* const* argv) {
    if (argc != 2 || argv[1] == nullptr) return std::nullopt;
    const std::string_view argument = argv[1];
    if (argument == versionArgument) return versionLine(program.name);
    if (argument == helpArgument) return std::string(program.usage);
    return std::nullopt;
}

std::vector<std::string> argumentsAfterPath(int argc, const char* const* argv) {
    if (argc < 2) return {};
    return {argv + 1, argv + argc};
}

std::optional<int> answer(const Program& program, int argc, const char* const* argv) {
    const auto text = requestedText(program, argc, argv);
    if (!text) return std::nullopt;
    const bool written = std::fwrite(text->data(), 1, text->size(), stdout) == text->size();
    // A closed pipe or a full disk shows only when the buffer goes out; flushed
    // at exit instead, the loss would come after the status was chosen.
    const bool flushed = std::fflush(stdout) == 0;
    return written && flushed ? 0 : outputFailedStatus;
}

}  // namespace ProgramInfo
