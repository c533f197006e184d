#include "SceneCapture/Redaction.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "ConferenceEvidence/ControlLabels.hpp"
#include "ConferenceEvidence/Labels.hpp"
#include "ConferenceEvidence/PhraseTables.hpp"
#include "ConferenceEvidence/Predicates.hpp"
#include "RoomcodeCore/MeetingId.hpp"
#include "RoomcodeCore/ZoomVocabulary.hpp"
#include "Text/Text.hpp"

namespace SceneCapture {

namespace {

// A user-perceived character that could be part of someone's name or words.
bool isMaskable(const std::string& character) {
    if (Text::isBlank(character) || Text::isNumericCharacter(character)) return false;
    if (character.size() == 1) {
        const auto c = static_cast<unsigned char>(character[0]);
        if (c < 0x80 && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// Hands each run of maskable characters to `word` and every other character to
// `between`, in the text's order.
template <typename Word, typename Between>
void splitWords(std::string_view text, Word word, Between between) {
    std::string current;
    for (const auto& character : Text::graphemes(text)) {
        if (isMaskable(character)) {
            current += character;
            continue;
        }
        if (!current.empty()) word(std::exchange(current, {}));
        between(character);
    }
    if (!current.empty()) word(current);
}

// Words that hold a rule's word without being one. The rules look for their
// phrases anywhere in a text, so masking one of these would change what a rule
// reads and the whole text, names and all, would be kept instead.
constexpr auto holdingRuleWords = std::to_array<std::string_view>({
    "participants",  // a participants control, and a text roomcode passes over beside a meeting ID
    "meetings",      // "leave" with "meeting" anywhere in a label is a leave control
    "muted",         // "mute" anywhere in a label is a mute control
});

// Names of a meeting window's parts that no rule reads, kept so that a capture
// still shows which panel a masked text sat in.
constexpr auto panelWords = std::to_array<std::string_view>({"chat"});

using WordSet = std::set<std::string, std::less<>>;

void insertWordsOf(std::string_view phrase, WordSet& words) {
    splitWords(
        phrase, [&](const std::string& word) { words.insert(Text::lowercase(word)); },
        [](const std::string&) {});
}

// Every word of every table the tools' rules read, lower case.
WordSet ruleWords() {
    WordSet words(holdingRuleWords.begin(), holdingRuleWords.end());
    words.insert(panelWords.begin(), panelWords.end());
    for (const auto table : ruleWordTables()) {
        for (const auto phrase : table)
            insertWordsOf(phrase, words);
    }
    return words;
}

bool isKeptWord(const std::string& word) {
    static const WordSet kept = ruleWords();
    return kept.contains(Text::lowercase(word));
}

// Everything the tools' text tests answer about a text.
struct Answers {
    std::vector<bool> tests;
    std::optional<ConferenceEvidence::CallControlClass> control;
    std::optional<RoomcodeCore::Roomcode> meetingId;
    std::optional<RoomcodeCore::Roomcode> digitsOnly;
    std::optional<std::string> fingerprint;

    bool operator==(const Answers&) const = default;
};

Answers answers(std::string_view text) {
    using namespace ConferenceEvidence;
    const std::string lowered = Text::lowercase(text);
    Answers a;
    a.tests = {
        textSuggestsMeetingUrl(text),
        textSuggestsStrongInCallTitle(text),
        textSuggestsMeetingUrlOrTitle(text),
        textSuggestsSchedulingSurface(text),
        titleLooksLikeMeetCode(text),
        textLooksLikeStandaloneMeetToken(lowered),
        textLooksLikeMicrosoftTeamsProduct(lowered),
        textSuggestsLobby(text),
        textSuggestsInCallChrome(text),
        RoomcodeCore::Roomcode::textLooksLikeMeetingIdLabel(text),
        Text::contains(lowered, "://"),
    };
    // The phrases are plain lower-case words, so a byte search of the lower-cased
    // text answers as roomcode's comparisons do, without a pass of its own per
    // phrase over a text of megabytes.
    const std::string label = Text::lowercase(Text::trim(text));
    for (const auto phrases : RoomcodeCore::ZoomVocabulary::allPhrases) {
        for (const auto phrase : phrases)
            a.tests.push_back(lowered.find(phrase) != std::string::npos);
    }
    for (const auto labels : RoomcodeCore::ZoomVocabulary::allLabels) {
        for (const auto whole : labels) {
            a.tests.push_back(label == whole);
            a.tests.push_back(label.starts_with(std::string(whole) + ' '));
        }
    }
    a.control = classifyControlLabel(text);
    a.meetingId = RoomcodeCore::Roomcode::parse(text);
    a.digitsOnly = RoomcodeCore::Roomcode::parseDigitsOnly(text);
    // The same text as a window title and as an accessibility text or URL.
    a.fingerprint = meetingFingerprint({.windowTitles = {std::string(text)}, .axTitlesAndUrls = {}});
    if (!a.fingerprint)
        a.fingerprint = meetingFingerprint({.windowTitles = {}, .axTitlesAndUrls = {std::string(text)}});
    return a;
}

}  // namespace

std::vector<std::span<const std::string_view>> ruleWordTables() {
    using Table = std::span<const std::string_view>;
    std::vector<Table> tables;
    const auto add = [&tables](std::span<const Table> list) {
        tables.insert(tables.end(), list.begin(), list.end());
    };
    add(RoomcodeCore::ZoomVocabulary::allPhrases);
    add(RoomcodeCore::ZoomVocabulary::allLabels);
    add(ConferenceEvidence::phraseTables);
    return tables;
}

std::string maskedText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    splitWords(
        text,
        [&](const std::string& word) {
            out += isKeptWord(word) ? word : std::string(Text::graphemeCount(word), 'x');
        },
        [&](const std::string& character) { out += character; });
    return out;
}

std::string redactedText(std::string_view text) {
    // Far longer than a name or a chat line; checking that masking changes no
    // rule's answer would cost seconds for each such text, which a hostile
    // application can hand over by the hundred.
    if (text.size() > longestMaskedText) return std::string(text);
    std::string masked = maskedText(text);
    if (masked == text) return masked;
    // A text whose masking would change what a rule reads is something the rules
    // need, whoever it mentions.
    if (answers(masked) != answers(text)) return std::string(text);
    return masked;
}

bool isStructuralAttribute(std::string_view attribute) {
    constexpr auto structural = std::to_array<std::string_view>({
        "AXRole",
        "AXSubrole",
        "AXRoleDescription",
        "AXIdentifier",
        "AXDOMIdentifier",
        "AXDOMClassList",
    });
    return std::ranges::find(structural, attribute) != structural.end();
}

}  // namespace SceneCapture
