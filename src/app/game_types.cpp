#include "app/game_types.h"

#include "ads/ads_types.h"
#include "content/record_types.h"
#include "lang/lang_types.h"
#include "modes/modes_types.h"
#include "offline_ads/offline_ads_types.h"
#include "platform/engine_types.h"
#include "progress/progress_types.h"
#include "quiz/quiz_types.h"
#include "screens/screens_types.h"
#include "ui/ui_types.h"

namespace kavren::app {

void registerGameTypes(kq::Registry& registry) {
    kq::registerEngineTypes(registry);
    registerRecordTypes(registry);
    // One line per subsystem; each registers its components.
    registerLangTypes(registry);
    registerModesTypes(registry);
    registerQuizTypes(registry);
    registerProgressTypes(registry);
    registerUiTypes(registry);
    registerScreensTypes(registry);
    registerAdsTypes(registry);
    // Not named by the scene: the desktop build's ad network reads its words beside it.
    kq::registerOfflineAdTypes(registry);
}

}  // namespace kavren::app
