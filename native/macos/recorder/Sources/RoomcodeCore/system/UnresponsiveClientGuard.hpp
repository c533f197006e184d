#pragma once

// The Accessibility interface as the meeting-ID reader uses it: once the client
// has left several requests in a row unanswered, it is taken as hung, and reads
// of attributes fail at once instead of each waiting out the messaging
// time-out, until the client answers again. Without it, a client that stops
// answering after a walk has collected its nodes would cost a time-out for
// every read of every node.
//
// Action lists, writes and presses always reach the client: every press
// depends on the action list, and closing a popover the tool opened is worth
// a time-out even from a client that looks hung. Their answers count like any
// other, so an answer to one ends the hung state: the client is back.

#include <cstdint>

#include "Desktop/Accessibility.hpp"
#include "RoomcodeCore/system/ForwardingAccessibility.hpp"

namespace RoomcodeCore {

class UnresponsiveClientGuard final : public ForwardingAccessibility {
public:
    // Two seconds of silence at the reader's time-out.
    static constexpr int unansweredLimit = 8;

    explicit UnresponsiveClientGuard(Desktop::Accessibility& platform) : ForwardingAccessibility(platform) {}

    bool clientTakenAsHung() const { return unansweredInARow_ >= unansweredLimit; }

private:
    int unansweredInARow_ = 0;

    bool admits(const Desktop::Element& element, RequestKind kind) override;
    void answered(const Desktop::Element& element, RequestKind kind, std::int32_t code) override;
};

}  // namespace RoomcodeCore
