/*
 * Enables the linked box collider when another collider enters this trigger.
 */
#include "level/EdgeClimbTriggerActivate.h"

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider& /*other*/) {
    if (triggerToActivate) triggerToActivate->enabled(true);
}
