/*
 * Loads the offline ads' texts from a content folder and checks the shipped content, a folder
 * without the bank, and a bank that lacks a line. Each case goes through wordsIn, which registers
 * the game types before it loads the words through a world's scene. The successful loads are then
 * flattened by lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_types.h"
#include "app/runtime.h"
#include "offline_ads/ad_words.h"
#include "platform/content_error.h"
#include "support/content_folder.h"
#include "support/fakes.h"

// The offline network's words lie beside the scene, in a bank of their own.

namespace {

// A text missing from this list goes unchecked by both tests; one added here also changes the 13
// expected for a folder without the bank.
std::vector<std::string> lines(const kq::AdWords& w) {
    return {w.rewardedTitle, w.rewardedDone, w.rewardedCountdown, w.filmTitle, w.filmDone, w.filmCountdown,
            w.newsTitle,     w.newsCountdown, w.close,            w.skip,      w.more,     w.cardLine,
            w.bannerLine};
}

kq::AdWords wordsIn(const std::filesystem::path& content) {
    kq::Registry registry;
    kavren::app::registerGameTypes(registry);
    kqtest::World w(content);
    return kavren::app::loadAdWords(registry, *w.scene);
}

TEST(AdWords, TheShippedContentHasEveryLine) {
    const auto shipped = lines(wordsIn(KQ_BUNDLED_DATA));
    for (std::size_t i = 0; i < shipped.size(); ++i) EXPECT_FALSE(shipped[i].empty()) << "line " << i;
}

TEST(AdWords, AFolderWithoutThemServesAdsWithoutWordsAndABrokenOneIsAContentMistake) {
    kqtest::ContentFolder folder;
    folder.write("scenes/main.yaml", "objects: []\n");
    EXPECT_EQ(lines(wordsIn(folder.path())), std::vector<std::string>(13));

    folder.write("banks/ad_network.yaml", "type: AdWords\nrecords:\n  - {rewardedTitle: \"Watch\"}\n");
    try {
        wordsIn(folder.path());
        ADD_FAILURE() << "a bank without every line loaded";
    } catch (const kq::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "banks/ad_network.yaml:3: expected field \"rewardedDone\" of AdWords, found none");
    }
}

}  // namespace
