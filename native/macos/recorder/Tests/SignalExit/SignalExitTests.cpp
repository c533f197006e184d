#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "SignalExit/SignalExit.hpp"
#include "Support/RecordingSignals.hpp"

namespace {

TEST(SignalExit, BothSignalsAreIgnoredThenWatchedEachWithItsOwnStatus) {
    Testing::RecordingSignals signals;
    std::vector<int> statuses;
    SignalExit::watchTerminationSignals(signals, [&](int exitStatus) { statuses.push_back(exitStatus); });
    // Ignored first: a delivery between the two steps must not end the process
    // with the default action, before anything could be put back.
    EXPECT_EQ(signals.calls, (std::vector<std::string>{"ignore 15", "ignore 2", "watch 15", "watch 2"}));

    signals.handlers.at(SIGINT)();
    signals.handlers.at(SIGTERM)();
    signals.handlers.at(SIGINT)();
    EXPECT_EQ(statuses, (std::vector<int>{130, 143, 130}));
}

// Whatever would run at a normal exit must not: it could tear down what the
// main thread still uses. Here it would turn the status into 99.
void endAfterRegisteringAnExitHandler(int status) {
    std::atexit([] { std::_Exit(99); });
    SignalExit::endProcessNow(status);
}

using SignalExitDeathTest = ::testing::Test;

TEST_F(SignalExitDeathTest, EndsTheProcessAtOnceWithTheStatusGiven) {
    for (const int status : {SignalExit::sigtermExitStatus, SignalExit::sigintExitStatus}) {
        SCOPED_TRACE(status);
        EXPECT_EXIT(endAfterRegisteringAnExitHandler(status), ::testing::ExitedWithCode(status), "");
    }
}

}  // namespace
