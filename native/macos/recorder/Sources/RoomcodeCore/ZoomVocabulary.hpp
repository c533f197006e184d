#pragma once

// The words the reader's rules look for in the Zoom client's texts, in lower
// case, one table for each thing a rule recognises. Phrases are looked for
// anywhere in a lower-cased text; labels are compared with a whole trimmed,
// lower-cased label. Anything else that has to read a text the way the rules
// do (the redaction of captured scenes) takes its words from here.

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace RoomcodeCore::ZoomVocabulary {

using Words = std::span<const std::string_view>;

// A whole label compared with a table of labels.
inline bool isOneOf(std::string_view label, Words words) {
    return std::ranges::find(words, label) != words.end();
}

// Zoom's own windows.
inline constexpr std::string_view homeWindowIdentifier = "zoom-home";
inline constexpr auto homeWindowTitles = std::to_array<std::string_view>({"zoom"});
inline constexpr auto homeWindowTitlePhrases = std::to_array<std::string_view>({"zoom workplace"});
inline constexpr auto shareCompanionTitlePhrases =
    std::to_array<std::string_view>({"sharing screen", "you are sharing"});

// Before the meeting: the join preview and the waiting room.
inline constexpr auto joinPreviewPhrases = std::to_array<std::string_view>({
    "always show this preview",
    "preview when joining",
    "show this preview",
});
inline constexpr auto joinLabels = std::to_array<std::string_view>({"start", "join"});
inline constexpr auto waitingRoomPhrases = std::to_array<std::string_view>({
    "waiting room",
    "waiting for the host",
    "host will let you in",
    "will let you in soon",
    "please wait, the meeting host",
    "someone lets you in",
    "you've been placed in the waiting room",
    "you have been placed in the waiting room",
    "the host has been notified",
    "please wait for the host",
});

// In the meeting. A leave or mute label is one of these words, alone or
// followed by more after a space ("leave meeting", "mute my audio").
inline constexpr auto leaveLabels = std::to_array<std::string_view>({"leave", "end"});
inline constexpr auto leavePhrases =
    std::to_array<std::string_view>({"leave meeting", "end meeting", "end webinar"});
inline constexpr auto muteLabels = std::to_array<std::string_view>({"mute", "unmute"});
inline constexpr auto sharingControlPhrases = std::to_array<std::string_view>({
    "stop share",
    "stop sharing",
    "you are sharing",
    "sharing your screen",
    "pause share",
    "resume share",
});

// The meeting-information popover and its button.
inline constexpr auto meetingInfoTitlePhrases =
    std::to_array<std::string_view>({"meeting information", "meeting info"});
inline constexpr auto meetingInfoTextPhrases =
    std::to_array<std::string_view>({"invite link", "view meeting info"});
inline constexpr std::string_view infoButtonIdentifier = "meeting-information";
inline constexpr auto infoButtonTitles = std::to_array<std::string_view>({"i", "info", "\u2139"});
inline constexpr auto infoButtonLabels = std::to_array<std::string_view>({"info"});
// Both are also meeting-information title phrases.
inline constexpr std::string_view infoButtonPhrase = "meeting info";
inline constexpr std::string_view infoButtonRolePhrase = "meeting information";
inline constexpr std::string_view closeControlIdentifier = "meeting-information-close";
inline constexpr auto closeControlTitles = std::to_array<std::string_view>({"close"});
// Texts next to a meeting-ID label that are not its number.
inline constexpr auto neighbourPhrases =
    std::to_array<std::string_view>({"participant", "passcode", "invite link", "host"});

// The meeting ID's label, and phrases that put some other number beside it.
inline constexpr std::string_view meetingIdLabel = "meeting id";
inline constexpr auto meetingIdLabelPhrases = std::to_array<std::string_view>({meetingIdLabel});
inline constexpr auto otherNumberPhrases = std::to_array<std::string_view>({
    "participant id",
    "numeric passcode",
    "personal meeting id",
    "personal link",
});

// The meeting window's title and its title-bar buttons.
inline constexpr auto meetingTitlePhrases = std::to_array<std::string_view>({"zoom meeting"});
// The platform's subroles for the title-bar buttons all name their job.
inline constexpr auto windowButtonSubrolePhrases = std::to_array<std::string_view>({
    "close",
    "minimize",
    "zoom",
    "fullscreen",
    "full-screen",
});
inline constexpr auto windowButtonTitles = std::to_array<std::string_view>({"close", "minimize", "zoom"});
inline constexpr auto windowButtonTitlePhrases = std::to_array<std::string_view>({"full screen"});
inline constexpr auto windowButtonRoleDescriptionPhrases = std::to_array<std::string_view>({
    "full screen",
    "minimize",
    "close button",
});

// Every table above by how the rules match it: phrases anywhere in a text,
// labels as a whole label or as its first word. The compiler counts them, so a
// table listed here needs no other change.
inline constexpr auto allPhrases = std::to_array<Words>({
    homeWindowTitlePhrases,
    shareCompanionTitlePhrases,
    joinPreviewPhrases,
    waitingRoomPhrases,
    leavePhrases,
    sharingControlPhrases,
    meetingInfoTitlePhrases,
    meetingInfoTextPhrases,
    neighbourPhrases,
    meetingIdLabelPhrases,
    otherNumberPhrases,
    meetingTitlePhrases,
    windowButtonSubrolePhrases,
    windowButtonTitlePhrases,
    windowButtonRoleDescriptionPhrases,
});
inline constexpr auto allLabels = std::to_array<Words>({
    homeWindowTitles,
    joinLabels,
    leaveLabels,
    muteLabels,
    infoButtonTitles,
    infoButtonLabels,
    closeControlTitles,
    windowButtonTitles,
});

}  // namespace RoomcodeCore::ZoomVocabulary
