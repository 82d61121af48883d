#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/label.h"
#include "platform/services.h"

namespace kavren {

// Puts the answers onto the answer labels in a uniformly random order: for each label, one random pick among the
// answers still left. Four answers take four random numbers, in [0,4), [0,3), [0,2) and [0,1).
template <std::size_t N>
void shuffleAnswers(const std::array<std::string, N>& answers, const std::array<kq::Label*, N>& labels,
                    kq::Random& random) {
    std::vector<const std::string*> left;
    for (const auto& a : answers) left.push_back(&a);
    for (std::size_t i = 0; i < N; ++i) {
        const auto j = static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(left.size())));
        labels[i]->setText(*left[j]);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(j));
    }
}

}  // namespace kavren
