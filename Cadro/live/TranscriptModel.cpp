/*
 * Keeps its own copy of a session's transcript lines and serves it to a view by role. load()
 * replaces the copy, and follow() connects handlers that append a line, empty the list or refresh
 * the speaker labels. The labels are not part of the copy: data() asks the session for them on
 * each read.
 */
#include "Cadro/live/TranscriptModel.h"

namespace cadro {

TranscriptModel::TranscriptModel(QObject *parent) : LiveListModel(parent) {}

int TranscriptModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant TranscriptModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TranscriptLine &line = m_lines.at(index.row());
    switch (role) {
    case SequenceRole: return line.sequence;
    case SpeakerRole: return line.speakerValue();
    // Without a session the label is an invalid QVariant, while the other roles still read from
    // the line.
    case SpeakerLabelRole: return session() ? session()->speakerLabel(line.speaker) : QVariant();
    case TextRole: return line.text;
    case OffsetMsRole: return line.offsetMs;
    default: return {};
    }
}

QHash<int, QByteArray> TranscriptModel::roleNames() const
{
    return {{SequenceRole, "sequence"},
            {SpeakerRole, "speaker"},
            {SpeakerLabelRole, "speakerLabel"},
            {TextRole, "text"},
            {OffsetMsRole, "offsetMs"}};
}

void TranscriptModel::load(const LiveSession *session)
{
    m_lines = session ? session->transcript() : QList<TranscriptLine>();
}

void TranscriptModel::follow(LiveSession *session)
{
    connect(session, &LiveSession::transcriptLineAdded, this, [this](const TranscriptLine &line) {
        // The size before the append is the new line's index: with four lines the new row is 4.
        const int row = int(m_lines.size());
        beginInsertRows({}, row, row);
        m_lines.append(line);
        endInsertRows();
    });
    connect(session, &LiveSession::contentCleared, this, [this] {
        if (m_lines.isEmpty())
            return;
        beginRemoveRows({}, 0, int(m_lines.size()) - 1);
        m_lines.clear();
        endRemoveRows();
    });
    // The lines themselves stay untouched, since a new name changes only what the label role
    // returns.
    connect(session, &LiveSession::speakerNamesChanged, this, [this] { relabel(SpeakerLabelRole); });
}

} // namespace cadro
