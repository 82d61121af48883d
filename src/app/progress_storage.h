#pragma once

#include <memory>

#include "platform/services.h"

namespace kavren::app {

// Where progress outlives the page or the program. On the desktop the store's own synced commits are the whole
// story, and the store comes back as it was. In the browser the store's file lives in memory, in a folder the
// page fills from IndexedDB before the game starts; the store that comes back copies that folder to IndexedDB
// right after each commit (not on a timer), so a reload just after a coin finds the coin.
std::unique_ptr<kq::PreferenceStore> keptEachCommit(std::unique_ptr<kq::PreferenceStore> store);

}  // namespace kavren::app
