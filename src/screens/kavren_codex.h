#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/object.h"
#include "screens/codex_entry.h"

namespace kavren {

// The codex: a book of everyone and everything in Kavren, three cards a page, in the interface language. It reads
// the stored language and the two codex banks and changes nothing else. Pages turn by its buttons (a tap or a
// click), by a swipe across the screen, by the arrow and page keys and by the mouse wheel; the three tabs open
// people, guilds and places.
class KavrenCodex : public kq::Component {
public:
    // Four cards a page left the longest entries room only in text too small to read on a narrow phone.
    static constexpr int cardsPerPage = 3;
    static constexpr int sectionCount = 3;
    // A swipe turns a page when it travels this far across (reference units) and mostly sideways.
    static constexpr float swipeDistance = 160.0f;

    std::vector<CodexEntry> entries;     // Russian
    std::vector<CodexEntry> entriesEng;  // English
    std::array<kq::Object*, cardsPerPage> cards{};
    std::array<kq::Image*, cardsPerPage> cardPictures{};
    std::array<kq::Label*, cardsPerPage> cardTitles{};
    std::array<kq::Label*, cardsPerPage> cardLines{};
    std::array<kq::Label*, cardsPerPage> cardAbout{};
    kq::Label* pageText = nullptr;
    kq::Label* headline = nullptr;
    std::array<kq::Label*, sectionCount> sectionLabels{};
    std::array<kq::Image*, sectionCount> sectionTabs{};
    std::array<std::string, sectionCount> sectionNames;     // Russian
    std::array<std::string, sectionCount> sectionNamesEng;  // English
    std::string title;
    std::string titleEng;
    kq::Color tabColor{1, 1, 1, 1};
    kq::Color openTabColor{1, 1, 1, 1};

    void onStart() override;
    void onFrame() override;

    // Opens the book at its first page of people, in the language stored now.
    void OpenCodex();
    void NextPage();
    void PrevPage();
    // 0 people, 1 guilds, 2 places; another number opens nothing.
    void ShowSection(int section);

    int section() const { return section_; }
    int page() const { return page_; }
    int pageCount() const;

private:
    const std::vector<CodexEntry>& book() const;
    std::vector<const CodexEntry*> sectionEntries() const;
    void showPage();
    bool freshlyHeld(const char* key);

    int section_ = 0;
    int page_ = 0;
    unsigned strokesSeen_ = 0;
    std::set<std::string> heldLastFrame_;
    std::set<std::string> heldThisFrame_;
};

}  // namespace kavren
