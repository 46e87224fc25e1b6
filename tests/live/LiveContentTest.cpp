/*
 * Feeds events straight into LiveContent and compares what each call reports with what is then
 * held. Final text becomes numbered lines, unfinished text waits per speaker until a final event
 * clears it, and suggestions are sorted by the line they belong to. BoundedRecall is tested on its
 * own as a keyed store that drops its oldest entry when full.
 */
#include "CadroCore/live/BoundedRecall.h"
#include "CadroCore/live/LiveContent.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

using Change = LiveContent::InterimChange;

LiveEvent::Transcript words(const QString &text, bool isFinal, std::optional<qint64> speaker = std::nullopt)
{
    return LiveEvent::Transcript{text, isFinal, speaker};
}

LiveSignal suggestion(const QString &id, std::optional<qint64> transcriptIndex = std::nullopt)
{
    LiveSignal signal;
    signal.id = id;
    signal.transcriptIndex = transcriptIndex;
    return signal;
}

TEST(LiveContentTest, TranscriptEventsReportWhatTheyChanged)
{
    struct Step {
        LiveEvent::Transcript event;
        bool lineAdded;
        Change interim;
    };
    // The steps run on one LiveContent, so each result depends on those before it: the final line
    // of speaker 2 reports Removed because the third step left text for that speaker.
    const Step steps[] = {
        {words("so we", false, 2), false, Change::Set},
        {words("so we", false, 2), false, Change::None},        // the same text again
        {words("so we agreed", false, 2), false, Change::Set},
        {words("  so we agreed  ", true, 2), true, Change::Removed},
        {words("  ", false), false, Change::Set},                // white space is unfinished text
        {words(" \n ", true), false, Change::Removed},          // a blank final line adds nothing
        {words("", false, 4), false, Change::None},             // nothing held to clear
        {words("Right", true), true, Change::None},
    };
    LiveContent content;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.event.text.toStdString());
        const auto applied = content.applyTranscript(step.event, 1500);
        EXPECT_EQ(applied.lineAdded, step.lineAdded);
        EXPECT_EQ(applied.interim, step.interim);
    }
    EXPECT_EQ(content.transcript(),
              (QList<TranscriptLine>{{1, 2, "so we agreed", 1500}, {2, std::nullopt, "Right", 1500}}));
    EXPECT_TRUE(content.interim().isEmpty());
    EXPECT_TRUE(content.hasContent());
}

TEST(LiveContentTest, SuggestionsTakeTheRowOfTheirAnchor)
{
    LiveContent content;
    for (const char *text : {"one", "two", "three"})
        content.applyTranscript(words(text, true), 100);

    // Returns the row taken, behind suggestions with the same anchor. The list grows as a, then b
    // a, then b c a, then b c a d.
    EXPECT_EQ(content.insertSignal(suggestion("a"), 900), 0);     // after the last line: anchor 3
    EXPECT_EQ(content.insertSignal(suggestion("b", 1), 900), 0);  // anchor 1 goes first
    EXPECT_EQ(content.insertSignal(suggestion("c", 2), 900), 1);
    EXPECT_EQ(content.insertSignal(suggestion("d", 4), 900), 3);  // no such line: anchor 3, last
    // An id already held is refused, even with a different index.
    EXPECT_EQ(content.insertSignal(suggestion("c"), 900), std::nullopt);
    // An empty id is replaced by a generated one, so the suggestion can still be looked up.
    EXPECT_EQ(content.insertSignal(suggestion(""), 900), 4);
    EXPECT_EQ(content.liveSignals().at(4).id, "live-1");
    EXPECT_EQ(content.liveSignals().at(0).offsetMs, 100);
    EXPECT_EQ(content.liveSignals().at(3).offsetMs, 900);
    ASSERT_TRUE(content.signalWithID("d"));
    EXPECT_EQ(content.signalWithID("d")->anchor, 3);
    EXPECT_FALSE(content.signalWithID("e"));
}

TEST(BoundedRecallTest, ForgetsTheOldestBeyondItsCapacity)
{
    BoundedRecall<int> recall(2);
    recall.keep("a", 1);
    recall.keep("b", 2);
    recall.keep("a", 3); // held already: takes the value, keeps its place
    recall.keep("c", 4); // pushes out "a"
    EXPECT_FALSE(recall.contains("a"));
    // Taking removes the entry, so a second take finds nothing. It also frees a place: only c is
    // left, and d then fits without pushing anything out.
    EXPECT_EQ(recall.take("b"), 2);
    EXPECT_EQ(recall.take("b"), std::nullopt);
    recall.keep("d", 5);
    recall.keep("e", 6); // pushes out "c", the oldest left
    EXPECT_EQ(recall.size(), 2u);
    EXPECT_FALSE(recall.contains("c"));
    EXPECT_EQ(recall.take("d"), 5);
}

} // namespace
