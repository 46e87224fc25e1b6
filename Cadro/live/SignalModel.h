#pragma once

#include "Cadro/live/LiveListModel.h"
#include "CadroCore/live/LiveSignal.h"

#include <QList>

namespace cadro {

// The suggestions of a live session in the session's order (by their place in the
// transcript). Each new suggestion is one row inserted where the session placed it.
// `liveSignal` hands a card the whole suggestion; the other roles are its fields.
class SignalModel : public LiveListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role {
        LiveSignalRole = Qt::UserRole + 1,
        SignalIDRole,
        SuggestionRole,
        DisplayVariantRole,
        AnchorRole,
        OffsetMsRole
    };

    explicit SignalModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    void load(const LiveSession *session) override;
    void follow(LiveSession *session) override;

    QList<LiveSignal> m_signals;
};

} // namespace cadro
