#pragma once

// Every table of words callsense's rules look for in a text, for what has to
// read texts as those rules do (the redaction of captured scenes keeps every
// word of them). A new table of words is listed here too. Left out: the owner
// names of `ownerShortNames` and the bundle identifiers of
// `microphoneUserTable()`, which name applications and are never masked.

#include <array>
#include <span>
#include <string_view>

#include "ConferenceEvidence/ControlLabels.hpp"
#include "ConferenceEvidence/Predicates.hpp"
#include "ConferenceEvidence/Selection.hpp"

namespace ConferenceEvidence {

using Words = std::span<const std::string_view>;

inline constexpr auto phraseTables = std::to_array<Words>({
    meetingUrlFragments,
    strongInCallTitlePhrases,
    weakProductTitlePhrases,
    joinPromptPhrases,
    schedulingSurfaceFragments,
    browserOwnerTokens,
    conferencingOwnerTokens,
    sameProductOwnerTokens,
    meetingServiceWindowPhrases,
    googleMeetWindowPhrases,
    teamsWindowPhrases,
    slackCallWindowPhrases,
    roomServiceWindowPhrases,
    dialInServiceWindowPhrases,
    meetingWindowTitleWords,
    frontmostOwnerTokens,
    lobbyPhrases,
    inCallChromePhrases,
    muteControlPhrases,
    muteControlEndWords,
    leaveControlPhrases,
    cameraControlPhrases,
    participantsOrShareControlPhrases,
});

}  // namespace ConferenceEvidence
