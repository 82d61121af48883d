#include "platform/sdl/text_layout.h"

namespace kq::sdl {

namespace {

std::size_t codepointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte counts alone, so broken text still moves forward
}

// Splits a word too wide for a line into pieces that fit, at letter boundaries; each piece has at least one letter.
void splitWord(std::string_view word, int maxWidth, const std::function<int(std::string_view)>& measure,
               std::vector<std::string>& lines) {
    while (!word.empty()) {
        std::size_t end = codepointLength(static_cast<unsigned char>(word[0]));
        while (end < word.size()) {
            const std::size_t next = end + codepointLength(static_cast<unsigned char>(word[end]));
            if (measure(word.substr(0, next)) > maxWidth) break;
            end = next;
        }
        if (end > word.size()) end = word.size();
        lines.emplace_back(word.substr(0, end));
        word.remove_prefix(end);
    }
}

void wrapParagraph(std::string_view para, int maxWidth, const std::function<int(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
    const std::size_t first = lines.size();
    std::string line;
    std::size_t at = 0;
    while (at <= para.size()) {
        std::size_t space = para.find(' ', at);
        if (space == std::string_view::npos) space = para.size();
        const std::string_view word = para.substr(at, space - at);
        at = space + 1;
        if (word.empty() && space < para.size()) {
            if (!line.empty()) line += ' ';  // runs of spaces inside a line are kept
            continue;
        }
        const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        if (measure(word) <= maxWidth) {
            line = std::string(word);
        } else {
            splitWord(word, maxWidth, measure, lines);
            if (!lines.empty()) {
                line = lines.back();  // the last piece may still take the next word
                lines.pop_back();
            }
        }
    }
    if (!line.empty() || lines.size() == first) lines.push_back(line);  // an empty paragraph is an empty line
}

}  // namespace

std::vector<std::string> breakLines(std::string_view text, bool wrap, int maxWidth,
                                    const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (true) {
        const std::size_t nl = text.find('\n', at);
        std::string_view para = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap && maxWidth > 0) {
            wrapParagraph(para, maxWidth, measure, lines);
        } else {
            lines.emplace_back(para);
        }
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    return lines;
}

}  // namespace kq::sdl
