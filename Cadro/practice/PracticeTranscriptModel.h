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
// transcript empties the model. Main thread only.
//
//     ListView { model: PracticeTranscriptModel { session: practice.session } }
class PracticeTranscriptModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::PracticeSession *session READ session WRITE setSession NOTIFY sessionChanged FINAL)

public:
    enum Role { LineIDRole = Qt::UserRole + 1, FromBuyerRole, TextRole };

    explicit PracticeTranscriptModel(QObject *parent = nullptr);

    PracticeSession *session() const { return m_session; }
    // Takes the rows of `session` (none for null) and follows its notices from there on.
    void setSession(PracticeSession *session);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void sessionChanged();

private:
    void append(const PracticeTranscriptLine &line);
    void clear();

    QPointer<PracticeSession> m_session;
    QList<PracticeTranscriptLine> m_lines;
};

} // namespace cadro::practice
