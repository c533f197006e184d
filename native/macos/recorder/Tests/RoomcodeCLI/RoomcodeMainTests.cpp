/*
 * Checks the roomcode command's output path, from a located meeting or a thrown error to one JSON
 * line. meetingIdOutput turns each outcome of `locate` into a result code, asking
 * `accessibilityTrusted` first. encodedLine encodes that result, and emit writes it or reports an
 * encoding failure. DescriptorOutput must deliver the line whole to a file descriptor even when
 * signals cut its writes short.
 */
#include <gtest/gtest.h>

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <future>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "RoomcodeCLI/DescriptorOutput.hpp"
#include "RoomcodeCLI/MeetingIdOutput.hpp"
#include "RoomcodeCLI/RoomcodeMain.hpp"
#include "RoomcodeCore/AutomationErrors.hpp"

namespace {

using RoomcodeCLI::MeetingIdOutput;
using RoomcodeCore::AutomationError;
using RoomcodeCore::AutomationException;
using RoomcodeCore::ZoomMeetingTarget;

TEST(MeetingIdOutput, EncodesOneLineInFieldOrderWithoutAbsentKeys) {
    // Keys follow field order, and an absent meetingId is left out rather than written as null.
    EXPECT_EQ(RoomcodeCLI::encodedLine({.ok = true, .meetingId = "1234567890", .code = "meeting_id_found"}),
              "{\"ok\":true,\"meetingId\":\"1234567890\",\"code\":\"meeting_id_found\"}\n");
    EXPECT_EQ(RoomcodeCLI::encodedLine({.ok = false, .code = "accessibility_denied"}),
              "{\"ok\":false,\"code\":\"accessibility_denied\"}\n");
    // A byte that is not valid UTF-8 makes encoding fail, giving nullopt instead of a line.
    EXPECT_EQ(RoomcodeCLI::encodedLine({.ok = true, .meetingId = "\xff", .code = "meeting_id_found"}),
              std::nullopt);
}

TEST(MeetingIdOutput, EmitWritesTheLineOrGivesStatusThree) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RoomcodeCLI::emit({.ok = false, .code = "no_live_meeting"}, out, err), 0);
    EXPECT_EQ(out.str(), "{\"ok\":false,\"code\":\"no_live_meeting\"}\n");
    EXPECT_EQ(err.str(), "");

    // Only out is cleared, so err still shows that the first call wrote nothing there.
    out.str("");
    // "12\xc3" ends in a cut-off multibyte sequence, so emit writes nothing to out and returns
    // status 3 with `encode_failed` on err.
    EXPECT_EQ(RoomcodeCLI::emit({.ok = true, .meetingId = "12\xc3", .code = "meeting_id_found"}, out, err),
              3);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "encode_failed\n");
}

