/*
 * Updates the currency display after each weapon redraw, when a CurrencyManager exists.
 */
#include "store/WeaponsTab.h"

#include "store/CurrencyManager.h"

void WeaponsTab::AfterShowWeaponInfo() {
    if (CurrencyManager::instance) CurrencyManager::instance->UpdateTxt();
}
