#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/label.h"

namespace kavren {

// The texts of our own additions (menu captions, the codex button) in both languages, entry i of each list for
// label i. The language component keeps its own texts; this one is applied at start and by the language buttons
// right after it.
class LangWords : public kq::Component {
public:
    std::vector<kq::Label*> labels;
    std::vector<std::string> textsEng;
    std::vector<std::string> textsRus;

    void onStart() override;
    // Sets every label to its text in the stored language.
    void ApplyWords();
};

}  // namespace kavren
