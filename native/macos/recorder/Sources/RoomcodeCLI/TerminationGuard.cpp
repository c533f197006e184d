#include "RoomcodeCLI/TerminationGuard.hpp"

#include <algorithm>
#include <chrono>

#include "SignalExit/SignalExit.hpp"

namespace RoomcodeCLI {

void TerminationGuard::end(int status) {
    // Called with the lock held, which stays held: the main thread can neither
    // press nor print any more while the process ends.
    ended_ = true;
    endProcess_(status);
}

void TerminationGuard::signalled(int exitStatus) {
    std::unique_lock lock(mutex_);
    if (ended_ || exitClaimed_) return;
    if (!open_) {
        end(exitStatus);
        return;
    }
    if (pendingStatus_ == 0) {
        pendingStatus_ = exitStatus;
        endAt_ = clock_.now() + closeBound_;
        // Once the close has begun it needs its requests.
        if (!closing_) held_ = true;
        clock_.wake();
    }
    // A second signal waits for the same close and ends with the first's status.
    // The bound runs on the run's own clock, like its other deadlines. That
    // clock may be virtual, moving only as the main thread sleeps, so it is read
    // again at least every boundCheckSeconds of the wait.
    for (double left = endAt_ - clock_.now(); left > 0 && open_ && !ended_; left = endAt_ - clock_.now()) {
        closedCondition_.wait_for(lock, std::chrono::duration<double>(std::min(left, boundCheckSeconds)));
    }
    // The main thread ends the process itself when it has closed; reaching
    // this point means it did not close in time.
    if (!ended_) end(pendingStatus_);
}

bool TerminationGuard::claimExit() {
    const std::lock_guard lock(mutex_);
    if (ended_) return false;
    if (pendingStatus_ != 0) {
        end(pendingStatus_);
        return false;
    }
    exitClaimed_ = true;
    return true;
}

void TerminationGuard::opening() {
    const std::lock_guard lock(mutex_);
    if (!ended_ && pendingStatus_ != 0) end(pendingStatus_);
    if (ended_) throw RoomcodeCore::ReadingStopped();
    open_ = true;
    closing_ = false;
}

bool TerminationGuard::stopRequested() const {
    const std::lock_guard lock(mutex_);
    return pendingStatus_ != 0 || ended_;
}

bool TerminationGuard::requestsHeld() const {
    const std::lock_guard lock(mutex_);
    return held_ || ended_;
}

void TerminationGuard::closing() {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    held_ = false;
}

void TerminationGuard::closed() {
    {
        const std::lock_guard lock(mutex_);
        open_ = false;
        closing_ = false;
        held_ = false;
        if (!ended_ && pendingStatus_ != 0) end(pendingStatus_);
    }
    closedCondition_.notify_all();
}

void installTerminationHandlers(Desktop::TerminationSignals& signals, TerminationGuard& guard) {
    SignalExit::watchTerminationSignals(signals, [&guard](int exitStatus) { guard.signalled(exitStatus); });
}

}  // namespace RoomcodeCLI
