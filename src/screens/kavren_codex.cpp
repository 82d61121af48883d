/*
 * Shows one section of the codex a page at a time. The buttons, the keys, the wheel and swipes all
 * end in the same few methods, which change section_ or page_ and then call showPage to redraw
 * everything from those two numbers and the stored language. Nothing is cached between redraws:
 * the entries of the section are gathered afresh each time. onFrame compares the held keys and the
 * stroke count with what it saw before, so one press or one swipe turns one page.
 */
#include "screens/kavren_codex.h"

#include <algorithm>
#include <cmath>

#include "content/keys.h"
#include "platform/input_router.h"
#include "platform/scene.h"
#include "platform/services.h"

namespace kavren {

namespace {

// Keys that turn a page; "wheel up" and "wheel down" last one frame per notch of the wheel.
constexpr const char* kNextKeys[] = {"right", "down", "page down", "wheel down"};
constexpr const char* kPrevKeys[] = {"left", "up", "page up", "wheel up"};

CodexEntry::Kind kindOf(int section) {
    switch (section) {
        case 1: return CodexEntry::Kind::Guild;
        case 2: return CodexEntry::Kind::Place;
        default: return CodexEntry::Kind::Person;
    }
}

}  // namespace

void KavrenCodex::onStart() { showPage(); }

// Takes the current stroke count as already seen, so the swipe check in onFrame waits for the next
// stroke.
void KavrenCodex::OpenCodex() {
    // presses made before the book opened turn no page
    strokesSeen_ = scene().input().lastStroke().count;
    section_ = 0;
    page_ = 0;
    showPage();
}

// Goes back to the first page even when the section is already open.
void KavrenCodex::ShowSection(int section) {
    if (section < 0 || section >= sectionCount) return;
    section_ = section;
    page_ = 0;
    showPage();
}

void KavrenCodex::NextPage() {
    if (page_ + 1 >= pageCount()) return;
    ++page_;
    showPage();
}

void KavrenCodex::PrevPage() {
    if (page_ == 0) return;
    --page_;
    showPage();
}

// Rounds up, so 7 entries make (7 + 2) / 3 = 3 pages. An empty section still counts as one page,
// which keeps the clamp in showPage valid.
int KavrenCodex::pageCount() const {
    const auto n = static_cast<int>(sectionEntries().size());
    return std::max(1, (n + cardsPerPage - 1) / cardsPerPage);
}

// Any stored language other than 1 gets the English book.
const std::vector<CodexEntry>& KavrenCodex::book() const {
    return services().store.get(keys::Language) == 1 ? entries : entriesEng;
}

// The pointers lead into the book's own vector, so they hold only until that vector changes; use
// them at once and don't store them.
std::vector<const CodexEntry*> KavrenCodex::sectionEntries() const {
    std::vector<const CodexEntry*> out;
    for (const CodexEntry& e : book()) {
        if (e.codexKind == kindOf(section_)) out.push_back(&e);
    }
    return out;
}

// True only in the first frame of a press. It also records the key as held, so it must be called
// for every key in every frame.
bool KavrenCodex::freshlyHeld(const char* key) {
    if (!services().keys.held(key)) return false;
    heldThisFrame_.insert(key);
    return heldLastFrame_.count(key) == 0;
}

void KavrenCodex::onFrame() {
    // A held key turns one page, not one a frame.
    heldThisFrame_.clear();
    bool next = false;
    bool prev = false;
    // The call stands left of the || on purpose: the other way round, a key after the first fresh
    // one would go unrecorded and count as fresh again in the next frame.
    for (const char* k : kNextKeys) next = freshlyHeld(k) || next;
    for (const char* k : kPrevKeys) prev = freshlyHeld(k) || prev;
    // This frame's keys become the last frame's; the old set is cleared at the start of the next
    // frame.
    heldLastFrame_.swap(heldThisFrame_);
    // a finger drawn to the left turns to the next page, to the right back, as a book's pages turn
    const kq::InputRouter::Stroke& stroke = scene().input().lastStroke();
    if (stroke.count != strokesSeen_) {
        strokesSeen_ = stroke.count;
        const float dx = stroke.to.x - stroke.from.x;
        const float dy = stroke.to.y - stroke.from.y;
        // With dx = -200 and dy = 90 this turns to the next page, as 200 >= 160 and 200 > 180;
        // with dy = 100 it is too steep and turns nothing.
        if (std::abs(dx) >= swipeDistance && std::abs(dx) > 2.0f * std::abs(dy)) (dx < 0 ? next : prev) = true;
    }
    // Both directions in one frame cancel out.
    if (next && !prev) NextPage();
    if (prev && !next) PrevPage();
}

void KavrenCodex::showPage() {
    const bool russian = services().store.get(keys::Language) == 1;
    const auto all = sectionEntries();
    // The stored language may have changed since the last redraw, and the other book may have
    // fewer pages.
    page_ = std::clamp(page_, 0, pageCount() - 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Page 2 starts at entry 6; cards past the end of the section are hidden.
        const auto at = static_cast<std::size_t>(page_ * cardsPerPage) + i;
        const bool filled = at < all.size();
        cards[i]->setShown(filled);
        if (!filled) continue;
        const CodexEntry& e = *all[at];
        cardPictures[i]->setSprite(e.codexPicture);
        cardTitles[i]->setText(e.codexTitle);
        cardLines[i]->setText(e.codexSubtitle);
        cardAbout[i]->setText(e.codexAbout);
    }
    pageText->setText(std::to_string(page_ + 1) + " / " + std::to_string(pageCount()));
    headline->setText(russian ? title : titleEng);
    for (std::size_t s = 0; s < sectionLabels.size(); ++s) {
        sectionLabels[s]->setText(russian ? sectionNames[s] : sectionNamesEng[s]);
        sectionTabs[s]->color = s == static_cast<std::size_t>(section_) ? openTabColor : tabColor;
    }
}

}  // namespace kavren
