/*
 * Makes the linked fire button non-interactable; without one, does nothing.
 */
#include "level/FireButtonInterectable.h"

void FireButtonInterectable::DisableFireButton() {
    if (fireButton) fireButton->interactable = false;
}
