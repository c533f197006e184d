#pragma once

// Leaving out what identifies people (participant names, chat messages) while
// keeping what the tools' rules read. Each word of a text that is not a word of
// the tables the rules look for ("mute", "host", "participant", "zoom", ...) has
// its letters replaced by "x"; spacing, digits and punctuation stay, so the text
// keeps its length in characters and its shape. When that would change the
// answer of any of the tools' text tests (a meeting link, a meeting code, a
// "Meeting ID" label with its digits, a control label, a lobby or in-call
// phrase), the text is kept whole instead.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace SceneCapture {

// Every table of words the tools' rules read: roomcode's phrases and labels and
// callsense's phrase tables. Masking keeps each of their words.
std::vector<std::span<const std::string_view>> ruleWordTables();

// Every word outside the rules' tables masked.
std::string maskedText(std::string_view text);

// Texts longer than this, in bytes, are written whole.
inline constexpr std::size_t longestMaskedText = std::size_t{64} * 1024;

// The text as a redacted capture writes it.
std::string redactedText(std::string_view text);

// Attributes whose strings the application's developer set, never a person's
// name or words: they are written as they are.
bool isStructuralAttribute(std::string_view attribute);

}  // namespace SceneCapture
