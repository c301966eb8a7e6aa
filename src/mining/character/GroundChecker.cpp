// GroundChecker: contact counting under the feet (see GroundChecker.h).
#include "mining/character/GroundChecker.h"

#include "platform/physics/Collider2D.h"

namespace KovaniWorld {

// Enter, stay and exit share this filter, so only counted contacts change the count or raise the
// ground event.
bool GroundChecker::Counts(const Collider2D& other) const {
    return !(ignoreTriggers && other.isTrigger);
}

void GroundChecker::OnTriggerEnter2D(Collider2D& other) {
    if (!Counts(other)) return;
    ++_contactCount;
    onTriggerGround.Invoke();
}

void GroundChecker::OnTriggerStay2D(Collider2D& other) {
    if (Counts(other)) onTriggerGround.Invoke();
}

void GroundChecker::OnTriggerExit2D(Collider2D& other) {
    if (!Counts(other)) return;
    // Switching ignoreTriggers off inside a trigger area brings an exit whose entry was never
    // counted.
    if (_contactCount > 0) --_contactCount;
}

}  // namespace KovaniWorld
