#include "quiz/kavren_game.h"

#include <algorithm>
#include <limits>

#include "lang/language_system.h"

namespace kavren {

void KavrenGame::onCreate() {
    moneyyy = services().store.get(keys::Mon1);
    screen::showNumber(*montxt, moneyyy);
    // montxt2 keeps its scene text until the balance first changes.
}

void KavrenGame::ScoreUp() {
    MoneyPlus();
    FourAnswerQuiz::ScoreUp();
}

void KavrenGame::MoneyPlus() { addCoins(1); }

void KavrenGame::MoneyBuy() { addCoins(50); }

void KavrenGame::addCoins(std::int32_t coins) {
    // The stored balance is outside input (a salvaged or edited file can hold any number): it stops at the
    // largest one instead of wrapping round to a negative balance.
    moneyyy = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{moneyyy} + coins, std::numeric_limits<std::int32_t>::max()));
    screen::showNumber(*montxt, moneyyy);
    screen::showNumber(*montxt2, moneyyy);
    services().store.set(keys::Mon1, moneyyy);
}

// The one place the picture quiz takes the language from the language component instead of the store.
std::int32_t KavrenGame::hintLanguage() const { return langg->valuee; }

// Scene content may bind it; the game has nothing to do there.
void KavrenGame::EndGame() {}

}  // namespace kavren
