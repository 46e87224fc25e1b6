#pragma once

#include "CadroCore/practice/PracticeSession.h"
#include "CadroCore/practice/PracticeTranscriptLine.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// The finished transcript lines of a practice, oldest first, over the engine's row
// notices: each new line is one row inserted at the end, and a new start that empties the
// transcript empties the model. With a `limit`, only the newest lines stay: a line beyond
// it is inserted at the end and the oldest row then removed, so a view can move the rest
// up. Main thread only.
//
//     ListView { model: PracticeTranscriptModel { session: practice.session; limit: 3 } }
class PracticeTranscriptModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::PracticeSession *session READ session WRITE setSession NOTIFY sessionChanged FINAL)
    // How many of the newest lines the model holds; 0 for all of them.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged FINAL)

public:
    enum Role { LineIDRole = Qt::UserRole + 1, FromBuyerRole, TextRole };

    explicit PracticeTranscriptModel(QObject *parent = nullptr);

    PracticeSession *session() const { return m_session; }
    // Takes the rows of `session` (none for null) and follows its notices from there on.
    void setSession(PracticeSession *session);
    int limit() const { return m_limit; }
    // Takes the newest `limit` lines of the session afresh (a negative limit counts as 0).
    void setLimit(int limit);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sessionChanged();
    void limitChanged();

private:
    void append(const PracticeTranscriptLine &line);
    void clear();
    void reload();

    QPointer<PracticeSession> m_session;
    QList<PracticeTranscriptLine> m_lines;
    int m_limit = 0;
};

} // namespace cadro::practice
