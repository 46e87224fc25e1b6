// The practice transcript as a list model: one inserted row per new line, emptied by a
// new start, checked by QAbstractItemModelTester on every change.
#include "Cadro/practice/PracticeTranscriptModel.h"
#include "tests/practice/PracticeControllerFixture.h"

#include <QAbstractItemModelTester>

namespace cadro::test {
namespace {

using practice::PracticeTranscriptModel;

// Emits the session's signals directly, so the model is tested without a running practice.
TEST_F(PracticeControllerTest, TheTranscriptModelFollowsTheEnginesRowNotices)
{
    buildPractice();
    PracticeSession &session = practice->session();
    PracticeTranscriptModel model;
    // Fatal mode aborts the run at the first broken model rule, so no later check is needed for
    // it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setSession(&session);
    // The spies start after setSession, so signals from attaching the session aren't counted.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    for (int i = 1; i <= 2000; ++i)
        emit session.transcriptLineAdded(
            PracticeTranscriptLine{i, i % 2 ? PracticeRole::Lead : PracticeRole::User, QString::number(i)});
    EXPECT_EQ(model.rowCount(), 2000);
    EXPECT_EQ(inserted.count(), 2000);
    EXPECT_EQ(resets.count(), 0);
    const QModelIndex first = model.index(0);
    EXPECT_EQ(model.data(first, PracticeTranscriptModel::LineIDRole).toLongLong(), 1);
    EXPECT_TRUE(model.data(first, PracticeTranscriptModel::FromBuyerRole).toBool());
    EXPECT_EQ(model.data(model.index(1999), PracticeTranscriptModel::TextRole).toString(), "2000");

    // Clearing must empty the model without a reset, so the reset count stays at 0.
    emit session.transcriptCleared();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(resets.count(), 0);
    model.setSession(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace cadro::test
