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

// One text broken into lines: the width of any piece as `measure` gives it, until it gives a negative one (then
// no more is looked at), and no more lines than `most`.
class Breaker {
public:
    Breaker(int maxWidth, const std::function<int(std::string_view)>& measure, std::size_t most)
        : maxWidth_(maxWidth), measure_(measure), most_(most) {}

    std::vector<std::string> lines;

    bool done() const { return stopped_ || lines.size() >= most_; }
    // Whether the piece fits on a line; false too once measuring has stopped.
    bool fits(std::string_view piece) {
        if (stopped_) return false;
        const int w = measure_(piece);
        if (w < 0) stopped_ = true;
        return w >= 0 && w <= maxWidth_;
    }

    // Splits a word too wide for a line into pieces that fit, at letter boundaries; each piece has at least one
    // letter.
    void splitWord(std::string_view word) {
        while (!word.empty() && !stopped_ && lines.size() <= most_) {
            std::size_t end = codepointLength(static_cast<unsigned char>(word[0]));
            while (end < word.size()) {
                const std::size_t next = end + codepointLength(static_cast<unsigned char>(word[end]));
                if (!fits(word.substr(0, next))) break;
                end = next;
            }
            if (end > word.size()) end = word.size();
            lines.emplace_back(word.substr(0, end));
            word.remove_prefix(end);
        }
    }

    void wrapParagraph(std::string_view para) {
        const std::size_t first = lines.size();
        std::string line;
        std::size_t at = 0;
        while (at <= para.size() && !done()) {
            std::size_t space = para.find(' ', at);
            if (space == std::string_view::npos) space = para.size();
            const std::string_view word = para.substr(at, space - at);
            at = space + 1;
            if (word.empty() && space < para.size()) {
                if (!line.empty()) line += ' ';  // runs of spaces inside a line are kept
                continue;
            }
            const std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
            if (fits(candidate)) {
                line = candidate;
                continue;
            }
            if (stopped_) break;
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            if (fits(word)) {
                line = std::string(word);
            } else {
                splitWord(word);
                if (!lines.empty()) {
                    line = lines.back();  // the last piece may still take the next word
                    lines.pop_back();
                }
            }
        }
        if (!line.empty() || lines.size() == first) lines.push_back(line);  // an empty paragraph is an empty line
    }

private:
    int maxWidth_;
    const std::function<int(std::string_view)>& measure_;
    std::size_t most_;
    bool stopped_ = false;
};

}  // namespace

std::vector<std::string> breakLines(std::string_view text, bool wrap, int maxWidth,
                                    const std::function<int(std::string_view)>& measure, std::size_t mostLines) {
    Breaker b(maxWidth, measure, mostLines);
    std::size_t at = 0;
    while (!b.done()) {
        const std::size_t nl = text.find('\n', at);
        std::string_view para = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrap && maxWidth > 0) {
            b.wrapParagraph(para);
        } else {
            b.lines.emplace_back(para);
        }
        if (nl == std::string_view::npos) break;
        at = nl + 1;
    }
    if (b.lines.size() > mostLines) b.lines.resize(mostLines);
    return std::move(b.lines);
}

}  // namespace kq::sdl
