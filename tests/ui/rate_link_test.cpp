/*
 * Checks the address the rate button opens and how the package identifier is written into it. One
 * test presses through RateGame and reads what the fake application recorded; the other calls
 * productPageAddress() directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"
#include "ui/rate_game.h"
#include "ui/store_settings.h"

namespace {

TEST(RateLink, OpensOurProductPageOncePerPress) {
    kqtest::World w;
    auto& rate = w.object("RateButton").add<kavren::RateGame>();
    w.scene->begin();
    rate.Ratee();
    rate.Ratee();
    // Package identifiers are letters, digits, dots and underscores, so the built one goes out as it is.
    const std::string page = std::string("https://") + KQ_STORE_HOST + "/store/apps/details?id=" + KQ_PACKAGE_ID;
    EXPECT_EQ(w.app.opened, (std::vector<std::string>{page, page}));
}

TEST(RateLink, ThePackageIdentifierIsEncodedAsAQueryValue) {
    struct Case {
        const char* package;
        const char* query;
    };
    // Letters, digits and - . _ ~ stay; the other characters here become % and two hex digits for
    // each UTF-8 byte, so к turns into %D0%BA. Left as it is, an & would start a second parameter.
    for (const Case& c : {Case{"com.kavren.quiz", "com.kavren.quiz"},
                          Case{"Kav_ren-2~x", "Kav_ren-2~x"},
                          Case{"com.kavren quiz&beta=1", "com.kavren%20quiz%26beta%3D1"},
                          Case{"a/b?c#d+e%f", "a%2Fb%3Fc%23d%2Be%25f"},
                          Case{"кв.x", "%D0%BA%D0%B2.x"}}) {
        EXPECT_EQ(kavren::productPageAddress("apps.kavrenquiz.com", c.package),
                  std::string("https://apps.kavrenquiz.com/store/apps/details?id=") + c.query)
            << c.package;
    }
}

}  // namespace
