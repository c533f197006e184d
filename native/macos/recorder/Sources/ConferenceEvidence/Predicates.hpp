#pragma once

// Tests on window titles, accessibility titles and URLs, and application owner names.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ConferenceEvidence {

// Service hosts, lower case, in the exact form each test needs.
inline constexpr std::string_view meetWebHost = "meet.google.com";
inline constexpr std::string_view meetHostWithoutTld = "meet.google";
inline constexpr std::string_view zoomWebDomain = "zoom.us";
inline constexpr std::string_view zoomClientOwner = "zoom.us";
inline constexpr std::string_view teamsHostWithoutTld = "teams.microsoft";
inline constexpr std::string_view teamsConsumerHostWithoutTld = "teams.live";
inline constexpr std::string_view aroundWebHost = "around.co";
inline constexpr std::string_view gatherWebHost = "gather.town";

// All tables are lower case and tested against lowercased text, in stored order.
inline constexpr auto meetingUrlFragments = std::to_array<std::string_view>({
    meetHostWithoutTld,
    "zoom.us/j",
    "zoom.us/w",
    "zoom.us/s",
    teamsHostWithoutTld,
    teamsConsumerHostWithoutTld,
    "webex.com",
    "whereby.com",
    aroundWebHost,
    gatherWebHost,
    "gotomeeting",
    "goto.com",
    "ringcentral.com",
    "facetime.apple",
    "slack.com/call",
    "app.slack.com/huddle",
});

inline constexpr auto strongInCallTitlePhrases = std::to_array<std::string_view>({
    "in this call",
    "in a call",
    "huddle",
    "voice call",
    "ongoing call",
    "call with",
    "slack call",
    "zoom meeting",
    "personal meeting room",
    "webex meeting",
});

inline constexpr auto weakProductTitlePhrases = std::to_array<std::string_view>({
    "google meet",
    "cisco webex",
    "microsoft teams",
});

// A title that still offers to join is a lobby, however call-like the rest reads.
inline constexpr auto joinPromptPhrases = std::to_array<std::string_view>({
    "ready to join",
    "join a meeting",
    "join meeting",
});

// Calendar, mail and document pages mention meetings without being one.
inline constexpr auto schedulingSurfaceFragments = std::to_array<std::string_view>({
    "calendar.google",
    "outlook.live.com/calendar",
    "outlook.office.com/calendar",
    "mail.google",
    "docs.google",
});

inline constexpr auto browserOwnerTokens = std::to_array<std::string_view>({
    "chrome",
    "brave",
    "edge",
    "firefox",
    "safari",
    "opera",
    "vivaldi",
    "arc",
    "chromium",
});

inline constexpr auto conferencingOwnerTokens = std::to_array<std::string_view>({
    "zoom",
    "teams",
    "webex",
    "slack",
    "facetime",
    "ringcentral",
    "goto",
});

// A window's owner and the frontmost application's name that both hold one of these
// name the same product.
inline constexpr auto sameProductOwnerTokens = std::to_array<std::string_view>({"zoom", "slack", "teams"});

// The window-list scan's phrases, tested against a window's lower-cased owner name and title.
inline constexpr auto meetingServiceWindowPhrases = std::to_array<std::string_view>({
    meetHostWithoutTld,
    "google meet",
    "webex",
    teamsHostWithoutTld,
    zoomWebDomain,
});
inline constexpr auto googleMeetWindowPhrases =
    std::to_array<std::string_view>({"google meet", meetHostWithoutTld});
inline constexpr auto teamsWindowPhrases =
    std::to_array<std::string_view>({"microsoft teams", teamsHostWithoutTld});
inline constexpr auto slackCallWindowPhrases =
    std::to_array<std::string_view>({"huddle", "voice call", "call with"});
inline constexpr auto roomServiceWindowPhrases =
    std::to_array<std::string_view>({aroundWebHost, "whereby", gatherWebHost});
inline constexpr auto dialInServiceWindowPhrases = std::to_array<std::string_view>({
    "ringcentral",
    "gotomeeting",
    "goto meeting",
});

// Words of an accessibility window title that put the window among the first to walk.
inline constexpr auto meetingWindowTitleWords =
    std::to_array<std::string_view>({"meet", "webex", "zoom", "huddle"});

// Keys are owner names exactly as the window list reports them.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 6> ownerShortNames{{
    {"Google Chrome", "Chrome"},
    {"Brave Browser", "Brave"},
    {"Microsoft Edge", "Edge"},
    {"Microsoft Teams", "Teams"},
    {zoomClientOwner, "Zoom"},
    {"Slack", "Slack"},
}};

// A Google Meet code at the start of the text.
inline constexpr std::string_view meetCodePattern = R"(^[a-z]{3}-[a-z]{4}-[a-z]{3}(\b| ))";

// Single-text tests.
std::string shortOwner(std::string_view owner);
bool textSuggestsMeetingUrl(std::string_view text);
bool textSuggestsStrongInCallTitle(std::string_view text);
bool textSuggestsMeetingUrlOrTitle(std::string_view text);
bool isBrowserOwner(std::string_view owner);
bool textSuggestsSchedulingSurface(std::string_view text);
bool titleLooksLikeMeetCode(std::string_view title);
// Case-sensitive: callers pass lowercased text.
bool textLooksLikeStandaloneMeetToken(std::string_view text);
bool textLooksLikeMicrosoftTeamsProduct(std::string_view text);

struct TitlesAndUrls {
    std::vector<std::string> windowTitles{};
    std::vector<std::string> axTitlesAndUrls{};
};

struct OwnerTitlesAndUrls {
    std::string owner{};
    std::vector<std::string> windowTitles{};
    std::vector<std::string> axTitlesAndUrls{};
};

// List tests: window titles in order, then accessibility titles and URLs.
bool hasMeetingUrl(const TitlesAndUrls& texts);
bool hasStrongInCallTitle(const std::vector<std::string>& windowTitles);
bool hasInCallSurface(const TitlesAndUrls& texts);
bool hasStrongBrowserMeetingContext(const TitlesAndUrls& texts);
// A tab that names a meeting product without a URL; calendar, mail and document tabs never count.
bool hasWeakBrowserProductTab(const std::vector<std::string>& windowTitles);
// One scheduling page anywhere among a browser's titles and URLs vetoes the whole browser.
bool hasBrowserMeetingTabContext(const OwnerTitlesAndUrls& candidate);

}  // namespace ConferenceEvidence
