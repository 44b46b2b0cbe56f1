/*
 * Routes a dialog's buttons to the bank tab or a free-credit window. Each known action then closes
 * the dialog, even when its target is absent; an unknown one leaves it open.
 */
#include "store/OutOfCurrency.h"

#include "store/StoreTabs.h"

void OutOfCurrency::OnClick(const std::string& action) {
    if (action == "ADDMORE") {
        if (StoreTabs::Instance) StoreTabs::Instance->OnClick(StoreTabs::kBankTab);
        Close();
    } else if (action == "FREECASH") {
        if (FreeCashWindow) FreeCashWindow->SetActive(true);
        Close();
    } else if (action == "FREEGOLD") {
        if (FreeGoldWindow) FreeGoldWindow->SetActive(true);
        Close();
    } else if (action == "CLOSE") {
        Close();
    }
}

void OutOfCurrency::Close() { gameObject().SetActive(false); }
