/*
 * Goes through all the reached marks and keeps the last one shown, then copies that rank's
 * picture, name and font. The ladder must hold at least one rank.
 */
#include "screens/rank_up_show.h"

#include "progress/rank_system.h"

namespace kavren {

void RankUpShow::Dress() {
    std::size_t reached = 0;
    for (std::size_t i = 0; i < ranks->rankReachedImage.size(); ++i) {
        if (ranks->rankReachedImage[i]->object().shownSelf()) reached = i;
    }
    badge->setSprite(ranks->rankPicture[reached]->sprite());
    title->setText(ranks->rankTitleLabel[reached]->text());
    title->setFont(ranks->rankTitleLabel[reached]->font());
}

}  // namespace kavren
