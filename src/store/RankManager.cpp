/*
 * Has the profile recalculate its rank, then shows the name, rank and progress.
 */
#include "store/RankManager.h"

#include <cmath>

#include "data/ProfileManager.h"
#include "data/NumberFormat.h"

void RankManager::Start() {
    ProfileManager::init();
    UpdateTxt();
}

// With 250 stars the bar fills to 0.5; at exactly 300 it is empty again.
void RankManager::UpdateTxt() {
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    user.calculateRank();
    if (TxtName) TxtName->text = user.P_Name();
    if (TxtRank) TxtRank->text = FormatPadded(user.Rank(), kRankDigits);
    // Progress inside the current hundred stars.
    if (Bar) Bar->fillAmount = std::fmod(static_cast<float>(user.Star()), kStarsPerRank) / kStarsPerRank;
}
