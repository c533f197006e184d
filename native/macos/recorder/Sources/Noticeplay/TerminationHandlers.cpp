#include "Noticeplay/TerminationHandlers.hpp"

#include "SignalExit/SignalExit.hpp"

namespace Noticeplay {

void installTerminationHandlers(Desktop::TerminationSignals& signals, PlaybackRestoreContext& context) {
    SignalExit::watchTerminationSignals(signals, [&context](int exitStatus) {
        // A quick exit rather than exit: the main thread is still running, and
        // static destructors must not tear down what it is using. Standard
        // output needs no flush, since the main thread only writes after
        // claiming the exit.
        if (context.restoreAllForSignal()) SignalExit::endProcessNow(exitStatus);
    });
}

}  // namespace Noticeplay
