#include "content/record_types.h"

#include "content/records.h"

namespace kavren {

void registerRecordTypes(kq::Registry& r) {
    // Four-answer records need four non-empty texts: an empty answer would be a blank button.
    const kq::FieldOptions texts{.nonEmpty = true};
    r.record<QuestionList>("QuestionList")
        .field("persImage", &QuestionList::persImage)
        .field("answers", &QuestionList::answers, texts);
    r.record<QuestionListRus>("QuestionListRus")
        .field("persImageRus", &QuestionListRus::persImageRus)
        .field("answersRus", &QuestionListRus::answersRus, texts);
    r.record<QuestionListModeEnglish>("QuestionListModeEnglish")
        .field("questionsEng", &QuestionListModeEnglish::questionsEng, texts)
        .field("answersEng", &QuestionListModeEnglish::answersEng, texts);
    r.record<QuestionListMode>("QuestionListMode")
        .field("questionnns", &QuestionListMode::questionnns, texts)
        .field("answers", &QuestionListMode::answers, texts);
    r.record<ModTests>("ModTests")
        .field("questionnnTest", &ModTests::questionnnTest, texts)
        .field("answersTest", &ModTests::answersTest, texts);
    r.record<ModYesNo>("ModYesNo")
        .field("questionnnYes", &ModYesNo::questionnnYes, texts)
        .field("answersYes", &ModYesNo::answersYes);
    r.record<ModManWoman>("ModManWoman")
        .field("questionnnMan", &ModManWoman::questionnnMan, texts)
        .field("answersMan", &ModManWoman::answersMan);
}

}  // namespace kavren
