#include "content/record_types.h"

#include "content/records.h"

namespace kavren {

void registerRecordTypes(kq::Registry& r) {
    // Four-answer records need four non-empty texts: an empty answer would be a blank button.
    const kq::FieldOptions texts{.nonEmpty = true};
    r.record<QuestionList>("QuestionList")
        .field(KQ_MEMBER(QuestionList, persImage))
        .field(KQ_MEMBER(QuestionList, answers), texts);
    r.record<QuestionListRus>("QuestionListRus")
        .field(KQ_MEMBER(QuestionListRus, persImageRus))
        .field(KQ_MEMBER(QuestionListRus, answersRus), texts);
    r.record<QuestionListModeEnglish>("QuestionListModeEnglish")
        .field(KQ_MEMBER(QuestionListModeEnglish, questionsEng), texts)
        .field(KQ_MEMBER(QuestionListModeEnglish, answersEng), texts);
    r.record<QuestionListMode>("QuestionListMode")
        .field(KQ_MEMBER(QuestionListMode, questionnns), texts)
        .field(KQ_MEMBER(QuestionListMode, answers), texts);
    r.record<ModTests>("ModTests")
        .field(KQ_MEMBER(ModTests, questionnnTest), texts)
        .field(KQ_MEMBER(ModTests, answersTest), texts);
    r.record<ModYesNo>("ModYesNo")
        .field(KQ_MEMBER(ModYesNo, questionnnYes), texts)
        .field(KQ_MEMBER(ModYesNo, answersYes));
    r.record<ModManWoman>("ModManWoman")
        .field(KQ_MEMBER(ModManWoman, questionnnMan), texts)
        .field(KQ_MEMBER(ModManWoman, answersMan));
}

}  // namespace kavren
