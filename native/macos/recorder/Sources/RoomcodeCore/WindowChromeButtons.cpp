#include "RoomcodeCore/WindowChromeButtons.hpp"

#include "RoomcodeCore/ZoomVocabulary.hpp"
#include "Text/Text.hpp"

namespace RoomcodeCore::WindowChromeButtons {

bool isWindowButton(const AXNode& node) {
    namespace Words = ZoomVocabulary;
    const std::string subrole = Text::lowercase(node.subrole().value_or(""));
    if (Text::containsAny(subrole, Words::windowButtonSubrolePhrases)) return true;

    const std::string title = Text::lowercase(node.title().value_or(""));
    if (Words::isOneOf(title, Words::windowButtonTitles) ||
        Text::containsAny(title, Words::windowButtonTitlePhrases)) {
        return true;
    }

    const std::string roleDescription = Text::lowercase(node.roleDescription().value_or(""));
    return Text::containsAny(roleDescription, Words::windowButtonRoleDescriptionPhrases);
}

}  // namespace RoomcodeCore::WindowChromeButtons
