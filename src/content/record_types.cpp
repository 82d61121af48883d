#include "content/record_types.h"

#include "content/rank_step.h"
#include "content/records.h"

namespace kavren {

void registerRecordTypes(kq::Registry& r) {
    // Four-answer records need four texts with something to read: an empty or blank answer would be a blank
    // button. Answers (and the two truths of a yes/no or man/woman record) must differ, also once the white space
    // around them is set aside: two that look alike would make two buttons right, or none, to the eye.
    const kq::FieldOptions texts{.nonEmpty = true, .visible = true};
    const kq::FieldOptions answers{.nonEmpty = true, .distinct = true, .visible = true};
    const kq::FieldOptions truths{.distinct = true};
    r.record<QuestionList>("QuestionList")
        .field(KQ_MEMBER(QuestionList, persImage))
        .field(KQ_MEMBER(QuestionList, answers), answers);
    r.record<QuestionListRus>("QuestionListRus")
        .field(KQ_MEMBER(QuestionListRus, persImageRus))
        .field(KQ_MEMBER(QuestionListRus, answersRus), answers);
    r.record<QuestionListModeEnglish>("QuestionListModeEnglish")
        .field(KQ_MEMBER(QuestionListModeEnglish, questionsEng), texts)
        .field(KQ_MEMBER(QuestionListModeEnglish, answersEng), answers);
    r.record<QuestionListMode>("QuestionListMode")
        .field(KQ_MEMBER(QuestionListMode, questionnns), texts)
        .field(KQ_MEMBER(QuestionListMode, answers), answers);
    r.record<ModTests>("ModTests")
        .field(KQ_MEMBER(ModTests, questionnnTest), texts)
        .field(KQ_MEMBER(ModTests, answersTest), answers);
    r.record<ModYesNo>("ModYesNo")
        .field(KQ_MEMBER(ModYesNo, questionnnYes), texts)
        .field(KQ_MEMBER(ModYesNo, answersYes), truths);
    r.record<ModManWoman>("ModManWoman")
        .field(KQ_MEMBER(ModManWoman, questionnnMan), texts)
        .field(KQ_MEMBER(ModManWoman, answersMan), truths);
    r.record<RankStep>("RankStep")
        .field(KQ_MEMBER(RankStep, threshold))
        .field(KQ_MEMBER(RankStep, titleEng), texts)
        .field(KQ_MEMBER(RankStep, titleRus), texts);
}

}  // namespace kavren
