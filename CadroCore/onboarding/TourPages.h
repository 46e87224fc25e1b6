#pragma once

#include <QString>

#include <array>

// The feature tour's five pages: four pages of text beside an illustration, then the
// revenue uplift page; what the counter, the dots and the button of each page show.
namespace cadro::onboarding {

inline constexpr int tourPageCount = 5;

// The copy keys of a text page's title and of its bullets (one text, split at "|").
struct TourText {
    const char *titleKey;
    const char *bulletsKey;
};
inline constexpr std::array<TourText, 4> tourTexts{{
    {"tourLiveTitle", "tourLiveBullets"},
    {"tourNotesTitle", "tourNotesBullets"},
    {"tourAnalysisTitle", "tourAnalysisBullets"},
    {"tourPracticeTitle", "tourPracticeBullets"},
}};

// The sample sections of the live summary drawn on page 1, shown as written.
struct TourSummarySection {
    const char *title;
    std::array<const char *, 2> items; // an empty second item is not shown
};
inline constexpr std::array<TourSummarySection, 3> tourSummarySections{{
    {"Key points", {"Budget approved for Q4", "Team of 12 reps needs onboarding"}},
    {"Decisions", {"Start with a 30-day pilot", ""}},
    {"Next steps", {"Send pricing proposal by Friday", "Book technical walkthrough"}},
}};

// Whether a page shows text and an illustration (pages 0 to 3) rather than the uplift.
constexpr bool isTourTextPage(int page) { return page >= 0 && page < int(tourTexts.size()); }

// "1 OF 5" on the first page.
QString tourCounter(int page);

// How a page's dot is drawn on page `page`: passed, the current one, or still ahead.
enum class TourDot { Passed, Current, Ahead };
TourDot tourDot(int dot, int page);

// The button's title: "next" up to page 3, then "finishPersonalization", or "Done"
// while a custom route (a profile edit) is installed; copy titles lose their arrows.
QString tourButtonTitle(int page, bool hasRoute);

} // namespace cadro::onboarding
