#include "RoomcodeCore/system/StoppableAccessibility.hpp"

namespace RoomcodeCore {

bool StoppableAccessibility::admits(const Desktop::Element& /*element*/, RequestKind /*kind*/) {
    if (watch_.requestsHeld()) throw ReadingStopped();
    return true;
}

}  // namespace RoomcodeCore
