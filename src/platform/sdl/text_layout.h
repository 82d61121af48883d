#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kq::sdl {

// Breaks text into lines: at every line break, and with wrap on also at spaces so that no line is wider than
// maxWidth. A single word wider than the line is split between letters (UTF-8 aware) rather than run off.
// `measure` gives the width of a piece of text in pixels, or a negative number to stop: the lines so far are the
// layout. No more than `mostLines` lines are made either: what would follow could not be shown, and is not
// looked at.
std::vector<std::string> breakLines(std::string_view text, bool wrap, int maxWidth,
                                    const std::function<int(std::string_view)>& measure,
                                    std::size_t mostLines = static_cast<std::size_t>(-1));

}  // namespace kq::sdl
