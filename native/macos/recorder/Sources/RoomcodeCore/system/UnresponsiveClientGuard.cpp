#include "RoomcodeCore/system/UnresponsiveClientGuard.hpp"

namespace RoomcodeCore {

bool UnresponsiveClientGuard::admits(const Desktop::Element& /*element*/, RequestKind kind) {
    return kind != RequestKind::attributeRead || !clientTakenAsHung();
}

void UnresponsiveClientGuard::answered(const Desktop::Element& /*element*/, RequestKind /*kind*/,
                                       std::int32_t code) {
    // kAXErrorCannotComplete is the platform's word for a client that is busy
    // or does not answer; any other result, errors included, is an answer.
    if (code == Desktop::AxError::cannotComplete) {
        ++unansweredInARow_;
    } else {
        unansweredInARow_ = 0;
    }
}

}  // namespace RoomcodeCore
