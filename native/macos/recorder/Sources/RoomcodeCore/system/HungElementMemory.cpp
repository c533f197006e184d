#include "RoomcodeCore/system/HungElementMemory.hpp"

namespace RoomcodeCore {

bool HungElementMemory::known(const Desktop::Element& element) {
    if (hung_.empty()) return false;
    const auto bucket = hung_.find(client_.hash(element));
    if (bucket == hung_.end()) return false;
    for (const Desktop::Element& hung : bucket->second) {
        if (client_.equal(hung, element)) return true;
    }
    return false;
}

bool HungElementMemory::admits(const Desktop::Element& element, RequestKind kind) {
    if (kind != RequestKind::attributeRead) return true;
    if (known(element)) return false;
    // A read the guard turns away never reaches the element, so it says
    // nothing about it.
    readReachesClient_ = !client_.clientTakenAsHung();
    return true;
}

void HungElementMemory::answered(const Desktop::Element& element, RequestKind kind, std::int32_t code) {
    if (kind == RequestKind::attributeRead && readReachesClient_ &&
        code == Desktop::AxError::cannotComplete) {
        hung_[client_.hash(element)].push_back(element);
    }
}

}  // namespace RoomcodeCore
