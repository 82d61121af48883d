// One question bank from any bytes, loaded through a scene whose only component holds records of one type:
// the first byte picks the type (of the seven), the rest is the bank file. It loads, or stops with a content
// error; nothing else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime.h"
#include "content/record_types.h"
#include "content/records.h"
#include "fuzz_folder.h"
#include "platform/content_error.h"
#include "platform/engine_types.h"
#include "platform/scene_loader.h"

namespace {

template <class R>
struct BankHolder final : kq::Component {
    std::vector<R> records;
};

const char* const kTypes[] = {"QuestionList",  "QuestionListRus", "QuestionListModeEnglish", "QuestionListMode",
                              "ModTests",      "ModYesNo",        "ModManWoman"};

template <class R>
void hold(kq::Registry& r, const std::string& type) {
    r.component<BankHolder<R>>("Bank" + type).field("records", &BankHolder<R>::records);
}

kq::Registry makeRegistry() {
    kq::Registry r;
    kq::registerEngineTypes(r);
    kavren::registerRecordTypes(r);
    hold<kavren::QuestionList>(r, kTypes[0]);
    hold<kavren::QuestionListRus>(r, kTypes[1]);
    hold<kavren::QuestionListModeEnglish>(r, kTypes[2]);
    hold<kavren::QuestionListMode>(r, kTypes[3]);
    hold<kavren::ModTests>(r, kTypes[4]);
    hold<kavren::ModYesNo>(r, kTypes[5]);
    hold<kavren::ModManWoman>(r, kTypes[6]);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const kq::Registry registry = makeRegistry();
    const auto& content = kqfuzz::contentFolder();
    const std::string type = kTypes[data[0] % std::size(kTypes)];
    kqfuzz::writeFile(content / "scenes" / "bank_fuzz.yaml",
                      "reference: [1080, 1920]\nobjects:\n  - name: Holder\n    components:\n      - type: Bank" + type +
                          "\n        records: banks/fuzz.yaml\n");
    kqfuzz::writeFile(content / "banks" / "fuzz.yaml", {reinterpret_cast<const char*>(data) + 1, size - 1});
    kqfuzz::QuietWorld world;
    kq::Scene scene(world.services(), content);
    try {
        kq::SceneLoader(registry, scene).load("scenes/bank_fuzz.yaml");
    } catch (const kq::ContentError&) {
    }
    return 0;
}
