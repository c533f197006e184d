#pragma once

// The Accessibility interface as the meeting-ID reader uses it, in front of the
// unresponsive-client guard: an element that has once left a read unanswered is
// taken as hung for the rest of the run, and its attributes read as absent at
// once. The guard alone cannot help when only some elements hang: answers from
// the others keep resetting its count, and every later read of a hung element
// would wait out the time-out again — every walk, every label pass, every
// search for a close control. Here each hung element costs one time-out.
//
// Actions, their list and writes always reach the client, as through the
// guard: a popover the tool opened is worth a time-out to close.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Desktop/Accessibility.hpp"
#include "RoomcodeCore/system/UnresponsiveClientGuard.hpp"

namespace RoomcodeCore {

class HungElementMemory final : public ForwardingAccessibility {
public:
    explicit HungElementMemory(UnresponsiveClientGuard& client)
        : ForwardingAccessibility(static_cast<Desktop::Accessibility&>(client)), client_(client) {}

private:
    UnresponsiveClientGuard& client_;
    // By hash; elements that share one are told apart by equality.
    std::unordered_map<std::uint64_t, std::vector<Desktop::Element>> hung_;
    // Whether the read under way gets past the guard to the client.
    bool readReachesClient_ = false;

    bool known(const Desktop::Element& element);
    bool admits(const Desktop::Element& element, RequestKind kind) override;
    void answered(const Desktop::Element& element, RequestKind kind, std::int32_t code) override;
};

}  // namespace RoomcodeCore
