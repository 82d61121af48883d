#include "app/progress_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace kavren::app {

#ifdef __EMSCRIPTEN__

namespace {

// The page's side (web/game_start.js) queues the copies, so two commits in one frame make one more write at most.
void copyToIndexedDb() {
    EM_ASM({ if (Module.kqKeepProgress) Module.kqKeepProgress(); });
}

class BrowserStore final : public kq::PreferenceStore {
public:
    explicit BrowserStore(std::unique_ptr<kq::PreferenceStore> store) : store_(std::move(store)) {
        copyToIndexedDb();  // opening may have set a damaged file aside and started a new one
    }
    std::int32_t get(std::string_view key) override { return store_->get(key); }
    void set(std::string_view key, std::int32_t value) override {
        store_->set(key, value);
        copyToIndexedDb();
    }

private:
    std::unique_ptr<kq::PreferenceStore> store_;
};

}  // namespace

std::unique_ptr<kq::PreferenceStore> keptEachCommit(std::unique_ptr<kq::PreferenceStore> store) {
    return std::make_unique<BrowserStore>(std::move(store));
}

#else

std::unique_ptr<kq::PreferenceStore> keptEachCommit(std::unique_ptr<kq::PreferenceStore> store) { return store; }

#endif

}  // namespace kavren::app
