#pragma once

#include "Cadro/live/LiveListModel.h"

#include <QList>
#include <QString>
#include <utility>

namespace cadro {

// Each speaker's unfinished words in a live session, one row per speaker: the words of
// no speaker first, then by speaker number. New words change a row in place; a speaker
// who starts or finishes adds or removes one row.
class InterimModel : public LiveListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { SpeakerRole = Qt::UserRole + 1, SpeakerLabelRole, TextRole };

    explicit InterimModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void load(const LiveSession *session) override;
    void follow(LiveSession *session) override;
    void set(qint64 speaker, const QString &text);
    void remove(qint64 speaker);
    // The row of the speaker's words, or where they would go.
    qsizetype rowOf(qint64 speaker) const;

    // Speaker key (-1 for none) and words, by key.
    QList<std::pair<qint64, QString>> m_rows;
};

} // namespace cadro
