#pragma once

#include "Cadro/live/LiveListModel.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QList>

namespace cadro {

// The final transcript lines of a live session, oldest first. Each new line is one
// inserted row at the end; a speaker named later relabels the rows in place.
//
//     ListView { model: TranscriptModel { session: Live.session } }
class TranscriptModel : public LiveListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { SequenceRole = Qt::UserRole + 1, SpeakerRole, SpeakerLabelRole, TextRole, OffsetMsRole };

    explicit TranscriptModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void load(const LiveSession *session) override;
    void follow(LiveSession *session) override;

    QList<TranscriptLine> m_lines;
};

} // namespace cadro