// The line goes straight to the descriptor, whole, however the writes are cut
// short: here a pipe the reader empties slowly while a timer interrupts the
// writer again and again.
TEST(DescriptorOutput, EveryByteIsWrittenThoughTheWritesAreCutShort) {
    // The empty handler exists only so SIGALRM interrupts blocking calls instead of ending the
    // process.
    struct sigaction interrupt {};
    interrupt.sa_handler = [](int) {};
    sigemptyset(&interrupt.sa_mask);
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGALRM, &interrupt, &previous), 0);  // no SA_RESTART: writes are cut short
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    // This is 262144 bytes of a repeating a–z pattern, so a lost, repeated or reordered chunk
    // changes the text.
    std::string text(1 << 18, ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + i % 26);
    // The slow reader (4096 bytes then 1 ms) keeps the pipe full, so the writer blocks while the
    // timer fires.
    auto received = std::async(std::launch::async, [reading = pipeEnds[0]] {
        std::string all;
        char chunk[4096];
        for (;;) {
            const ssize_t n = ::read(reading, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;  // the timer's signal may land on this thread too
            // End of file arrives only after the write end is closed at the end of the test; any
            // other error also stops reading.
            if (n <= 0) break;
            all.append(chunk, static_cast<std::size_t>(n));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(reading);
        return all;
    });
    // The timer fires every 250 microseconds, starting 250 microseconds from now.
    itimerval often{{0, 250}, {0, 250}};
    ::setitimer(ITIMER_REAL, &often, nullptr);
    {
        RoomcodeCLI::DescriptorOutput out(pipeEnds[1]);
        out << text << std::flush;
        EXPECT_TRUE(out.good());
    }
    // The timer is stopped before the previous handler returns, so no SIGALRM meets a handler that
    // might end the process.
    itimerval stop{};
    ::setitimer(ITIMER_REAL, &stop, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    ::close(pipeEnds[1]);
    // get() waits for the reader, which finishes once the write end is closed.
    EXPECT_TRUE(received.get() == text) << "the bytes arrive whole and in order";
}

TEST(MeetingIdOutputFor, EveryOutcomeBecomesAResultCode) {
    const auto located = [] {
        return ZoomMeetingTarget{
            .pid = 1, .window = nullptr, .meetingId = RoomcodeCore::Roomcode{"98765432101"}};
    };
    EXPECT_EQ(RoomcodeCLI::meetingIdOutput({.accessibilityTrusted = [] { return true; }, .locate = located}),
              (MeetingIdOutput{.ok = true, .meetingId = "98765432101", .code = "meeting_id_found"}));

    // Each automation error has its own code; screenSharingActive maps to `screen_sharing`, not to
    // its own name.
    const std::vector<std::pair<AutomationError, std::string>> errors = {
        {AutomationError::accessibilityDenied, "accessibility_denied"},
        {AutomationError::zoomNotRunning, "zoom_not_running"},
        {AutomationError::noLiveMeeting, "no_live_meeting"},
        {AutomationError::ambiguousMeeting, "ambiguous_meeting"},
        {AutomationError::meetingIdUnavailable, "meeting_id_unavailable"},
        {AutomationError::screenSharingActive, "screen_sharing"},
        {AutomationError::temporaryFailure, "temporary_failure"},
    };
    for (const auto& [error, code] : errors) {
        SCOPED_TRACE(code);
        const MeetingIdOutput output = RoomcodeCLI::meetingIdOutput(
            {.accessibilityTrusted = [] { return true; },
             .locate = [error = error]() -> ZoomMeetingTarget { throw AutomationException(error); }});
        EXPECT_EQ(output, (MeetingIdOutput{.ok = false, .code = code}));
    }

    // A search failure, a standard exception and a thrown non-exception int all collapse to
    // `temporary_failure`.
    for (const std::function<ZoomMeetingTarget()>& failing : std::vector<std::function<ZoomMeetingTarget()>>{
             []() -> ZoomMeetingTarget {
                 throw RoomcodeCore::SearchException(RoomcodeCore::SearchFailure::cannotComplete);
             },
             []() -> ZoomMeetingTarget { throw std::runtime_error("unexpected"); },
             []() -> ZoomMeetingTarget { throw 42; }}) {
        EXPECT_EQ(
            RoomcodeCLI::meetingIdOutput({.accessibilityTrusted = [] { return true; }, .locate = failing}),
            (MeetingIdOutput{.ok = false, .code = "temporary_failure"}));
    }
}

// Without the permission the result is `accessibility_denied`. The flag proves locate is never
// called, although here it would throw zoomNotRunning.
TEST(MeetingIdOutputFor, WithoutThePermissionNothingElseIsAsked) {
    bool located = false;
    const MeetingIdOutput output =
        RoomcodeCLI::meetingIdOutput({.accessibilityTrusted = [] { return false; },
                                      .locate = [&]() -> ZoomMeetingTarget {
                                          located = true;
                                          throw AutomationException(AutomationError::zoomNotRunning);
                                      }});
    EXPECT_EQ(output, (MeetingIdOutput{.ok = false, .code = "accessibility_denied"}));
    EXPECT_FALSE(located);
}

}  // namespace
