#pragma once

#include <cstdint>
#include <vector>

#include "content/question_pool.h"

namespace kavren {

// A quiz's pool holds the records of one language at a time: the language it was last built for. The two quizzes
// each have one record type per language, so this keeps one typed pool per language and empties the other.
template <class English, class Russian>
class LanguagePool {
public:
    void build(const std::vector<English>& records) {
        english_.build(records);
        russian_ = {};
        holds_ = Holds::EnglishRecords;
    }
    void build(const std::vector<Russian>& records) {
        russian_.build(records);
        english_ = {};
        holds_ = Holds::RussianRecords;
    }

    // The pool a draw in this record's language takes from. If the player switched the language between a build
    // and a late draw, that draw starts the new language's pool afresh instead of reading the other language's.
    QuestionPool<English>& forDraw(const std::vector<English>& records) {
        if (holds_ != Holds::EnglishRecords) build(records);
        return english_;
    }
    QuestionPool<Russian>& forDraw(const std::vector<Russian>& records) {
        if (holds_ != Holds::RussianRecords) build(records);
        return russian_;
    }

    // Takes out the entry at index only while it is still the given record (see QuestionPool::removeAt).
    bool removeAt(std::int32_t index, const English* expected) { return english_.removeAt(index, expected); }
    bool removeAt(std::int32_t index, const Russian* expected) { return russian_.removeAt(index, expected); }

    // Entries left in the language the pool holds.
    std::int32_t count() const { return holds_ == Holds::RussianRecords ? russian_.count() : english_.count(); }

private:
    enum class Holds { Nothing, EnglishRecords, RussianRecords };
    QuestionPool<English> english_;
    QuestionPool<Russian> russian_;
    Holds holds_ = Holds::Nothing;
};

}  // namespace kavren
