#pragma once

// How a program that changes the user's desktop ends after SIGTERM or SIGINT:
// neither signal ends the process by itself. Each delivery goes to a handler
// off the main thread, which puts back what the program changed and then ends
// the process with 128 plus the signal number, printing nothing.

#include <functional>

#include "Desktop/System.hpp"

namespace SignalExit {

inline constexpr int sigtermExitStatus = 143;  // 128 + SIGTERM
inline constexpr int sigintExitStatus = 130;   // 128 + SIGINT

// Makes SIGTERM and SIGINT stop ending the process by themselves, and gives
// each delivery to `handler` with the status that signal's exit takes. Install
// before anything can be changed.
void watchTerminationSignals(Desktop::TerminationSignals& signals,
                             const std::function<void(int exitStatus)>& handler);

// Ends the process with the status at once, from any thread, without running
// static destructors under a thread that still uses what they would destroy.
[[noreturn]] void endProcessNow(int status);

}  // namespace SignalExit
