#include "RoomcodeCore/WindowClassifiers.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "RoomcodeCore/BoundedAXSearch.hpp"
#include "RoomcodeCore/MeetingId.hpp"
#include "RoomcodeCore/ZoomVocabulary.hpp"
#include "Text/Text.hpp"

namespace RoomcodeCore::WindowClassifiers {

namespace Words = ZoomVocabulary;

namespace {

// The word alone, or followed by more after a space.
bool isOneOfOrBegins(std::string_view label, ZoomVocabulary::Words words) {
    return std::ranges::any_of(words, [&](std::string_view word) {
        return label == word || Text::startsWith(label, std::string(word) + ' ');
    });
}

std::vector<std::string> trimmedLowerLabels(const std::vector<AXNodePtr>& nodes) {
    std::vector<std::string> labels;
    for (const AXNodePtr& node : nodes) {
        for (const std::string& label : controlLabels(*node))
            labels.push_back(Text::lowercase(Text::trim(label)));
    }
    return labels;
}

bool anyLabel(const std::vector<std::string>& labels, bool (*test)(std::string_view)) {
    for (const std::string& label : labels) {
        if (test(label)) return true;
    }
    return false;
}

bool isStartOrJoin(std::string_view label) {
    return Words::isOneOf(label, Words::joinLabels);
}

bool isJoinPreview(const std::vector<AXNodePtr>& nodes) {
    if (Text::containsAny(controlText(nodes), Words::joinPreviewPhrases)) return true;
    const std::vector<std::string> labels = trimmedLowerLabels(nodes);
    return anyLabel(labels, isStartOrJoin) && !anyLabel(labels, isLeaveControl);
}

bool isWaitingRoom(const std::vector<AXNodePtr>& nodes) {
    return Text::containsAny(controlText(nodes), Words::waitingRoomPhrases);
}

}  // namespace

std::vector<std::string> controlLabels(const AXNode& node) {
    std::vector<std::string> labels;
    for (std::optional<std::string> text :
         {node.title(), node.value(), node.accessibilityDescription(), node.help(), node.roleDescription()}) {
        if (text && !text->empty()) labels.push_back(std::move(*text));
    }
    return labels;
}

std::vector<AXNodePtr> collectedNodes(const AXNodePtr& window, Clock& clock) {
    const BoundedAXSearch search(
        SearchBudget::startingNow({.maxNodes = 1000, .maxDepth = 18, .seconds = 3.0}, clock), clock);
    return search.collectAll(window);
}

std::string controlText(const std::vector<AXNodePtr>& nodes) {
    std::string text;
    bool firstLabel = true;
    for (const AXNodePtr& node : nodes) {
        for (const std::string& label : controlLabels(*node)) {
            if (!firstLabel) text += '\n';
            text += label;
            firstLabel = false;
        }
    }
    return Text::lowercase(text);
}

bool isLeaveControl(std::string_view label) {
    return isOneOfOrBegins(label, Words::leaveLabels) || Text::containsAny(label, Words::leavePhrases);
}

bool isMuteControl(std::string_view label) {
    return isOneOfOrBegins(label, Words::muteLabels);
}

bool isHomeWindow(const AXNode& window) {
    if (window.identifier() == Words::homeWindowIdentifier) return true;
    const std::string title = Text::lowercase(window.title().value_or(""));
    return Text::containsAny(title, Words::homeWindowTitlePhrases) ||
           Words::isOneOf(title, Words::homeWindowTitles);
}

bool isShareCompanion(const AXNode& window) {
    const std::string title = Text::lowercase(window.title().value_or(""));
    return Text::containsAny(title, Words::shareCompanionTitlePhrases);
}

bool isJoinPreviewWindow(const AXNodePtr& window, Clock& clock) {
    return isJoinPreview(collectedNodes(window, clock));
}

bool isWaitingRoomWindow(const AXNodePtr& window, Clock& clock) {
    return isWaitingRoom(collectedNodes(window, clock));
}

bool isLiveMeetingWindow(const AXNodePtr& window, Clock& clock) {
    if (isHomeWindow(*window) || isShareCompanion(*window)) return false;
    if (isJoinPreviewWindow(window, clock) || isWaitingRoomWindow(window, clock)) return false;
    const std::vector<std::string> labels = trimmedLowerLabels(collectedNodes(window, clock));
    return anyLabel(labels, isMuteControl) && anyLabel(labels, isLeaveControl);
}

bool looksLikeMeetingInfoSurface(const AXNodePtr& window, Clock& clock) {
    if (Text::containsAny(Text::lowercase(window->title().value_or("")), Words::meetingInfoTitlePhrases))
        return true;
    for (const AXNodePtr& node : collectedNodes(window, clock)) {
        for (const std::optional<std::string>& text :
             {node->title(), node->value(), node->accessibilityDescription(), node->help()}) {
            if (!text) continue;
            if (Roomcode::textLooksLikeMeetingIdLabel(*text)) return true;
            if (Text::containsAny(Text::lowercase(*text), Words::meetingInfoTextPhrases)) return true;
            if (Roomcode::parse(*text)) return true;
        }
    }
    return false;
}

bool meetingWindowShowsSharing(const AXNodePtr& meetingWindow, Clock& clock) {
    return Text::containsAny(controlText(collectedNodes(meetingWindow, clock)), Words::sharingControlPhrases);
}

bool sameWindow(const AXNode& a, const AXNode& b) {
    const std::optional<std::string> identifierA = a.identifier();
    const std::optional<std::string> identifierB = b.identifier();
    if (identifierA && identifierB && !identifierA->empty() && *identifierA == *identifierB) return true;
    return a.title().value_or("") == b.title().value_or("") && a.position() == b.position() &&
           a.size() == b.size();
}

}  // namespace RoomcodeCore::WindowClassifiers
