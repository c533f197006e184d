#include "ConferenceEvidence/ControlLabels.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "ConferenceEvidence/PhraseSearch.hpp"
#include "Text/Text.hpp"

namespace ConferenceEvidence {

namespace {

// One of the words alone, or as the label's first or last word.
bool hasEndWord(std::string_view s, std::span<const std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view word) {
        const std::string w(word);
        return Text::equals(s, w) || Text::startsWith(s, w + ' ') || Text::endsWith(s, ' ' + w);
    });
}

bool isMuteLabel(std::string_view s) {
    return Text::containsAny(s, muteControlPhrases) || hasEndWord(s, muteControlEndWords);
}

bool isLeaveLabel(std::string_view s) {
    if (Text::containsAny(s, leaveControlPhrases)) return true;
    if (Text::equals(s, "leave") || Text::startsWith(s, "leave ")) return true;
    if (Text::contains(s, "leave") &&
        (Text::contains(s, "call") || Text::contains(s, "meeting") || Text::contains(s, "video"))) {
        return true;
    }
    return Text::contains(s, "end") && Text::contains(s, "video") && Text::contains(s, "call");
}

bool isCameraLabel(std::string_view s) {
    return Text::containsAny(s, cameraControlPhrases);
}

bool isParticipantsOrShareLabel(std::string_view s) {
    if (Text::containsAny(s, participantsOrShareControlPhrases)) return true;
    return Text::contains(s, "share") &&
           (Text::contains(s, "screen") || Text::contains(s, "content") || Text::contains(s, "present"));
}

}  // namespace

std::optional<CallControlClass> classifyControlLabel(std::string_view label) {
    const auto s = Text::trim(Text::lowercase(label));
    if (s.empty()) return std::nullopt;
    if (isMuteLabel(s)) return CallControlClass::mute;
    if (isLeaveLabel(s)) return CallControlClass::leave;
    if (isCameraLabel(s)) return CallControlClass::camera;
    if (isParticipantsOrShareLabel(s)) return CallControlClass::participantsOrShare;
    return std::nullopt;
}

std::set<CallControlClass> controlClasses(const std::vector<std::string>& labels) {
    std::set<CallControlClass> classes;
    for (const auto& label : labels) {
        if (const auto kind = classifyControlLabel(label)) classes.insert(*kind);
    }
    return classes;
}

bool hasLeaveControl(const std::vector<std::string>& labels) {
    return controlClasses(labels).contains(CallControlClass::leave);
}

bool callControlsPresent(const std::vector<std::string>& labels) {
    const auto classes = controlClasses(labels);
    const bool canTalkOrShow =
        classes.contains(CallControlClass::mute) || classes.contains(CallControlClass::camera);
    const bool belongsToCall =
        classes.contains(CallControlClass::leave) || classes.contains(CallControlClass::participantsOrShare);
    return canTalkOrShow && belongsToCall;
}

bool inCallControlsPresent(const std::vector<std::string>& labels) {
    return callControlsPresent(labels);
}

bool textSuggestsLobby(std::string_view text) {
    return Text::containsAny(Text::lowercase(text), lobbyPhrases);
}

bool textSuggestsInCallChrome(std::string_view text) {
    return Text::containsAny(Text::lowercase(text), inCallChromePhrases);
}

bool hasLobbyHints(const TitlesAndLobbyHints& texts) {
    return PhraseSearch::anyOf(texts.windowTitles, texts.lobbyHints,
                               [](const std::string& text) { return textSuggestsLobby(text); });
}

bool hasInCallHints(const std::vector<std::string>& hints) {
    return std::ranges::any_of(hints, [](const std::string& hint) { return textSuggestsInCallChrome(hint); });
}

}  // namespace ConferenceEvidence
