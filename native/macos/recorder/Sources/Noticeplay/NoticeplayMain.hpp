#pragma once

// noticeplay: plays a consent notice through the built-in speakers at a known
// volume, whatever output the user has chosen, and puts the user's output device,
// mute and volume back on every way out.

#include <iosfwd>
#include <string>
#include <vector>

#include "Desktop/AudioHardware.hpp"
#include "Desktop/AudioPlayback.hpp"
#include "Desktop/Desktop.hpp"
#include "Desktop/System.hpp"
#include "Noticeplay/PlayResponse.hpp"
#include "Noticeplay/PlaybackRestoreContext.hpp"

namespace Noticeplay {

struct PlayerServices {
    Desktop::AudioHardware& audioHardware;
    Desktop::AudioPlayback& audioPlayback;
    Desktop::Clock& clock;
    Desktop::FileSystem& fileSystem;
};

// The response to print and the status to exit with, decided after everything
// was put back and the exit claimed from the termination handlers.
struct Completion {
    PlayResponse response;
    int exitStatus = 1;
};

// What "noticeplay --help" prints.
inline constexpr char helpText[] =
    "usage: noticeplay play-speakers --file <path>\n"
    "       noticeplay --version | --help\n"
    "\n"
    "Plays the audio file through the Mac's built-in speakers, whatever output the\n"
    "user has chosen: makes them the default output, unmutes them and sets their\n"
    "volume, plays the file to its end, then puts back the previous default output\n"
    "and the speakers' mute and volume, also when ended by SIGINT or SIGTERM.\n"
    "\"--file <path>\" may be given more than once; the last one counts.\n"
    "\n"
    "Prints one JSON line on standard output: \"ok\":true with the speakers'\n"
    "deviceName, their deviceId when it can be read and whether the previous\n"
    "default output came back (restoredDefault); or \"ok\":false with errorCode\n"
    "and errorMessage.\n"
    "\n"
    "--version and --help are answered only when given alone, without touching\n"
    "the desktop.\n"
    "\n"
    "Exit status: 0 after the file was played; 1 after any failure (USAGE,\n"
    "MISSING_FILE, FILE_NOT_FOUND, SPEAKERS_NOT_FOUND, DEFAULT_OUTPUT_UNKNOWN,\n"
    "SWITCH_FAILED, PLAY_FAILED, PLAY_STALLED, ENCODE_FAILED); 143 or 130 when\n"
    "ended by SIGTERM or SIGINT, after putting everything back, with nothing\n"
    "printed. --version and --help: 0, or 74 when standard output cannot be\n"
    "written.\n";

namespace Messages {
inline constexpr char usage[] = "Usage: noticeplay play-speakers --file <path>";
inline constexpr char unknownCommand[] = "Unknown command: ";
inline constexpr char unexpectedArgument[] = "Unexpected argument: ";
inline constexpr char missingFile[] = "Missing --file";
inline constexpr char fileNotFound[] = "Audio file not found: ";
inline constexpr char speakersNotFound[] =
    "Built-in speakers device not found (headphones may have disabled it)";
inline constexpr char defaultOutputUnknown[] = "Could not read the current default output device";
inline constexpr char switchFailed[] = "Could not switch system default output to built-in speakers";
inline constexpr char playRefused[] = "AVAudioPlayer.play() returned false";
inline constexpr char playStalled[] = "Playback did not finish";
}  // namespace Messages

class NoticeplayMain {
public:
    NoticeplayMain(PlayerServices services, PlaybackRestoreContext& context)
        : services_(services), context_(context) {}

    // Prints the response line to `out` and gives the status to exit with.
    static int respond(const Completion& completion, std::ostream& out);

    // The command line without the program name.
    Completion run(const std::vector<std::string>& arguments);
    // The arguments after "play-speakers".
    Completion runPlaySpeakers(const std::vector<std::string>& arguments);

    static constexpr double settleAfterSwitchSeconds = 0.15;
    // Setting the default output takes effect a moment later. While the previous
    // device still reads as the default, playback waits for the switch, in
    // polls, for at most this much longer; then it plays all the same.
    static constexpr double switchShowsPollSeconds = 0.05;
    static constexpr int switchShowsPolls = 10;  // 0.5 s
    static constexpr double playbackPollSeconds = 0.05;
    static constexpr double tailAfterPlaybackSeconds = 0.1;
    // A player still playing this long after the file's duration is taken as
    // stalled: the user's audio must not stay switched for as long as it hangs.
    static constexpr double stallGraceSeconds = 2.0;

private:
    Completion fail(std::string code, std::string message);
    void waitForTheSwitchToShow(Desktop::AudioObjectId previousDefault, Desktop::AudioObjectId speakers);

    PlayerServices services_;
    PlaybackRestoreContext& context_;
};

// The program on the given desktop: runs the command line (without the program
// path), prints the response to `out` and returns the exit status. Every change
// it makes is recorded in `context` first, and put back before the response is
// printed; termination handlers installed with the same context put it back
// when a signal ends the run instead.
int run(const std::vector<std::string>& arguments, Desktop::Platform& platform, std::ostream& out,
        PlaybackRestoreContext& context);

}  // namespace Noticeplay
