#include "SignalExit/SignalExit.hpp"

#include <csignal>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIGNAL_EXIT_LEAK_CHECKED 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define SIGNAL_EXIT_LEAK_CHECKED 1
#endif
#ifdef SIGNAL_EXIT_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace SignalExit {

void watchTerminationSignals(Desktop::TerminationSignals& signals,
                             const std::function<void(int exitStatus)>& handler) {
    signals.ignore(SIGTERM);
    signals.ignore(SIGINT);
    signals.watch(SIGTERM, [handler] { handler(sigtermExitStatus); });
    signals.watch(SIGINT, [handler] { handler(sigintExitStatus); });
}

void endProcessNow(int status) {
    // _Exit skips the leak check that sanitizer builds make at exit; make it
    // here, so that the signal's way out is held to the same standard.
#ifdef SIGNAL_EXIT_LEAK_CHECKED
    __lsan_do_recoverable_leak_check();
#endif
    std::_Exit(status);
}

}  // namespace SignalExit
