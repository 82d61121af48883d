#include "screens/lang_words.h"

#include <algorithm>

#include "content/keys.h"
#include "platform/services.h"

namespace kavren {

void LangWords::onStart() { ApplyWords(); }

void LangWords::ApplyWords() {
    const auto& texts = services().store.get(keys::Language) == 1 ? textsRus : textsEng;
    // a shorter list of texts leaves the remaining labels as the scene wrote them
    const std::size_t n = std::min(labels.size(), texts.size());
    for (std::size_t i = 0; i < n; ++i) labels[i]->setText(texts[i]);
}

}  // namespace kavren
