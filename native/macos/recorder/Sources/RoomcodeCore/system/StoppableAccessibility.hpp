#pragma once

// The Accessibility interface as the reader uses it when the program can be
// asked to stop: while the watch holds requests back, every request ends at
// once with ReadingStopped, before it reaches the client. Nothing of a held
// request is remembered anywhere, since none was answered; what was read
// before stays good for the close.

#include "Desktop/Accessibility.hpp"
#include "RoomcodeCore/PopoverWatch.hpp"
#include "RoomcodeCore/system/ForwardingAccessibility.hpp"

namespace RoomcodeCore {

class StoppableAccessibility final : public ForwardingAccessibility {
public:
    StoppableAccessibility(Desktop::Accessibility& client, const PopoverWatch& watch)
        : ForwardingAccessibility(client), watch_(watch) {}

private:
    const PopoverWatch& watch_;

    bool admits(const Desktop::Element& element, RequestKind kind) override;
};

}  // namespace RoomcodeCore
